/*
 * Checks coroutines and delayed calls that behaviours run on the engine's scheduler. A test
 * component writes the frame number to a shared journal from its routines and from one of its
 * methods, so the expected lines give both the order and the frame of each step. The test platform
 * advances by 1/60 s per frame, so a delay in seconds can be turned into a frame by hand. Stopping
 * routines, deactivating, disabling and destroying have different effects on routines and on
 * delayed calls, and the tests keep these cases apart.
 */
#include "engine_fixture.h"

using namespace testing_support;

namespace {

// Counts calls of its registered methods; routines log "<tag>@<frame>".
class Timer : public engine::Behaviour {
public:
    int pings = 0, pongs = 0;
    void Ping() { ++pings; journal().add("Ping@" + std::to_string(engine::Time::frameCount())); }
    void Pong() { ++pongs; }
    // Maps the names used by Invoke, CancelInvoke and SendMessage to member functions. It is
    // static, so the table is built once and shared by the timers.
    const engine::MethodTable& methods() const override {
        static const auto table = engine::MethodTable::of<Timer>({{"Ping", &Timer::Ping}, {"Pong", &Timer::Pong}});
        return table;
    }

    // The tag is taken by value because the coroutine outlives the call: its own copy is still
    // there after the wait, where a reference to the caller's temporary would not be.
    engine::Routine Waits(std::string tag, float seconds) {
        journal().add(tag + ".begin@" + std::to_string(engine::Time::frameCount()));
        co_await engine::WaitSeconds{seconds};
        journal().add(tag + ".after@" + std::to_string(engine::Time::frameCount()));
    }
    // Logs before it waits, so a count of 3 started at frame 0 writes at frames 0, 1 and 2, and
    // the routine ends when it resumes at frame 3.
    engine::Routine Ticks(std::string tag, int count) {
        for (int i = 0; i < count; ++i) {
            journal().add(tag + "@" + std::to_string(engine::Time::frameCount()));
            co_await engine::NextFrame{};
        }
    }
    engine::Routine StopsItself() {
        journal().add("self.step1");
        co_await engine::NextFrame{};
        StopAllRoutines();
        journal().add("self.rest-of-step2");  // the current step still finishes
        co_await engine::NextFrame{};
        journal().add("self.never");
    }
    engine::Routine AtEndOfFrame() {
        co_await engine::EndOfFrame{};
        journal().add("eof@" + std::to_string(engine::Time::frameCount()));
    }
    // The wait comes first, so the exception is thrown while a frame is running and not inside
    // StartRoutine.
    engine::Routine Throws() {
        co_await engine::NextFrame{};
        throw std::runtime_error("broken content");
    }
};

class DrawProbe : public engine::System {
public:
    void run(engine::Phase, engine::Engine& e) override { journal().add("draw@" + std::to_string(e.clock().frame)); }
};

class RoutineTest : public EngineTest {
protected:
    // The base fixture is constructed before this member, so the world is ready when the timer is
    // added.
    Timer& timer = world().createObject("timer").AddComponent<Timer>();
};

TEST_F(RoutineTest, StartingRunsToTheFirstWaitAndSecondsRoundUpToWholeFrames) {
    platform.runFrames(1);  // frame 1, t = 1/60
    timer.StartRoutine(timer.Waits("w", 0.1f));
    // No frame has run since StartRoutine, so the first part of a routine runs inside that call.
    EXPECT_EQ(journal().lines, (std::vector<std::string>{"w.begin@1"}));
    platform.runFrames(10);
    // 1/60 + 0.1 is due at frame 7 (t = 7/60); the tolerance lets exact multiples count.
    EXPECT_TRUE(journal().has("w.after@7"));
    journal().lines.clear();
    // Eleven frames have run by now. A wait of 0 seconds still gives up the rest of the step and
    // resumes in the next frame, 12.
    timer.StartRoutine(timer.Waits("zero", 0));
    platform.runFrames(1);
    EXPECT_EQ(journal().lines, (std::vector<std::string>{"zero.begin@11", "zero.after@12"}));
}

TEST_F(RoutineTest, NextFrameAndEndOfFrameResumeAtTheirPlaceInTheFrame) {
    DrawProbe probe;
    engine.addSystem(probe, {engine::Phase::Draw});
    platform.runFrames(1);
    timer.StartRoutine(timer.Ticks("t", 2));
    timer.StartRoutine(timer.AtEndOfFrame());
    platform.runFrames(2);
    // The probe is a local object, so it is taken out of the engine before it goes out of scope.
    engine.removeSystem(probe);
    // Next-frame waits resume after frame 2's Updates; the end-of-frame wait after its draw.
    EXPECT_EQ(journal().lines,
              (std::vector<std::string>{"draw@1", "t@1", "t@2", "draw@2", "eof@2", "draw@3"}));
}

TEST_F(RoutineTest, ARoutineThatStopsItsOwnBehaviourFinishesItsStepOnly) {
    timer.StartRoutine(timer.StopsItself());
    // 0.05 s is 3 frames. The call survives the StopAllRoutines made at frame 1 and fires at frame
    // 3.
    timer.Invoke("Ping", 0.05f);
    platform.runFrames(6);
    EXPECT_EQ(journal().lines, (std::vector<std::string>{"self.step1", "self.rest-of-step2", "Ping@3"}));
    EXPECT_EQ(engine.scheduler().routineCount(), 0u);
}

TEST_F(RoutineTest, StopAllSparesDelayedCallsAndOtherBehavioursRoutines) {
    auto& other = world().createObject("other").AddComponent<Timer>();
    timer.StartRoutine(timer.Ticks("mine", 5));
    other.StartRoutine(other.Ticks("theirs", 3));
    // 0.04 s is 2.4 frames, so the call fires at frame 3, within the 4 that are run.
    timer.Invoke("Pong", 0.04f);
    timer.StopAllRoutines();
    platform.runFrames(4);
    EXPECT_EQ(timer.pongs, 1);
    EXPECT_EQ(journal().lines, (std::vector<std::string>{"mine@0", "theirs@0", "theirs@1", "theirs@2"}));
}

TEST_F(RoutineTest, DeactivationEndsRoutinesForGoodButDelayedCallsStillFire) {
    timer.StartRoutine(timer.Ticks("t", 10));
    timer.Invoke("Pong", 0.05f);
    platform.runFrames(1);
    // The routine has logged at frames 0 and 1 and does not pick up again when the object wakes.
    // The delayed call comes due at frame 3, while the object sleeps, and still fires once.
    timer.gameObject().SetActive(false);
    platform.runFrames(5);
    timer.gameObject().SetActive(true);
    platform.runFrames(5);
    EXPECT_EQ(journal().lines, (std::vector<std::string>{"t@0", "t@1"}));
    EXPECT_EQ(timer.pongs, 1);
    // No routine starts on an inactive object.
    timer.gameObject().SetActive(false);
    // An id of 0 means that no routine was started. 1 + 5 + 5 = 11 frames have run, so a first
    // step would have logged "late@11".
    EXPECT_EQ(timer.StartRoutine(timer.Ticks("late", 1)), 0u);
    EXPECT_FALSE(journal().has("late@11"));
}

TEST_F(RoutineTest, DisablingOnlyTheBehaviourKeepsItsRoutines) {
    timer.StartRoutine(timer.Ticks("t", 3));
    // Unlike deactivating the object, this leaves the routine running, and it logs at frames 0, 1
    // and 2.
    timer.setEnabled(false);
    platform.runFrames(3);
    EXPECT_EQ(journal().lines.size(), 3u);
}

TEST_F(RoutineTest, DestroyEndsRoutinesAndDelayedCalls) {
    timer.StartRoutine(timer.Ticks("t", 10));
    timer.Invoke("Ping", 0.1f);
    world().destroy(timer.gameObject());
    // The delayed call was due at frame 6, so 20 frames leave it ample time to fire if destruction
    // had not removed it.
    platform.runFrames(20);
    EXPECT_EQ(journal().lines, (std::vector<std::string>{"t@0"}));
    EXPECT_EQ(engine.scheduler().routineCount(), 0u);
    EXPECT_EQ(engine.scheduler().pendingCallCount(), 0u);
}

TEST_F(RoutineTest, AnExceptionInARoutineIsLoggedAndTheLoopGoesOn) {
    std::vector<std::string> warnings;
    engine::setWarningSink([&](std::string_view w) { warnings.emplace_back(w); });
    timer.StartRoutine(timer.Throws());
    timer.StartRoutine(timer.Ticks("t", 3));
    EXPECT_NO_THROW(platform.runFrames(3));
    // The sink refers to a local vector, so it is removed before the fatal check below, which can
    // leave the function early.
    engine::setWarningSink(nullptr);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("broken content"), std::string::npos);
    // The second routine was started after the failing one and still reaches frame 2, so one
    // broken routine does not take the others with it.
    EXPECT_TRUE(journal().has("t@2"));
}

TEST_F(RoutineTest, EachInvokeSchedulesItsOwnCallAndCancelRemovesOnlyThatName) {
    auto& other = world().createObject("other").AddComponent<Timer>();
    timer.Invoke("Ping", 0.1f);
    timer.Invoke("Ping", 0.1f);
    timer.Invoke("Pong", 0.1f);
    other.Invoke("Ping", 0.1f);
    EXPECT_TRUE(timer.IsInvoking("Ping"));
    // Cancels both waiting Ping calls of this timer at once. Its Pong and the other timer's Ping
    // stay scheduled.
    timer.CancelInvoke("Ping");
    EXPECT_FALSE(timer.IsInvoking("Ping"));
    platform.runFor(0.2f);
    EXPECT_EQ(timer.pings, 0);
    EXPECT_EQ(timer.pongs, 1);
    EXPECT_EQ(other.pings, 1);

    timer.Invoke("Ping", 0.1f);
    timer.Invoke("Ping", 0.1f);
    timer.setEnabled(false);  // delayed calls fire on a disabled behaviour
    platform.runFor(0.2f);
    // Two calls with the same name and time are not merged, so both are counted.
    EXPECT_EQ(timer.pings, 2);
}

TEST_F(RoutineTest, DelayedCallTimingAndNegativeDelay) {
    platform.runFrames(1);
    timer.Invoke("Ping", 0.2f);   // t = 1/60: due at 13/60
    timer.Invoke("Pong", -3.0f);  // counts as 0: the next frame
    platform.runFrames(1);
    EXPECT_EQ(timer.pongs, 1);
    platform.runFrames(20);
    // Pong fires at frame 2 but writes nothing to the journal, so only Ping's line is there.
    EXPECT_EQ(journal().lines, (std::vector<std::string>{"Ping@13"}));
}

TEST_F(RoutineTest, AnUnknownMethodNameFailsLoudly) {
    // The name is checked when the call is scheduled, so a typo fails here and not a second later.
    EXPECT_THROW(timer.Invoke("Pnig", 1.0f), engine::ProgrammingError);
    // A table refuses the same name twice. The extra parentheses keep the commas inside the braces
    // from splitting the macro's arguments.
    EXPECT_THROW((engine::MethodTable::of<Timer>({{"A", &Timer::Ping}, {"A", &Timer::Pong}})),
                 engine::ProgrammingError);
}

TEST_F(RoutineTest, MessagesReachEveryReceiverAndANameNobodyAnswersFailsLoudly) {
    // Both timers sit on one object, and a message sent through the first reaches the second as
    // well as the sender.
    auto& second = timer.gameObject().AddComponent<Timer>();
    timer.SendMessage("Pong");
    EXPECT_EQ(timer.pongs, 1);
    EXPECT_EQ(second.pongs, 1);
    EXPECT_THROW(timer.SendMessage("Pnog"), engine::ProgrammingError);  // a typo is never silent
    EXPECT_THROW(engine::SendMessage(world().createObject("empty"), "Pong"), engine::ProgrammingError);
    timer.gameObject().SetActive(false);
    timer.SendMessage("Pong");  // the receivers exist but sleep: nothing is called
    // The name is checked even though the object is inactive and nothing would be called.
    EXPECT_THROW(timer.SendMessage("Pnog"), engine::ProgrammingError);
    EXPECT_EQ(timer.pongs, 1);
}

TEST_F(RoutineTest, TimeScaleSlowsGameTimeButNotUnscaledTime) {
    engine::Time::setTimeScale(0.5f);
    platform.runFrames(60);
    // 60 frames are one second of unscaled time, and at scale 0.5 game time moves on by half of
    // that.
    EXPECT_NEAR(engine.clock().time, 0.5, 1e-6);
    EXPECT_NEAR(engine.clock().unscaledTime, 1.0, 1e-6);
    // Put back to 1 so that the slower time does not carry over beyond this test.
    engine::Time::setTimeScale(1);
}

}  // namespace
