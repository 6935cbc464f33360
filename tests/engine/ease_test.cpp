#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Ease;
using engine::ease01;

namespace {

constexpr int kSteps = 1000;
float at(int i) { return static_cast<float>(i) / kSteps; }

struct EndPoints {
    Ease ease;
    const char* name;
    float s0, s1;     // expected s(0) and s(1)
    bool monotonic;   // never goes back on itself
};

// Exponential eases are deliberately not forced onto their ends; the tween snaps instead.
const float kExpoGap = std::exp2(-10.0f);
const EndPoints kEndPoints[] = {
    {Ease::Linear, "Linear", 0, 1, true},
    {Ease::EaseInQuad, "InQuad", 0, 1, true},
    {Ease::EaseOutQuad, "OutQuad", 0, 1, true},
    {Ease::EaseInOutQuad, "InOutQuad", 0, 1, true},
    {Ease::EaseInCubic, "InCubic", 0, 1, true},
    {Ease::EaseOutCubic, "OutCubic", 0, 1, true},
    {Ease::EaseInOutCubic, "InOutCubic", 0, 1, true},
    {Ease::EaseInQuart, "InQuart", 0, 1, true},
    {Ease::EaseOutQuart, "OutQuart", 0, 1, true},
    {Ease::EaseInOutQuart, "InOutQuart", 0, 1, true},
    {Ease::EaseInQuint, "InQuint", 0, 1, true},
    {Ease::EaseOutQuint, "OutQuint", 0, 1, true},
    {Ease::EaseInOutQuint, "InOutQuint", 0, 1, true},
    {Ease::EaseInSine, "InSine", 0, 1, true},
    {Ease::EaseOutSine, "OutSine", 0, 1, true},
    {Ease::EaseInOutSine, "InOutSine", 0, 1, true},
    {Ease::EaseInExpo, "InExpo", kExpoGap, 1, true},
    {Ease::EaseOutExpo, "OutExpo", 0, 1 - kExpoGap, true},
    {Ease::EaseInOutExpo, "InOutExpo", kExpoGap / 2, 1 - kExpoGap / 2, true},
    {Ease::EaseInCirc, "InCirc", 0, 1, true},
    {Ease::EaseOutCirc, "OutCirc", 0, 1, true},
    {Ease::EaseInOutCirc, "InOutCirc", 0, 1, true},
    {Ease::EaseInBack, "InBack", 0, 1, false},
    {Ease::EaseOutBack, "OutBack", 0, 1, false},
    {Ease::EaseInOutBack, "InOutBack", 0, 1, false},
    {Ease::EaseInBounce, "InBounce", 0, 1, false},
    {Ease::EaseOutBounce, "OutBounce", 0, 1, false},
    {Ease::EaseInOutBounce, "InOutBounce", 0, 1, false},
    {Ease::EaseInElastic, "InElastic", 0, 1, false},
    {Ease::EaseOutElastic, "OutElastic", 0, 1, false},
    {Ease::EaseInOutElastic, "InOutElastic", 0, 1, false},
    {Ease::Spring, "Spring", 0, 1, false},
    {Ease::Punch, "Punch", 0, 0, false},
};

TEST(Ease, EndPointsAndMonotonicity) {
    for (const EndPoints& c : kEndPoints) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(ease01(c.ease, 0), c.s0, 1e-6f);
        EXPECT_NEAR(ease01(c.ease, 1), c.s1, 1e-6f);
        // Progress outside [0,1] holds the end values rather than running off (or NaN).
        EXPECT_FLOAT_EQ(ease01(c.ease, -0.5f), ease01(c.ease, 0));
        EXPECT_FLOAT_EQ(ease01(c.ease, 1.5f), ease01(c.ease, 1));
        if (!c.monotonic) continue;
        for (int i = 1; i <= kSteps; ++i) ASSERT_GE(ease01(c.ease, at(i)), ease01(c.ease, at(i - 1))) << at(i);
    }
}

TEST(Ease, EaseValueBlendsStartToEnd) {
    EXPECT_FLOAT_EQ(engine::easeValue(Ease::Linear, 2, 6, 0.25f), 3);
    EXPECT_FLOAT_EQ(engine::easeValue(Ease::EaseInQuad, 10, 0, 0.5f), 7.5f);
    EXPECT_FLOAT_EQ(engine::easeValue(Ease::EaseOutExpo, 0, 100, 1), 100 * (1 - kExpoGap));
    EXPECT_FLOAT_EQ(engine::easeValue(Ease::Punch, 3, 5, 1), 3);  // a punch comes back to its start
}

// Each out-curve is its in-curve turned half a turn: out(t) = 1 - in(1 - t). A slip in the
// formula of either shows up here without restating it.
TEST(Ease, OutCurvesMirrorInCurves) {
    const Ease pairs[][2] = {
        {Ease::EaseInQuad, Ease::EaseOutQuad},       {Ease::EaseInCubic, Ease::EaseOutCubic},
        {Ease::EaseInQuart, Ease::EaseOutQuart},     {Ease::EaseInQuint, Ease::EaseOutQuint},
        {Ease::EaseInSine, Ease::EaseOutSine},       {Ease::EaseInExpo, Ease::EaseOutExpo},
        {Ease::EaseInCirc, Ease::EaseOutCirc},       {Ease::EaseInBack, Ease::EaseOutBack},
        {Ease::EaseInBounce, Ease::EaseOutBounce},   {Ease::EaseInElastic, Ease::EaseOutElastic},
    };
    for (const auto& p : pairs) {
        SCOPED_TRACE(static_cast<int>(p[0]));
        for (int i = 0; i <= kSteps; ++i)
            ASSERT_NEAR(ease01(p[1], at(i)), 1 - ease01(p[0], 1 - at(i)), 2e-5f) << at(i);
    }
}

// In-out curves are point-symmetric about (0.5, 0.5) and pass through it.
TEST(Ease, InOutCurvesArePointSymmetric) {
    const Ease inOut[] = {Ease::EaseInOutQuad, Ease::EaseInOutCubic, Ease::EaseInOutQuart,
                          Ease::EaseInOutQuint, Ease::EaseInOutSine, Ease::EaseInOutExpo,
                          Ease::EaseInOutCirc, Ease::EaseInOutBack, Ease::EaseInOutBounce,
                          Ease::EaseInOutElastic};
    for (Ease e : inOut) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_NEAR(ease01(e, 0.5f), 0.5f, 1e-6f);
        for (int i = 0; i <= kSteps; ++i)
            ASSERT_NEAR(ease01(e, at(i)) + ease01(e, 1 - at(i)), 1, 2e-5f) << at(i);
    }
}

TEST(Ease, KnownPointsOfTheClassicCurves) {
    struct Point { Ease ease; float t, s; };
    const Point points[] = {
        {Ease::EaseInQuad, 0.5f, 0.25f},
        {Ease::EaseOutCubic, 0.5f, 0.875f},
        {Ease::EaseInOutQuart, 0.25f, 0.5f * 0.0625f},
        {Ease::EaseInQuint, 0.5f, 1.0f / 32},
        {Ease::EaseOutSine, 1.0f / 3, 0.5f},           // sin(30 degrees)
        {Ease::EaseInCirc, 0.6f, 0.2f},                // 1 - sqrt(1 - 0.36)
        {Ease::EaseOutExpo, 0.1f, 0.5f},               // 1 - 2^-1
        {Ease::EaseInExpo, 0.9f, 0.5f},
        {Ease::EaseOutElastic, 0.5f, 1 + 1.0f / 64},   // 2^-5 * sin(150 degrees) above 1
    };
    for (const Point& p : points) EXPECT_NEAR(ease01(p.ease, p.t), p.s, 1e-5f) << static_cast<int>(p.ease) << " at " << p.t;
}

float extreme(Ease e, bool wantMax, float* where) {
    float best = ease01(e, 0);
    *where = 0;
    for (int i = 1; i <= kSteps; ++i) {
        const float v = ease01(e, at(i));
        if (wantMax ? v > best : v < best) { best = v; *where = at(i); }
    }
    return best;
}

TEST(Ease, BackDipsAndOvershootsByAboutTenPercent) {
    float where = 0;
    EXPECT_NEAR(extreme(Ease::EaseInBack, false, &where), -0.1f, 1e-3f);
    EXPECT_NEAR(where, 0.42f, 0.01f);
    EXPECT_NEAR(extreme(Ease::EaseOutBack, true, &where), 1.1f, 1e-3f);
    EXPECT_NEAR(where, 0.58f, 0.01f);
    // The in-out form keeps the same ten percent in each half, not half of it.
    EXPECT_NEAR(extreme(Ease::EaseInOutBack, false, &where), -0.1f, 1e-3f);
    EXPECT_NEAR(where, 0.24f, 0.01f);
}

TEST(Ease, SpringOvershootsOnceNearSixTenths) {
    float where = 0;
    EXPECT_NEAR(extreme(Ease::Spring, true, &where), 1.084f, 1e-3f);
    EXPECT_NEAR(where, 0.58f, 0.02f);
    EXPECT_NEAR(ease01(Ease::Spring, 0.5f), 1.051f, 1e-3f);
    EXPECT_LT(ease01(Ease::Spring, 0.3f), 1);
}

// Bounce out touches 1 at each landing and each hop bottoms out at 0.75, 0.9375, 0.984375.
TEST(Ease, BounceLandsAndHopsOnItsSegments) {
    const float landings[] = {1 / 2.75f, 2 / 2.75f, 2.5f / 2.75f, 1};
    for (float t : landings) EXPECT_NEAR(ease01(Ease::EaseOutBounce, t), 1, 1e-5f) << t;
    struct Hop { float t, s; };
    const Hop hops[] = {{1.5f / 2.75f, 0.75f}, {2.25f / 2.75f, 0.9375f}, {2.625f / 2.75f, 0.984375f}};
    for (Hop h : hops) {
        EXPECT_NEAR(ease01(Ease::EaseOutBounce, h.t), h.s, 1e-6f) << h.t;
        EXPECT_LT(ease01(Ease::EaseOutBounce, h.t), ease01(Ease::EaseOutBounce, h.t - 0.01f));
        EXPECT_LT(ease01(Ease::EaseOutBounce, h.t), ease01(Ease::EaseOutBounce, h.t + 0.01f));
        // Ease-in bounce is the same curve played backwards and upside down.
        EXPECT_NEAR(ease01(Ease::EaseInBounce, 1 - h.t), 1 - h.s, 1e-6f);
    }
    EXPECT_NEAR(ease01(Ease::EaseOutBounce, 0.5f / 2.75f), 0.25f, 1e-6f);  // first fall: k t^2
}

TEST(Ease, PunchIsADampedWobbleEndingWhereItBegan) {
    EXPECT_EQ(engine::punch(2, 0), 0);
    EXPECT_EQ(engine::punch(2, 1), 0);  // forced: the raw curve is not quite zero here
    EXPECT_NEAR(engine::punch(2, 0.075f), 2 * std::exp2(-0.75f), 1e-5f);  // first crest
    EXPECT_NEAR(engine::punch(2, 0.15f), 0, 1e-5f);
    EXPECT_LT(engine::punch(2, 0.225f), 0);
    EXPECT_NEAR(engine::punch(-1, 0.075f), -engine::punch(1, 0.075f), 1e-6f);
    // Each crest is smaller than the one before.
    EXPECT_GT(engine::punch(1, 0.075f), engine::punch(1, 0.375f));
    EXPECT_GT(engine::punch(1, 0.375f), engine::punch(1, 0.675f));
    EXPECT_GT(engine::punch(1, 0.675f), 0);
    EXPECT_NEAR(ease01(Ease::Punch, 0.075f), std::exp2(-0.75f), 1e-5f);  // the ease is a unit punch
}

}  // namespace
