// The frame a platform calls: real time in, whole fixed steps out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/headless/headless_platform.h"

namespace {

// A float, like the argument of setFixedStep; multiplied by a double below it widens exactly, so a
// whole number of steps stays whole.
constexpr float kStep = 1.0f / 60.0f;

// Each case: elapsed times handed to successive ticks (in steps), and the frames each runs.
struct TickCase {
    const char* what;
    // Counted in steps, not seconds; the test multiplies by kStep before calling tick.
    std::vector<double> elapsedSteps;
    // Needs one entry for each entry of elapsedSteps, because the two lists of results are
    // compared whole.
    std::vector<int> frames;
};

class EngineTickTest : public ::testing::TestWithParam<TickCase> {};

// Each case gets its own engine, so no remainder carries over from the case before. Within a case
// the ticks share one engine, which is what lets a fraction left by one tick count towards the
// next.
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
    // Time still waiting for a full step must not show in the game clock: after 2.5 steps it reads
    // two.
    EXPECT_NEAR(engine.clock().time, total * static_cast<double>(kStep), 1e-9) << "game time moves by whole steps";
}

// In the remainders case the carry goes 0.6, then 1.2 runs one step and leaves 0.2, then 0.8, then
// 1.1 runs one more. After the long stall the next tick runs one step, not five, so the excess is
// dropped rather than owed. A negative time counts as zero: if it were subtracted, the following
// step would be swallowed.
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
    // The callback is asked after each step, so answering true the second time ends the tick with
    // two of its four steps run.
    EXPECT_EQ(engine.tick(4 * kStep, [&] { return ++asked == 2; }), 2);
    EXPECT_EQ(engine.tick(0), 2) << "the two steps left over run in the next tick";
    EXPECT_DOUBLE_EQ(engine.secondsToNextStep(), kStep);
}

TEST(EngineTick, RunsNoStepOnceTheGameHasQuit) {
    engine::Engine engine;
    engine.setFixedStep(kStep);
    int frames = 0;
    // The callback keeps answering false, so it is the quit request alone that ends this tick
    // after one of three steps. The two left over do not run in the next tick either.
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
    engine.tick(0.015);
    EXPECT_NEAR(engine.secondsToNextStep(), 0.005, 1e-7);
    // 0.015 + 0.01 is 0.025: one step of 0.02 runs and 0.005 carries over, leaving 0.015 to wait.
    engine.tick(0.01);
    EXPECT_NEAR(engine.secondsToNextStep(), 0.015, 1e-7);
}

TEST(HeadlessTick, EachTickIsOneFrameOfItsStepUntilTheGameQuits) {
    engine::Engine engine;
    engine::HeadlessPlatform platform(engine, 0.02f);
    EXPECT_FLOAT_EQ(engine.fixedStep(), 0.02f);
    // A tick without an argument advances by exactly one step, and its result turns false once the
    // game has quit, without running a frame.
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
    // mouseButtonDown is true only in the frame of the press, so the second frame reads false
    // although no release was queued.
    platform.setInputHook([&](engine::Input& input) { pressedWhenHooked.push_back(input.mouseButtonDown()); });
    platform.pointerDown({10, 10});
    platform.runFrames(2);
    EXPECT_EQ(pressedWhenHooked, (std::vector<bool>{true, false})) << "the press is in the first frame only";
}

// Screenshots of a headless run, as a window takes them: each once, of the first frame
// whose game time reaches it. Each case: the shots' times and the frame each is taken in
// (0: never), with one-step ticks until the game quits after frame 12.
struct ShotCase {
    const char* what;
    std::vector<double> seconds;
    // Parallel to seconds. Zero can stand for never because the first frame is numbered 1.
    std::vector<std::uint64_t> frames;
};

class HeadlessShotTest : public ::testing::TestWithParam<ShotCase> {};

TEST_P(HeadlessShotTest, EachIsTakenOnceOfTheFrameThatReachesItsTime) {
    const ShotCase& c = GetParam();
    engine::Engine engine;
    engine::HeadlessPlatform platform(engine, 0.02f);
    std::vector<engine::HeadlessScreenshot> shots;
    // The file name is the shot's index, which lets the callback find its slot in takenIn again.
    for (std::size_t i = 0; i < c.seconds.size(); ++i) shots.push_back({c.seconds[i], std::to_string(i)});
    std::vector<std::uint64_t> takenIn(c.seconds.size(), 0);
    platform.setScreenshots(shots, [&](const std::string& file) {
        EXPECT_EQ(takenIn[std::stoul(file)], 0u) << "shot " << file << " taken twice";
        takenIn[std::stoul(file)] = engine.clock().frame;
        return true;
    });
    platform.setInputHook([&](engine::Input&) {
        // run() has no stop condition here, so this request is what ends it; frame 12 is still
        // completed and can still be photographed.
        if (engine.clock().frame == 12) engine.requestQuit();
    });
    EXPECT_EQ(platform.run(), 0);
    EXPECT_EQ(engine.clock().frame, 12u);
    EXPECT_EQ(takenIn, c.frames) << c.what;
}

// Frames are 0.02 s long, so 0.061 waits for frame 4 at 0.08, while 0.06 must still match frame 3
// even if the summed time falls slightly short. 0.26 would need frame 13, which never runs.
INSTANTIATE_TEST_SUITE_P(Cases, HeadlessShotTest, ::testing::Values(
    ShotCase{"at the start: the first frame", {0}, {1}},
    ShotCase{"on a frame's time, float steps adding up a little short", {0.06, 0.1, 0.2}, {3, 5, 10}},
    ShotCase{"between frames: the next one", {0.061, 0.0999}, {4, 5}},
    ShotCase{"two at one time, in any order", {0.1, 0.02, 0.1}, {5, 1, 5}},
    ShotCase{"on the quitting frame, and after the game has quit", {0.24, 0.26}, {12, 0}}));

TEST(HeadlessTick, ALongTickStopsAtTheFrameOfAScreenshotAndKeepsTheRestOfItsTime) {
    engine::Engine engine;
    engine::HeadlessPlatform platform(engine);
    std::vector<std::uint64_t> shotFrames;
    platform.setScreenshots({{0.25, "a.png"}}, [&](const std::string&) {
        shotFrames.push_back(engine.clock().frame);
        return true;
    });
    // 0.25 s is frame 15 of the 60 asked for, so 45 steps remain. The tick of zero time below runs
    // them all, without the limit of five that Engine::tick applies to a stall.
    ASSERT_TRUE(platform.tick(60 * static_cast<double>(platform.step())));
    EXPECT_EQ(shotFrames, std::vector<std::uint64_t>{15}) << "the picture shows the frame at 0.25 s";
    EXPECT_EQ(engine.clock().frame, 15u) << "the tick ends at the shot";
    ASSERT_TRUE(platform.tick(0.0));
    EXPECT_EQ(engine.clock().frame, 60u) << "virtual time drops no step, however long the tick";
}

TEST(HeadlessTick, AFailedScreenshotIsTheRunsExitStatusAndTheOthersAreStillTaken) {
    engine::Engine engine;
    engine::HeadlessPlatform platform(engine);
    std::vector<std::string> tried;
    platform.setScreenshots({{0.1, "full-disk.png"}, {0.2, "b.png"}}, [&](const std::string& file) {
        tried.push_back(file);
        // Returning false reports the failure, which turns the exit status from 0 to 1 and leaves
        // the later shot still due.
        return file != "full-disk.png";
    });
    EXPECT_EQ(platform.exitStatus(), 0);
    // The shots fall in frames 6 and 12, well before the stop at 30, so both are tried.
    EXPECT_EQ(platform.run([&] { return engine.clock().frame >= 30; }), 1);
    EXPECT_EQ(engine.clock().frame, 30u) << "a stop ends the run before another frame";
    EXPECT_EQ(tried, (std::vector<std::string>{"full-disk.png", "b.png"}));
}

}  // namespace
