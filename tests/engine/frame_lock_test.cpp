// The frame lock: what would free running routines or objects under their feet fails
// loudly when called during a frame (each of these was a heap-use-after-free), and the
// engine is whole again afterwards; the scheduler's depth comes back down when a
// failure passes through a routine.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine_fixture.h"

using namespace testing_support;

namespace {

// Writes to the journal when its routine's frame is destroyed.
struct Goodbye {
    std::string line;
    ~Goodbye() { journal().add(line); }
};

class Doer : public engine::Behaviour {
public:
    std::function<void()> inUpdate;
    void Update() override {
        if (!inUpdate) return;
        auto f = std::move(inUpdate);
        inUpdate = nullptr;
        f();
    }
    // Runs `f` after its first wait, from inside the routine.
    engine::Routine Then(std::function<void()> f) {
        Goodbye bye{"frame freed"};
        co_await engine::NextFrame{};
        f();
        journal().add("routine goes on");
        co_await engine::NextFrame{};
    }
    engine::Routine Waits() {
        Goodbye bye{"waiter freed"};
        co_await engine::WaitSeconds{10};
    }
};

class FrameLockTest : public EngineTest {
protected:
    FrameLockTest() {
        engine.scenes().add("s", [](engine::World& w) { w.createObject("doer").AddComponent<Doer>(); });
        engine.startAt(0);
        platform.runFrames(1);
    }
    Doer& doer() {
        engine::GameObject* o = world().find("doer");
        Doer* d = o ? o->GetComponent<Doer>() : nullptr;
        if (!d) throw std::runtime_error("no doer");
        return *d;
    }
};

TEST_F(FrameLockTest, FreeingEverythingFromInsideARoutineOrAnUpdateFailsAndTheEngineCarriesOn) {
    struct Case { const char* what; std::function<void(engine::Engine&)> call; };
    const Case cases[] = {
        {"Engine::startAt", [](engine::Engine& e) { e.startAt(0); }},
        {"World::destroyAll", [](engine::Engine& e) { e.world().destroyAll(); }},
        {"Scheduler::clear", [](engine::Engine& e) { e.scheduler().clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        journal().lines.clear();
        engine::Engine& e = engine;
        doer().StartRoutine(doer().Then([&e, &c] { c.call(e); }));
        EXPECT_THROW(platform.runFrames(1), engine::ProgrammingError);  // from inside the routine
        doer().inUpdate = [&e, &c] { c.call(e); };
        EXPECT_THROW(platform.runFrames(1), engine::ProgrammingError);  // from an Update
        EXPECT_FALSE(engine.midFrame());
        // Between frames the same calls work, and the scene runs on.
        doer().StartRoutine(doer().Waits());
        engine.startAt(0);
        EXPECT_TRUE(journal().has("frame freed"));
        EXPECT_TRUE(journal().has("waiter freed"));
        EXPECT_EQ(engine.scheduler().routineCount(), 0u);
        platform.runFrames(2);
        EXPECT_NE(world().find("doer"), nullptr);
    }
}

TEST_F(FrameLockTest, ASceneBuildCannotStartAnotherSceneOrFreeTheWorld) {
    engine.scenes().add("bad", [](engine::World& w) { w.engine()->startAt(0); });
    engine.scenes().add("worse", [](engine::World& w) { w.destroyAll(); });
    EXPECT_THROW(engine.startAt(1), engine::ProgrammingError);
    EXPECT_THROW(engine.startAt(2), engine::ProgrammingError);
    EXPECT_FALSE(engine.midFrame());
    engine.startAt(0);
    platform.runFrames(1);
    EXPECT_NE(world().find("doer"), nullptr);
}

// A failure inside a routine passes out of the frame as an exception (tests see it);
// the depth guard lets stopped routines be freed at once afterwards, as before it.
TEST_F(FrameLockTest, TheSchedulerDepthIsRestoredWhenAFailurePassesThroughARoutine) {
    doer().StartRoutine(doer().Then([] { engine::fail("a wrong name"); }));
    const engine::RoutineId waiter = doer().StartRoutine(doer().Waits());
    EXPECT_THROW(platform.runFrames(1), engine::ProgrammingError);
    EXPECT_TRUE(journal().has("frame freed")) << "the failed routine is gone";
    EXPECT_FALSE(journal().has("waiter freed"));
    doer().StopRoutine(waiter);
    EXPECT_TRUE(journal().has("waiter freed")) << "freed at once: no pass is running";
    EXPECT_NO_THROW(engine.scheduler().clear());
}

}  // namespace
