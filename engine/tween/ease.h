// Easing curves for tweens: s(t) maps progress t in [0,1] to a blend factor, and a tweened
// value is start + (end - start) * s(t). The Penner family, plus the engine's own spring
// and punch curves. Progress outside [0,1] is clamped (it never leaves that range in a
// tween, and circ would give NaN).
//
// Like the tweening library these curves come from, the exponential eases are not forced
// onto their end points: expo-out gives 1 - 2^-10 at t = 1 and the tween snaps to the end
// value when it finishes. Elastic eases are forced to 0 and 1 at the ends.
#pragma once

namespace engine {

enum class Ease {
    Linear,
    EaseInQuad, EaseOutQuad, EaseInOutQuad,
    EaseInCubic, EaseOutCubic, EaseInOutCubic,
    EaseInQuart, EaseOutQuart, EaseInOutQuart,
    EaseInQuint, EaseOutQuint, EaseInOutQuint,
    EaseInSine, EaseOutSine, EaseInOutSine,
    EaseInExpo, EaseOutExpo, EaseInOutExpo,
    EaseInCirc, EaseOutCirc, EaseInOutCirc,
    EaseInBack, EaseOutBack, EaseInOutBack,
    EaseInBounce, EaseOutBounce, EaseInOutBounce,
    EaseInElastic, EaseOutElastic, EaseInOutElastic,
    Spring,
    Punch,  // a damped wobble that starts and ends at 0: value returns to start
};

float ease01(Ease ease, float t);                            // s(t)
float easeValue(Ease ease, float start, float end, float t); // start + (end - start) * s(t)
float punch(float amplitude, float p);  // A * 2^(-10p) * sin(2*pi*p / 0.3); 0 at p <= 0 and p >= 1

}  // namespace engine
