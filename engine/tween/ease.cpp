/*
 * Turns tween progress into a blend factor. ease01 clamps progress to [0,1] and picks a curve by
 * enumerator, so the file-local helpers can count on that range. easeValue applies the factor
 * between two values, while TweenSystem calls ease01 and punch directly. The functions share no
 * state and depend only on their arguments. Back, elastic and spring curves leave [0,1] on the
 * way, so callers must accept values beyond either end.
 */
#include "engine/tween/ease.h"

#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kBackOvershoot = 1.70158f;
// Used by the elastic curves only: punch writes its own 0.3, so a change here leaves punch as it
// is.
constexpr float kElasticPeriod = 0.3f;

// Four parabolas with low points at 0, 0.75, 0.9375 and 0.984375. Since k is 2.75 squared,
// neighbours meet at exactly 1: at t = 1/2.75 the first gives 1 and the second 0.25 + 0.75.
float bounceOut(float t) {
    constexpr float k = 7.5625f;
    if (t < 1 / 2.75f) return k * t * t;
    if (t < 2 / 2.75f) { t -= 1.5f / 2.75f; return k * t * t + 0.75f; }
    if (t < 2.5f / 2.75f) { t -= 2.25f / 2.75f; return k * t * t + 0.9375f; }
    t -= 2.625f / 2.75f;
    return k * t * t + 0.984375f;
}

float bounceIn(float t) { return 1 - bounceOut(1 - t); }

// In-out forms of the power eases: the in-curve on the first half, mirrored on the second.
float powIn(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}
float powOut(float t, int n) { return 1 - powIn(1 - t, n); }
float powInOut(float t, int n) {
    // Both halves give 0.5 at t = 0.5. With n = 2, t = 0.75 gives 1 - 0.5 * 0.25 = 0.875.
    return t < 0.5f ? 0.5f * powIn(2 * t, n) : 1 - 0.5f * powIn(2 - 2 * t, n);
}

float expoInOut(float t) {
    t *= 2;
    if (t < 1) return 0.5f * std::exp2(10 * (t - 1));
    return 0.5f * (2 - std::exp2(-10 * (t - 1)));
}

float circInOut(float t) {
    t *= 2;
    if (t < 1) return -0.5f * (std::sqrt(1 - t * t) - 1);
    t -= 2;
    return 0.5f * (std::sqrt(1 - t * t) + 1);
}

// Negative until t reaches about 0.63, with a dip of about -0.1 near t = 0.42.
float backIn(float t) { return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot); }
float backOut(float t) {
    t -= 1;
    return t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1;
}
float backInOut(float t) {
    // The halves are scaled by 0.5, so the larger factor keeps the overshoot near 0.1 instead of
    // 0.05.
    constexpr float s = kBackOvershoot * 1.525f;
    t *= 2;
    if (t < 1) return 0.5f * (t * t * ((s + 1) * t - s));
    t -= 2;
    return 0.5f * (t * t * ((s + 1) * t + s) + 2);
}

float elasticIn(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // A quarter period of shift puts the sine at -1 when the shifted t is 0, so the curve arrives
    // at 1 without a jump. The start needs the guard above: the formula alone gives about -0.0005
    // there.
    constexpr float s = kElasticPeriod / 4;
    t -= 1;
    return -std::exp2(10 * t) * std::sin((t - s) * 2 * kPi / kElasticPeriod);
}
float elasticOut(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    constexpr float s = kElasticPeriod / 4;
    return std::exp2(-10 * t) * std::sin((t - s) * 2 * kPi / kElasticPeriod) + 1;
}
float elasticInOut(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    constexpr float p = kElasticPeriod * 1.5f;  // a longer period so the two halves meet smoothly
    constexpr float s = p / 4;
    t = 2 * t - 1;
    const float wave = std::sin((t - s) * 2 * kPi / p);
    if (t < 0) return -0.5f * std::exp2(10 * t) * wave;
    return 0.5f * std::exp2(-10 * t) * wave + 1;
}

float spring(float t) {
    // Must not go negative: pow with the exponent 2.2 would give NaN. At t = 1 it is 0, which
    // removes the wobble and leaves exactly 1.
    const float u = 1 - t;
    return (std::sin(kPi * t * (0.2f + 2.5f * t * t * t)) * std::pow(u, 2.2f) + t) * (1 + 1.2f * u);
}

}  // namespace

float punch(float amplitude, float p) {
    // Without this the wobble would still be about 0.0008 of the amplitude at p = 1.
    if (p <= 0 || p >= 1) return 0;
    return amplitude * std::exp2(-10 * p) * std::sin(2 * kPi * p / 0.3f);
}

// Progress outside [0,1] is clamped (it never leaves that range in a tween, and circ
// would give NaN).
//
// Like the tweening library these curves come from, the exponential eases are not forced
// onto their end points: expo-out gives 1 - 2^-10 at t = 1 and the tween snaps to the end
// value when it finishes. Elastic eases are forced to 0 and 1 at the ends.
float ease01(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::EaseInQuad: return powIn(t, 2);
        case Ease::EaseOutQuad: return powOut(t, 2);
        case Ease::EaseInOutQuad: return powInOut(t, 2);
        case Ease::EaseInCubic: return powIn(t, 3);
        case Ease::EaseOutCubic: return powOut(t, 3);
        case Ease::EaseInOutCubic: return powInOut(t, 3);
        case Ease::EaseInQuart: return powIn(t, 4);
        case Ease::EaseOutQuart: return powOut(t, 4);
        case Ease::EaseInOutQuart: return powInOut(t, 4);
        case Ease::EaseInQuint: return powIn(t, 5);
        case Ease::EaseOutQuint: return powOut(t, 5);
        case Ease::EaseInOutQuint: return powInOut(t, 5);
        case Ease::EaseInSine: return 1 - std::cos(t * kPi / 2);
        case Ease::EaseOutSine: return std::sin(t * kPi / 2);
        case Ease::EaseInOutSine: return -0.5f * (std::cos(kPi * t) - 1);
        case Ease::EaseInExpo: return std::exp2(10 * (t - 1));
        case Ease::EaseOutExpo: return 1 - std::exp2(-10 * t);
        case Ease::EaseInOutExpo: return expoInOut(t);
        case Ease::EaseInCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::EaseOutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::EaseInOutCirc: return circInOut(t);
        case Ease::EaseInBack: return backIn(t);
        case Ease::EaseOutBack: return backOut(t);
        case Ease::EaseInOutBack: return backInOut(t);
        case Ease::EaseInBounce: return bounceIn(t);
        case Ease::EaseOutBounce: return bounceOut(t);
        case Ease::EaseInOutBounce:
            // Each half runs a full bounce at half height, and they join at 0.5.
            return t < 0.5f ? 0.5f * bounceIn(2 * t) : 0.5f * bounceOut(2 * t - 1) + 0.5f;
        case Ease::EaseInElastic: return elasticIn(t);
        case Ease::EaseOutElastic: return elasticOut(t);
        case Ease::EaseInOutElastic: return elasticInOut(t);
        case Ease::Spring: return spring(t);
        case Ease::Punch: return punch(1, t);
    }
    // Reached only by a value outside the enumerators, which then behaves as Linear.
    return t;
}

// From 10 to 20 with EaseInQuad, t = 0.5 gives 10 + 10 * 0.25 = 12.5. With Punch both ends give
// start.
float easeValue(Ease ease, float start, float end, float t) {
    return start + (end - start) * ease01(ease, t);
}

}  // namespace engine
