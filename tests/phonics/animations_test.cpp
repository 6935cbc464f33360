/*
 * Plays phonics::Animations on a real engine, driven frame by frame without a window, and checks
 * the poses it gives an object. The fixture builds one scene with two objects; each test starts an
 * animation, advances the clock and reads position, scale or rotation. Starting clears the
 * component's shared halt flag, and a delayed call sets it. A routine notices the flag when it
 * next steps, so it ends some time after the halt, and the scheduler's routine count tells when.
 * Tweens are separate from routines and can outlive them, so tests that reuse an object stop its
 * tweens before resetting the pose.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/failure.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/systems/frame_systems.h"
#include "engine/tween/tween.h"
#include "phonics/animations.h"

namespace {

using engine::Vec3;

// One object at (1, 2, 12), scale 1.5, carrying the animations, and a second object.
class AnimationsTest : public ::testing::Test {
public:
    // The scene's objects are looked up only after startAt and one frame, once the setup lambda
    // has built them. Engine failures throw from here on, so a broken call fails the test.
    AnimationsTest() : platform(engine), systems(engine) {
        engine::throwOnFailure();
        engine.scenes().add("s", [](engine::World& w) {
            auto& o = w.createObject("Phonic_1");
            o.setPosition({1, 2, 12});
            o.setLocalScale({1.5f, 1.5f, 1.5f});
            o.AddComponent<phonics::Animations>();
            w.createObject("Other").setLocalScale({2, 2, 2});
        });
        engine.startAt(0);
        platform.runFrames(1);
        object_ = engine.world().find("Phonic_1");
        anim_ = object_->GetComponent<phonics::Animations>();
        other_ = engine.world().find("Other");
    }
    // The failure handler belongs to the whole process, not to this engine, so it is cleared here
    // or it would carry over into later tests.
    ~AnimationsTest() override { engine::setFailureHandler(nullptr); }

    engine::GameObject& object() { return *object_; }
    phonics::Animations& anim() { return *anim_; }
    engine::GameObject& other() { return *other_; }
    double now() const { return engine.clock().time; }
    // Counts the routines of the whole engine, so the tests rely on nothing but the animations
    // starting any.
    std::size_t routines() { return engine.scheduler().routineCount(); }
    // Seconds from now until every routine has ended.
    double timeToEnd(float limit) {
        // If the limit runs out first, the result is about the limit itself. A caller must
        // therefore expect less than its limit, or check routines() as well.
        const double start = now();
        platform.runUntil([&] { return routines() == 0; }, limit);
        return now() - start;
    }
    float zAngle() { return object().eulerAngles().z; }

    // Declared before the platform and the systems, which are constructed from it: members are
    // built in this order and destroyed in reverse, so the engine outlives both.
    engine::Engine engine;
    engine::HeadlessPlatform platform;
    engine::FrameSystems systems;  // the game's own assembly
    engine::GameObject* object_ = nullptr;  // the scene lives as long as the test
    phonics::Animations* anim_ = nullptr;
    engine::GameObject* other_ = nullptr;
};

// A wait can only end on a frame, so the time bounds below allow a frame for each wait in a row.
constexpr double kFrame = 1.0 / 60;

TEST_F(AnimationsTest, EveryStartRunsUntilTheHaltAndEndsWithinItsOwnTime) {
    struct Case {
        const char* name;
        std::function<void(AnimationsTest&)> start;
        double runFor;     // before the halt
        double minEnd;     // closing waits that follow the halt
        double maxEnd;     // the longest step plus the closing wait
    };
    // Each bound adds the longest step and the closing wait. ZoomOutZoomIn steps for up to 0.5 s
    // and closes with 0.2 s, giving at most 0.7 s and two frames, and at least the 0.2 s. Its 1.3
    // s before the halt is no multiple of 0.5, so the halt lands inside a step.
    const Case cases[] = {
        {"Jump", [](AnimationsTest& t) { t.anim().StartJumpAnimation(); }, 1.05, 0, 0.1 + kFrame},
        {"ZoomInZoomOut", [](AnimationsTest& t) { t.anim().StartZoomInZoomOut(); }, 1.3, 0, 0.5 + kFrame},
        {"ZoomOutZoomIn", [](AnimationsTest& t) { t.anim().StartZoomOutZoomIn(); }, 1.3, 0.2, 0.7 + 2 * kFrame},
        {"Wave", [](AnimationsTest& t) { t.anim().StartWaveAnimation(); }, 1.0, 0.2, 0.2 + 2 * kFrame},
        {"Shake", [](AnimationsTest& t) { t.anim().StartShakeAnimation(); }, 1.1, 0.2, 0.4 + 2 * kFrame},
        {"ScaleInY", [](AnimationsTest& t) { t.anim().StartScaleInYAnimation(t.other().handle()); }, 1.1, 0, 0.4 + kFrame},
        {"ZoomOutShakeZoomIn", [](AnimationsTest& t) { t.anim().StartZoomOutShakeZoomIn(); }, 2.0, 0.2, 2.0 + 2 * kFrame},
        {"OneJump", [](AnimationsTest& t) { t.anim().StartOneJump(); }, 0.6, 0.2, 0.7 + 3 * kFrame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // From the second case on, halt is still true from the case before, so the checks below
        // also show that a start resets both flags.
        c.start(*this);
        EXPECT_FALSE(anim().halt);
        EXPECT_TRUE(anim().wave);
        platform.runFor(static_cast<float>(c.runFor));
        ASSERT_EQ(routines(), 1u) << "still running before the halt";
        anim().StopAfterTime(0);
        EXPECT_EQ(routines(), 1u) << "the halt is a delayed call";
        // The limit of 5 s lies above the largest maxEnd, about 2.03 s, so a routine that ignores
        // the halt fails the upper bound.
        const double took = timeToEnd(5);
        EXPECT_TRUE(anim().halt);
        EXPECT_FALSE(anim().wave);
        EXPECT_GE(took, c.minEnd);
        EXPECT_LE(took, c.maxEnd + 1e-6);
        // The next case uses the same object. Tweens go first, because one still running would
        // write over the pose set below.
        engine::tween::stopAll(object());
        object().setPosition({1, 2, 12});
        object().setLocalScale({1.5f, 1.5f, 1.5f});
        object().setRotation(engine::Quat::identity());
    }
}

TEST_F(AnimationsTest, OneHaltEndsTwoRoutinesAndALaterHaltWaitsItsTime) {
    anim().StartJumpAnimation();
    anim().StartShakeAnimation();
    EXPECT_EQ(routines(), 2u);
    anim().StopAfterTime(0.5f);
    platform.runFor(0.45f);
    EXPECT_EQ(routines(), 2u);
    // The halt comes 0.05 s from now; after it the shake may take its 0.4 s and two frames, longer
    // than the jump's 0.1 s and one frame.
    EXPECT_LE(timeToEnd(2), 0.05 + 0.4 + 2 * kFrame);
    EXPECT_EQ(routines(), 0u);
}

TEST_F(AnimationsTest, AStartDuringTheHaltRevivesTheRoutinesThatHaveNotSteppedYet) {
    anim().StartZoomInZoomOut();       // steps every 0.5 s
    platform.runFor(0.1f);
    anim().StopAfterTime(0);
    platform.runFrames(1);             // halted, the zoom waits for its next step
    // The start clears the flag about 0.12 s in, while the zoom sleeps until 0.5 s. When it wakes
    // it finds no halt and goes on, so both routines are still there later.
    anim().StartJumpAnimation();
    platform.runFor(2);
    EXPECT_EQ(routines(), 2u) << "the zoom never saw the halt";
}

TEST_F(AnimationsTest, AJumpBobsInTenStepsASecondAndAHaltLeavesItDisplaced) {
    anim().StartJumpAnimation();
    int changes = 0;
    Vec3 last = object().position();
    float lowest = 99, highest = -99;
    for (int i = 0; i < 60; ++i) {
        platform.runFrames(1);
        const Vec3 p = object().position();
        // Counts the frames in which the object moved. With a step every 0.1 s, 60 frames hold
        // about ten moves, one more or fewer depending on where the steps fall.
        if (!(p == last)) ++changes;
        last = p;
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
        EXPECT_FLOAT_EQ(p.x, 1);
        const Vec3 s = object().localScale();
        EXPECT_GE(s.x, 1.5f - 1e-5f);
        EXPECT_LE(s.x, 1.6f + 1e-5f);
        EXPECT_GE(s.y, 1.5f - 1e-5f);
        EXPECT_LE(s.y, 1.6f + 1e-5f);
        EXPECT_FLOAT_EQ(s.z, 1.5f);
    }
    EXPECT_GE(changes, 9);
    EXPECT_LE(changes, 11);
    EXPECT_GE(lowest, 2 - 0.3f - 1e-5f);
    EXPECT_LE(highest, 2 + 0.3f + 1e-5f);
    EXPECT_GT(highest - lowest, 0.3f) << "it bobs over most of its range in a second";

    anim().StopAfterTime(0);
    // Long enough for the routine to end: its last step and a frame take at most 0.1 + 1/60, about
    // 0.117 s.
    platform.runFor(0.12f);
    const Vec3 rest = object().position();
    const Vec3 restScale = object().localScale();
    platform.runFor(1);
    EXPECT_TRUE(object().position() == rest) << "stopped where the last step put it";
    EXPECT_TRUE(object().localScale() == restScale);
}

// Follows the signed z turn frame by frame, so that a turn of almost a full circle is
// told from a short one.
double unwrappedTurn(engine::HeadlessPlatform& platform, float seconds, const std::function<float()>& angle) {
    double total = 0;
    float last = angle();
    // Rounded up, so that at least the requested time is followed: 1.8 s give 108 frames.
    const int frames = static_cast<int>(std::ceil(seconds * 60));
    for (int i = 0; i < frames; ++i) {
        platform.runFrames(1);
        float d = angle() - last;
        // Angles read in [0, 360), so crossing zero looks like a jump: from 359 to 1 the
        // difference is -358, corrected to +2. This holds as long as a frame turns the object by
        // less than 180 degrees.
        if (d > 180) d -= 360;
        if (d < -180) d += 360;
        total += d;
        last = angle();
    }
    return total;
}

TEST_F(AnimationsTest, AWaveRocksBetweenItsEndsAndTurnsBackTheWayItsAnglesRead) {
    anim().StartWaveAnimation();
    float most = -99, least = 99;
    for (int i = 0; i < 90; ++i) {  // more than one period of 1.40 s
        platform.runFrames(1);
        float z = zAngle();
        // A reading of 347 becomes -13, so that the two ends of the swing can be compared as
        // signed tilts.
        if (z > 180) z -= 360;
        most = std::max(most, z);
        least = std::min(least, z);
    }
    EXPECT_NEAR(most, 20, 0.5);
    EXPECT_NEAR(least, -13, 1.5);

    struct Case { const char* name; double sine; };  // where in the swing the halt lands
    for (const Case c : {Case{"negative tilt", 1.0}, Case{"positive tilt", -1.0}}) {
        SCOPED_TRACE(c.name);
        object().setRotation(engine::Quat::identity());
        anim().StartWaveAnimation();
        // The sine exceeds 0.995 within 0.1 rad of its peak, a window of about 0.044 s. That is
        // more than two frames, so frame steps cannot miss it. The tilt has the opposite sign to
        // the sine.
        platform.runUntil([&] { return std::sin(4.5 * now()) * c.sine > 0.995; }, 3);
        platform.runFrames(1);
        const float read = zAngle();  // in [0, 360): what the halt turns back by
        anim().StopAfterTime(0);
        const double turn = unwrappedTurn(platform, 1.8f, [this] { return zAngle(); });
        // The turn back is the angle as read, not the shorter way: a tilt of -13 reads as 347 and
        // turns by -347, while a tilt of 20 turns by -20.
        EXPECT_NEAR(turn, -read, 1.0);
        float end = zAngle();
        if (end > 180) end -= 360;
        EXPECT_NEAR(end, 0, 0.5) << "upright either way";
        if (c.sine > 0) {
            EXPECT_GT(read, 340);  // about -13 degrees
            EXPECT_LT(turn, -340) << "almost a full turn";
        } else {
            EXPECT_NEAR(read, 20, 0.5);
        }
    }
}

TEST_F(AnimationsTest, ZoomOutZoomInGrowsTo118PercentAndStaysThere) {
    anim().StartZoomOutZoomIn();
    float previous = 1.5f;
    for (int i = 0; i < 240; ++i) {
        platform.runFrames(1);
        const float s = object().localScale().x;
        EXPECT_GE(s, previous - 1e-5f) << "never back towards the start";
        previous = s;
    }
    // 118 percent of the starting 1.5 is 1.77.
    EXPECT_NEAR(previous, 1.77f, 0.005f);
    anim().StopAfterTime(0);
    platform.runFor(1);
    EXPECT_NEAR(object().localScale().x, 1.77f, 0.005f);
}

TEST_F(AnimationsTest, ZoomInZoomOutSwingsBetweenHalfAndFullWithoutReachingEitherEnd) {
    anim().StartZoomInZoomOut();
    float least = 99, most = -99;
    for (int i = 0; i < 300; ++i) {
        platform.runFrames(1);
        const float s = object().localScale().x;
        // The first second is left out, since the scale starts at the full 1.5 and would break the
        // strict upper bound.
        if (i > 60) {
            least = std::min(least, s);
            most = std::max(most, s);
        }
    }
    EXPECT_GT(least, 0.75f);
    EXPECT_LT(most, 1.5f);
    EXPECT_GT(most - least, 0.2f) << "it does swing";
}

TEST_F(AnimationsTest, ZoomOutShakeZoomInGrowsTowards110PercentThenShrinksTowardsOne) {
    anim().StartZoomOutShakeZoomIn();
    float most = 0, least = 99;
    bool tilted = false;
    for (int i = 0; i < 108; ++i) {  // one cycle of 1.8 s
        platform.runFrames(1);
        const float s = object().localScale().x;
        most = std::max(most, s);
        // Taken only after the first second; the starting scale of 1.5 would otherwise pass for
        // the shrink by itself.
        if (i > 60) least = std::min(least, s);
        const float z = zAngle();
        if (z > 0.01f && z < 359.99f) tilted = true;
    }
    EXPECT_GT(most, 1.6f);
    EXPECT_LE(most, 1.65f + 1e-4f);
    EXPECT_LT(least, most - 0.02f) << "the shrink towards 1 has begun";
    EXPECT_TRUE(tilted) << "the rotation wobble";
}

TEST_F(AnimationsTest, AShakeTremblesNearItsPlace) {
    anim().StartShakeAnimation();
    bool moved = false;
    for (int i = 0; i < 60; ++i) {
        platform.runFrames(1);
        const Vec3 p = object().position();
        EXPECT_LE(std::fabs(p.x - 1), 0.1f + 1e-5f);
        EXPECT_LE(std::fabs(p.y - 2), 0.1f + 1e-5f);
        EXPECT_FLOAT_EQ(p.z, 12);
        if (std::fabs(p.x - 1) > 1e-4f) moved = true;
    }
    EXPECT_TRUE(moved);
    anim().StopAfterTime(0);
    platform.runFor(1.5f);
    // Unlike the jump, a halted shake goes back to where it started.
    EXPECT_NEAR(object().position().x, 1, 1e-5);
    EXPECT_NEAR(object().position().y, 2, 1e-5);
}

TEST_F(AnimationsTest, AHopRisesAndAHaltMidHopSnapsBackToTheStart) {
    object().setPosition({1, 2, 12});
    anim().StartOneJump();
    float highest = 0;
    for (int i = 0; i < 15; ++i) {
        platform.runFrames(1);
        highest = std::max(highest, object().position().y);
    }
    EXPECT_GT(highest, 2.3f);
    EXPECT_LT(highest, 2.4f) << "the way down begins before the top";
    platform.runFor(0.6f);
    engine::tween::stopAll(object());
    // Tells two positions apart: the hops rise from wherever the object is now, but the halt
    // restores the place it had when StartOneJump was called, so x goes from 3 back to 1.
    object().setPosition({3, 2, 12});  // pushed aside: the later hops start from here
    platform.runUntil([&] { return object().position().y > 2.2f; }, 2);  // mid-hop
    EXPECT_NEAR(object().position().x, 3, 1e-5);
    anim().StopAfterTime(0);
    platform.runUntil([&] { return routines() == 0; }, 2);
    EXPECT_TRUE(object().position() == (Vec3{1, 2, 12}));
}

TEST_F(AnimationsTest, ScaleInYSquashesTheOtherObjectAndItsLoopOutlivesTheHalt) {
    // Needs this->, because the new variable hides the method of the same name even in its own
    // initializer.
    engine::GameObject& other = this->other();
    anim().StartScaleInYAnimation(other.handle());
    EXPECT_TRUE(other.localScale() == (Vec3{1, 1.3f, 2})) << "set at once, z kept";
    EXPECT_TRUE(object().localScale() == (Vec3{1.5f, 1.5f, 1.5f})) << "its own object is left alone";
    platform.runFor(0.3f);
    EXPECT_NE(other.localScale().x, 1.0f) << "tweening back";
    anim().StopAfterTime(0);
    platform.runFor(1);
    EXPECT_EQ(routines(), 0u);
    EXPECT_TRUE(engine::tween::isTweening(other)) << "the looping tween keeps running";
}

TEST_F(AnimationsTest, TheHaltIsANamedDelayedCall) {
    EXPECT_TRUE(anim().methods().has("StopAnimate"));
    anim().StartJumpAnimation();
    // The halt is found by its name as a string, so renaming the method means changing its
    // registration and callers too.
    anim().Invoke("StopAnimate", 0);
    EXPECT_LE(timeToEnd(1), 0.1 + kFrame);
}

}  // namespace
