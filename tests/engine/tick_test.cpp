// The frame a platform calls: real time in, whole fixed steps out.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/headless/headless_platform.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

// Each case: elapsed times handed to successive ticks (in steps), and the frames each runs.
struct TickCase {
    const char* what;
    // Counted in steps, not seconds; the test multiplies by kStep.
    std::vector<double> elapsedSteps;
    std::vector<int> frames;
};

class EngineTickTest : public ::testing::TestWithParam<TickCase> {};

TEST_P(EngineTickTest, RunsTheWholeStepsTheTimeHolds) {
    engine::Engine engine;
    engine.setFixedStep(kStep);
    const TickCase& c = GetParam();
    std::vector<int> frames;
    for (double steps : c.elapsedSteps) frames.push_back(engine.tick(steps * kStep));
    EXPECT_EQ(frames, c.frames) << c.what;
    int total = 0;
    for (int f : frames) total += f;
    EXPECT_EQ(engine.clock().frame, static_cast<std::uint64_t>(total));
    EXPECT_NEAR(engine.clock().time, total * static_cast<double>(kStep), 1e-9) << "game time moves by whole steps";
}

INSTANTIATE_TEST_SUITE_P(Cases, EngineTickTest, ::testing::Values(
    TickCase{"nothing elapsed", {0, 0}, {0, 0}},
    TickCase{"one step each", {1, 1, 1}, {1, 1, 1}},
    TickCase{"remainders add up", {0.6, 0.6, 0.6, 0.3}, {0, 1, 0, 1}},
    TickCase{"a late turn catches up", {2.5, 0.5}, {2, 1}},
    TickCase{"a long stall catches up by five steps only", {100, 1}, {5, 1}},
    TickCase{"negative time (a clock going back) is no time", {-3, 1}, {0, 1}}));

TEST(EngineTick, StopsAfterTheStepItIsAskedToAndKeepsTheRest) {
    engine::Engine engine;
    engine.setFixedStep(kStep);
    int asked = 0;
    // The callback is asked after each step, so it answers true after the second of four.
    EXPECT_EQ(engine.tick(4 * kStep, [&] { return ++asked == 2; }), 2);
    EXPECT_EQ(engine.tick(0), 2) << "the two steps left over run in the next tick";
    EXPECT_DOUBLE_EQ(engine.secondsToNextStep(), kStep);
}

TEST(EngineTick, RunsNoStepOnceTheGameHasQuit) {
    engine::Engine engine;
    engine.setFixedStep(kStep);
    int frames = 0;
    // The callback returns false throughout, so it is the quit request that stops the tick, with
    // time for two more steps in hand.
    EXPECT_EQ(engine.tick(3 * kStep, [&] {
        if (++frames == 1) engine.requestQuit();
        return false;
    }), 1);
    EXPECT_EQ(engine.tick(kStep), 0);
}

TEST(EngineTick, TellsWhenTheNextStepIsDue) {
    engine::Engine engine;
    engine.setFixedStep(0.02f);
    EXPECT_NEAR(engine.secondsToNextStep(), 0.02, 1e-9);
    // Less than a step, so nothing runs and 0.005 is missing. The next 0.01 makes 0.025: one step
    // runs, 0.005 stays, and 0.015 is left to wait.
    engine.tick(0.015);
    EXPECT_NEAR(engine.secondsToNextStep(), 0.005, 1e-7);
    engine.tick(0.01);
    EXPECT_NEAR(engine.secondsToNextStep(), 0.015, 1e-7);
}

TEST(HeadlessTick, EachTickIsOneFrameOfItsStepUntilTheGameQuits) {
    engine::Engine engine;
    engine::HeadlessPlatform platform(engine, 0.02f);
    // The platform's constructor hands its step to the engine.
    EXPECT_FLOAT_EQ(engine.fixedStep(), 0.02f);
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(platform.tick());
    EXPECT_EQ(engine.clock().frame, 1000u) << "virtual time never drifts into a skipped or doubled frame";
    engine.requestQuit();
    EXPECT_FALSE(platform.tick());
    EXPECT_EQ(engine.clock().frame, 1000u);
}

TEST(HeadlessTick, TheInputHookRunsInEveryFrameAfterTheQueuedEvents) {
    engine::Engine engine;
    engine::HeadlessPlatform platform(engine);
    std::vector<bool> pressedWhenHooked;
    // Reads the button after the queued press was applied, so the first frame records true; by the
    // second frame the press is no longer new.
    platform.setInputHook([&](engine::Input& input) { pressedWhenHooked.push_back(input.mouseButtonDown()); });
    platform.pointerDown({10, 10});
    platform.runFrames(2);
    EXPECT_EQ(pressedWhenHooked, (std::vector<bool>{true, false})) << "the press is in the first frame only";
}

}  // namespace
