/*
 * Checks the sine motion that phonics::LinearAnimatior adds to an object's resting scale or
 * rotation. Each test creates one object, sets the component's fields, runs frames and compares
 * the pose with the expected swing. The rest pose is captured once and kept through later
 * switching off and on.
 */
#include "phonics/linear_animatior.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/failure.h"
#include "engine/platform/headless/headless_platform.h"

namespace {

class IdleMotion : public ::testing::Test {
protected:
    IdleMotion() : platform(engine) { engine::throwOnFailure(); }
    ~IdleMotion() override { engine::setFailureHandler(nullptr); }
    double now() const { return engine.clock().time; }
    engine::Engine engine;
    engine::HeadlessPlatform platform;
};

// Width 0.5 ± 0.05 with a period of 2π/5 s; the height stays.
TEST_F(IdleMotion, TheSineAnimatorSwingsAroundTheRestingPose) {
    auto& o = engine.world().createObject("picture");
    o.setLocalScale({0.5f, 0.5f, 0.5f});
    auto& a = o.AddComponent<phonics::LinearAnimatior>();
    a.sizeX = true;
    a.sizeXampl = 0.05f;
    a.sizeXfreq = 5;
    // Both start outside the expected swing of 0.45 to 0.55, on the wrong sides, so the first
    // frame replaces them.
    float low = 1, high = 0;
    double lastPeak = -1, period = 0;
    float previous = 0.5f, slope = 0;
    for (int i = 0; i < 240; ++i) {
        platform.runFrames(1);
        const float x = o.localScale().x;
        low = std::min(low, x);
        high = std::max(high, x);
        EXPECT_FLOAT_EQ(o.localScale().y, 0.5f);
        const float d = x - previous;
        // The width rose in the last frame and does not rise now. Each peak is noticed on a frame,
        // so the period of about 1.257 s is exact only to one frame; the 4 s hold about three
        // periods.
        if (slope > 0 && d <= 0) {  // a peak
            if (lastPeak >= 0) period = now() - lastPeak;
            lastPeak = now();
        }
        slope = d;
        previous = x;
    }
    EXPECT_NEAR(low, 0.45f, 1e-3);
    EXPECT_NEAR(high, 0.55f, 1e-3);
    EXPECT_NEAR(period, 2 * engine::kPi / 5, 1.0 / 60 + 1e-6);
}

TEST_F(IdleMotion, TheRotationMotionForcesTheOtherAnglesToZeroAndThePoseIsCapturedOnce) {
    auto& o = engine.world().createObject("picture");
    o.setLocalEulerAngles({20, 30, 40});
    auto& a = o.AddComponent<phonics::LinearAnimatior>();
    // Switched off before its first frame, so the 20, 30 and 40 degrees stay until it is switched
    // on.
    a.setEnabled(false);
    a.rotZ = true;
    a.rotZampl = 10;
    a.rotZfreq = 3;
    platform.runFrames(5);
    EXPECT_NEAR(o.localEulerAngles().x, 20, 1e-3) << "nothing moves while it is off";
    a.setEnabled(true);
    platform.runFrames(1);
    const engine::Vec3 e = o.localEulerAngles();
    EXPECT_NEAR(e.x, 0, 1e-3);
    EXPECT_NEAR(e.y, 0, 1e-3);
    const float rest = 40;
    const float expected = rest + std::sin(3 * static_cast<float>(engine.clock().unscaledTime)) * 10;
    EXPECT_NEAR(e.z, expected, 1e-2);
    // Switched off and on at another pose: it still swings around the first one.
    a.setEnabled(false);
    // If the rest were captured again, the swing would centre on 90 instead of 40.
    o.setLocalEulerAngles({0, 0, 90});
    a.setEnabled(true);
    platform.runFrames(1);
    EXPECT_NEAR(o.localEulerAngles().z, rest + std::sin(3 * static_cast<float>(engine.clock().unscaledTime)) * 10, 1e-2);
}

}  // namespace
