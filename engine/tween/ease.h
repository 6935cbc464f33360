// Easing curves for tweens: s(t) maps progress t in [0,1] to a blend factor, and a tweened
// value is start + (end - start) * s(t). The Penner family, plus the engine's own spring
// and punch curves.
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

float ease01(Ease ease, float t);                            // s(t), t clamped to [0,1]; ends: see ease.cpp
float easeValue(Ease ease, float start, float end, float t); // start + (end - start) * s(t)
float punch(float amplitude, float p);  // A * 2^(-10p) * sin(2*pi*p / 0.3); 0 at p <= 0 and p >= 1

}  // namespace engine
