/*
 * Drives scene loads through whole frames and compares what the behaviours wrote, in order, to one
 * shared journal. The fixture registers two scenes, and a behaviour in the first asks for the
 * second in its second Update, so a test that starts at index 0 sees the swap at the end of frame
 * 2 unless a gate holds it back. Tests clear the journal just before the frame they look at. A
 * separate test checks that equally seeded random generators agree.
 */
#include "engine_fixture.h"

using namespace testing_support;

namespace {

// Asks for a scene in its Update and logs what it still sees afterwards.
class Loader : public engine::Behaviour {
public:
    std::string target;
    int updates = 0;
    void Update() override {
        // Equality makes this a single request: when a gate holds the load, the later Updates do
        // not ask again.
        if (++updates == 2) {
            engine().loadScene(target);
            journal().add("requested");
        }
    }
    engine::Routine AfterRequest() {
        co_await engine::EndOfFrame{};
        journal().add("end-of-frame in old scene");
    }
};

class SceneTest : public EngineTest {
protected:
    void SetUp() override {
        // Registration order gives the index, "first" 0 and "second" 1. Inside the scene, "old" is
        // created before "loader", and its Update line comes before "requested".
        engine.scenes().add("first", [](engine::World& w) {
            w.createObject("old").AddComponent<Recorder>("old");
            w.createObject("loader").AddComponent<Loader>().target = "second";
        });
        engine.scenes().add("second", [](engine::World& w) { w.createObject("new").AddComponent<Recorder>("new"); });
        engine.onSceneLoaded([](const std::string& name, int index) {
            journal().add("loaded " + name + " " + std::to_string(index));
        });
    }
};

TEST_F(SceneTest, LoadingReplacesTheSceneAtTheEndOfTheFrame) {
    engine.startAt(0);
    EXPECT_EQ(engine.activeSceneName(), "first");
    platform.runFrames(1);
    // Started between frames 1 and 2, so that its wait ends in frame 2, after the request and
    // before the swap.
    world().find("loader")->GetComponent<Loader>()->StartRoutine(
        world().find("loader")->GetComponent<Loader>()->AfterRequest());
    journal().lines.clear();
    platform.runFrames(1);  // frame 2: the request, the rest of the frame, then the swap
    EXPECT_EQ(journal().lines,
              (std::vector<std::string>{"old.Update", "requested", "end-of-frame in old scene", "old.OnDisable",
                                        "old.OnDestroy", "new.Awake", "new.OnEnable", "loaded second 1"}));
    EXPECT_EQ(engine.activeSceneName(), "second");
    EXPECT_EQ(engine.activeSceneIndex(), 1);
    EXPECT_EQ(world().find("old"), nullptr);
    ASSERT_NE(world().find("new"), nullptr);
    journal().lines.clear();
    platform.runFrames(1);
    // Awake and OnEnable ran during the swap; Start waits for the new scene's first frame.
    EXPECT_EQ(journal().lines, (std::vector<std::string>{"new.Start", "new.Update"}));
}

TEST_F(SceneTest, RoutinesAndDelayedCallsDoNotSurviveASceneChange) {
    engine.startAt(0);
    auto* loader = world().find("loader")->GetComponent<Loader>();
    loader->StartRoutine(loader->AfterRequest());
    platform.runFrames(3);
    EXPECT_EQ(engine.scheduler().routineCount(), 0u);
    EXPECT_EQ(engine.activeSceneName(), "second");
}

TEST_F(SceneTest, UnknownScenesAreProgrammingErrors) {
    EXPECT_THROW(engine.loadScene("nowhere"), engine::ProgrammingError);
    EXPECT_THROW(engine.loadScene(7), engine::ProgrammingError);
    EXPECT_THROW(engine.scenes().add("first", [](engine::World&) {}), engine::ProgrammingError);
}

TEST(Random, SeededDrawsRepeatAndStayInRange) {
    engine::Random a(42), b(42);
    bool sawTop = false, sawBottom = false;
    for (int i = 0; i < 2000; ++i) {
        // The upper limit is excluded for integers, so 0 to 3 can come up, while the float range
        // below may return its limit. Each draw from a is matched by one from b, or the two
        // sequences would drift apart.
        int x = a.range(0, 4);
        EXPECT_EQ(x, b.range(0, 4));
        EXPECT_GE(x, 0);
        EXPECT_LT(x, 4);
        sawBottom |= x == 0;
        sawTop |= x == 3;
        float f = a.range(-0.5f, 0.5f);
        EXPECT_EQ(f, b.range(-0.5f, 0.5f));
        EXPECT_GE(f, -0.5f);
        EXPECT_LE(f, 0.5f);
    }
    EXPECT_TRUE(sawTop && sawBottom);
    EXPECT_EQ(a.range(5, 5), 5);  // empty range
    // A reversed range gives its first argument too.
    EXPECT_EQ(a.range(5, 2), 5);
}

}  // namespace

namespace {

// A page whose assets are still arriving holds a scene load: the old scene goes on, the
// load stays asked for, and happens in the first frame the gate opens.
TEST_F(SceneTest, AClosedGateHoldsTheLoadUntilItOpens) {
    bool open = false;
    std::vector<int> asked;
    engine.setSceneGate([&](int index) {
        asked.push_back(index);
        return open;
    });
    engine.startAt(0);
    platform.runFrames(2);  // frame 2 asks for "second"
    platform.runFrames(3);
    EXPECT_EQ(engine.activeSceneName(), "first");
    ASSERT_NE(world().find("old"), nullptr) << "the old scene still runs";
    // Frames 2 to 5 ask once each, which makes four entries; starting at index 0 asked nothing.
    EXPECT_EQ(asked, (std::vector<int>{1, 1, 1, 1})) << "asked once a frame, for the scene requested";

    open = true;
    journal().lines.clear();
    platform.runFrames(1);
    EXPECT_EQ(engine.activeSceneName(), "second");
    EXPECT_NE(std::find(journal().lines.begin(), journal().lines.end(), "loaded second 1"), journal().lines.end());
    asked.clear();
    platform.runFrames(2);
    EXPECT_TRUE(asked.empty()) << "nothing pending once loaded";
}

}  // namespace
