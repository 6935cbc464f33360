/*
 * Drives objects through waking, starting, updating, cloning and destruction in a headless engine,
 * and compares the hooks they log with the expected order. Calls such as AddComponent, SetActive,
 * clone and destroy act on the journal at once, while Start, Update and OnDestroy need
 * platform.runFrames(). Many tests therefore clear the journal after their setup, so that only the
 * step under test is compared. The later tests also cover handles, lookup, transforms and the
 * reuse of slots.
 */
#include "engine_fixture.h"

using namespace testing_support;
using engine::GameObject;

namespace {

// Holds a handle to its own object's Recorder and to an object outside the template.
class Wired : public engine::Behaviour {
public:
    engine::Handle<Recorder> own;
    engine::ObjectHandle child;
    engine::ObjectHandle outside;
    // Passes every handle through the map. One that points inside the template comes back pointing
    // at the copy's counterpart, and one that points outside comes back unchanged. A handle left
    // out here would still refer to the template.
    void remapReferences(const engine::CloneMap& map) override {
        own = map.map(own);
        child = map.map(child);
        outside = map.map(outside);
    }
};

class Spawner : public engine::Behaviour {
public:
    // The two journal lines bracket the nested AddComponent, so the test can see that the new
    // object's Awake and OnEnable run inside that call and not after this Awake returns.
    void Awake() override {
        journal().add("spawner.Awake");
        auto& made = world().createObject("made");
        made.AddComponent<Recorder>("made");
        journal().add("spawner.after-add");
    }
};

TEST_F(EngineTest, SceneLoadAwakesAndEnablesEverythingBeforeAnyStartAndStartsBeforeUpdate) {
    // During a scene build, waking waits until the builder has returned. "off" receives its
    // Recorder while still active, yet logs nothing, because it is inactive by the time the scene
    // wakes.
    engine.scenes().add("one", [](engine::World& w) {
        w.createObject("a").AddComponent<Recorder>("a");
        w.createObject("b").AddComponent<Recorder>("b");
        auto& off = w.createObject("off");
        off.AddComponent<Recorder>("off");
        off.SetActive(false);
    });
    engine.startAt(0);
    EXPECT_EQ(journal().lines, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    EXPECT_TRUE(world().startsPending()) << "a loaded scene waits for its Starts";
    platform.runFrames(1);
    EXPECT_EQ(journal().lines, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable",
                                                         "a.Start", "b.Start", "a.Update", "b.Update"}));
    EXPECT_FALSE(world().startsPending());
    // An inactive object wakes when it is first activated, and starts the next frame.
    journal().lines.clear();
    // Index 2 is "off", the third object the builder made.
    world().objects()[2]->SetActive(true);
    EXPECT_EQ(journal().lines, (std::vector<std::string>{"off.Awake", "off.OnEnable"}));
    EXPECT_TRUE(world().startsPending());
    platform.runFrames(1);
    // Awake and OnEnable hold places 0 and 1, so place 2 puts its Start ahead of the frame's
    // updates.
    EXPECT_EQ(journal().indexOf("off.Start"), 2);  // the next frame starts it before any Update
    EXPECT_FALSE(world().startsPending());

    // A component enabled for the first time after its object woke starts the next frame too.
    auto& late = world().createObject("late").AddComponent<Recorder>("late");
    // Disabled before its first frame, the component has not started, but it does not count as
    // pending either. Enabling it makes its Start due again.
    late.setEnabled(false);
    platform.runFrames(1);
    EXPECT_FALSE(world().startsPending());
    late.setEnabled(true);
    EXPECT_TRUE(world().startsPending());
    platform.runFrames(1);
    EXPECT_FALSE(world().startsPending());
    EXPECT_GE(journal().indexOf("late.Start"), 0);
}

TEST_F(EngineTest, ObjectsMadeAtRunTimeWakeAtOnceAndStartNextFrame) {
    auto& host = world().createObject("host");
    // Outside a scene build, AddComponent on an active object runs Awake before it returns.
    host.AddComponent<Spawner>();
    EXPECT_EQ(journal().lines,
              (std::vector<std::string>{"spawner.Awake", "made.Awake", "made.OnEnable", "spawner.after-add"}));
    journal().lines.clear();
    platform.runFrames(1);
    EXPECT_EQ(journal().lines, (std::vector<std::string>{"made.Start", "made.Update"}));
}

TEST_F(EngineTest, DisablingABehaviourStopsItsUpdateAndNotifies) {
    auto& o = world().createObject("o");
    auto& r = o.AddComponent<Recorder>("r");
    platform.runFrames(1);
    journal().lines.clear();
    // The Start and first Update were cleared away above. Two disabled frames must add nothing,
    // and the journal is read before another frame runs, so just the two notifications remain.
    r.setEnabled(false);
    platform.runFrames(2);
    r.setEnabled(true);
    EXPECT_EQ(journal().lines, (std::vector<std::string>{"r.OnDisable", "r.OnEnable"}));
}

TEST_F(EngineTest, DeactivatingAParentDisablesTheWholeSubtreeOnce) {
    auto& parent = world().createObject("p");
    auto& child = world().createObject("c", &parent);
    child.AddComponent<Recorder>("c");
    auto& offChild = world().createObject("off", &parent);
    offChild.AddComponent<Recorder>("off");
    // This child is switched off by its own flag, so the parent's changes must neither disable it
    // a second time nor bring it back.
    offChild.SetActive(false);
    journal().lines.clear();
    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    // The child's own flag is untouched by the parent. That is how reactivating the parent knows
    // which children to enable again.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_EQ(journal().lines, (std::vector<std::string>{"c.OnDisable"}));
    parent.SetActive(true);
    EXPECT_FALSE(offChild.activeInHierarchy());
    EXPECT_EQ(journal().lines.back(), "c.OnEnable");
}

TEST_F(EngineTest, CloneWakesTheCopyInsideTheCallAndRemapsSelfReferences) {
    auto& outside = world().createObject("outside");
    auto& templ = world().createObject("Dot");
    templ.setPosition({1, 2, 3});
    auto& rec = templ.AddComponent<Recorder>("dot");
    auto& part = world().createObject("part", &templ);
    auto& wired = templ.AddComponent<Wired>();
    // One handle to a component on the template itself, one to its child and one to an unrelated
    // object: the first two must be remapped, the third must not.
    wired.own = rec.handleAs<Recorder>();
    wired.child = part.handle();
    wired.outside = outside.handle();
    templ.SetActive(false);  // templates wait inactive, as in a scene
    journal().lines.clear();

    auto& copy = world().clone(templ, {5, 6, 10}, engine::Quat::euler(0, 0, 90));
    EXPECT_TRUE(journal().lines.empty());  // an inactive template makes an inactive copy
    // The copy has a life of its own: it gets a first Awake here, although the template's Recorder
    // had already woken before it was switched off.
    copy.SetActive(true);
    EXPECT_EQ(journal().lines, (std::vector<std::string>{"dot.Awake", "dot.OnEnable"}));
    EXPECT_EQ(copy.name(), "Dot(Clone)");
    EXPECT_EQ(copy.position(), (engine::Vec3{5, 6, 10}));
    EXPECT_NEAR(copy.eulerAngles().z, 90, 1e-3);

    auto* copyWired = copy.GetComponent<Wired>();
    ASSERT_NE(copyWired, nullptr);
    EXPECT_EQ(copyWired->own.get(), copy.GetComponent<Recorder>());
    EXPECT_NE(copyWired->own.get(), &rec);
    ASSERT_EQ(copy.children().size(), 1u);
    EXPECT_EQ(copyWired->child.get(), copy.children()[0]);
    EXPECT_EQ(copyWired->outside.get(), &outside);
    EXPECT_EQ(wired.own.get(), &rec);  // the template is untouched

    journal().lines.clear();
    // This time the source is active, so the new copy wakes before clone() returns.
    auto& active = world().clone(copy);
    EXPECT_EQ(journal().lines, (std::vector<std::string>{"dot.Awake", "dot.OnEnable"}));
    platform.runFrames(1);
    // Two lines came from the clone call. The frame then adds a Start and an Update for each of
    // the two active copies, 2 + 2 + 2 = 6, and the inactive template adds none.
    EXPECT_EQ(journal().lines.size(), 6u);  // both copies: Start, then Update
    EXPECT_EQ(active.name(), "Dot(Clone)(Clone)");
}

TEST_F(EngineTest, DestroyIsDeferredToTheEndOfTheFrameAndTakesTheChildren) {
    auto& parent = world().createObject("p");
    parent.AddComponent<Recorder>("p");
    auto& child = world().createObject("c", &parent);
    child.AddComponent<Recorder>("c");
    engine::ObjectHandle parentHandle = parent.handle(), childHandle = child.handle();
    platform.runFrames(1);
    journal().lines.clear();

    // Disabling happens inside the call, parent before child, but the memory stays valid until the
    // frame ends. Code still holding a reference in that frame can go on using it.
    world().destroy(parent);
    EXPECT_EQ(journal().lines, (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
    EXPECT_TRUE(parentHandle);  // still there until the frame ends
    EXPECT_TRUE(parent.destroyRequested());
    platform.runFrames(1);
    EXPECT_FALSE(parentHandle);
    EXPECT_FALSE(childHandle);
    // Already disabled, the object gets no Update in the frame that removes it.
    EXPECT_FALSE(journal().has("p.Update"));
    EXPECT_TRUE(journal().has("c.OnDestroy"));
    EXPECT_TRUE(journal().has("p.OnDestroy"));
    EXPECT_EQ(world().objectCount(), 0u);
}

TEST_F(EngineTest, DelayedDestroyHappensInTheFirstFrameItIsDue) {
    auto& o = world().createObject("o");
    engine::ObjectHandle h = o.handle();
    world().destroy(o, 0.5f);
    // Stops at the first frame in which the handle no longer resolves, or gives up after 2
    // seconds.
    platform.runUntil([&] { return !h; }, 2.0f);
    // The two checks form a window: at most about one 1/60 s frame late, and never early beyond
    // float rounding.
    EXPECT_NEAR(now(), 0.5, 1.0 / 60 + 1e-6);
    EXPECT_GE(now() + 1e-5, 0.5);
}

TEST_F(EngineTest, StaleHandlesNeverReachANewOccupantOfTheSlot) {
    auto& first = world().createObject("first");
    auto& rec = first.AddComponent<Recorder>();
    engine::ObjectHandle oldObject = first.handle();
    engine::Handle<Recorder> oldComponent = rec.handleAs<Recorder>();
    world().destroy(first);
    platform.runFrames(1);
    auto& second = world().createObject("second");  // reuses the freed slots
    second.AddComponent<Recorder>();
    // Proves that the slot really was reused. Without this, the null results below would not show
    // that a handle tells an old occupant from a new one at the same index.
    EXPECT_EQ(second.handle().id().index, oldObject.id().index);
    EXPECT_EQ(oldObject.get(), nullptr);
    EXPECT_EQ(oldComponent.get(), nullptr);
}

TEST_F(EngineTest, FindsObjectsByNamePathTagAndComponentsInChildren) {
    auto& root = world().createObject("Canvas");
    auto& panel = world().createObject("Panel", &root);
    auto& label = world().createObject("Label", &panel);
    label.AddComponent<Recorder>("label");
    auto& cam = world().createObject("Main Camera");
    cam.setTag("MainCamera");
    EXPECT_EQ(world().find("Label"), &label);
    EXPECT_EQ(world().find("Canvas/Panel/Label"), &label);
    EXPECT_EQ(world().find("Panel/Label"), nullptr);  // a path starts at a root
    EXPECT_EQ(world().mainCamera(), &cam);
    EXPECT_NE(root.GetComponentInChildren<Recorder>(), nullptr);
    panel.SetActive(false);
    // Lookup by name passes over inactive objects, and so does the component search unless its
    // argument is true.
    EXPECT_EQ(world().find("Label"), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(root.GetComponentInChildren<Recorder>(true), nullptr);
    EXPECT_EQ(label.path(), "Canvas/Panel/Label");
}

TEST_F(EngineTest, WorldTransformComposesParentsAndSetParentCanKeepTheWorldPlace) {
    auto& parent = world().createObject("p");
    parent.setPosition({2, 0, 0});
    parent.setLocalEulerAngles({0, 0, 90});
    parent.setLocalScale({2, 2, 1});
    auto& child = world().createObject("c", &parent);
    child.setLocalPosition({1, 0, 0});
    // Scale, then rotate, then move: (1, 0) doubles to (2, 0), turns 90 degrees to (0, 2), and the
    // parent's place makes it (2, 2).
    engine::Vec3 p = child.position();
    EXPECT_NEAR(p.x, 2, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    // Sets a world position, so the parent's transform has to be undone: the local position
    // becomes (0, 1), which maps back to the origin.
    child.setPosition({0, 0, 0});
    EXPECT_NEAR(child.position().x, 0, 1e-5);
    EXPECT_NEAR(child.position().y, 0, 1e-5);

    auto& loose = world().createObject("loose");
    loose.setPosition({3, 3, 0});
    // With true, the local values are recomputed to keep the world place. Under a parent scaled by
    // 2, the local scale must become 0.5 for the world scale to stay 1.
    loose.setParent(&parent, true);
    EXPECT_NEAR(loose.position().x, 3, 1e-5);
    EXPECT_NEAR(loose.position().y, 3, 1e-5);
    EXPECT_NEAR(loose.lossyScale().x, 1, 1e-5);
    // "loose" is already a child of "p", so this would close a loop in the hierarchy.
    EXPECT_THROW(parent.setParent(&loose), engine::ProgrammingError);
}

}  // namespace

namespace {
TEST_F(EngineTest, CloneAndDestroyChurnReusesSlotsInsteadOfGrowing) {
    auto& templ = world().createObject("t");
    templ.AddComponent<Recorder>("t");
    world().createObject("child", &templ).AddComponent<Recorder>("c");
    templ.SetActive(false);
    auto cycle = [&] {
        world().destroy(world().clone(templ));
        platform.runFrames(1);
    };
    // The first cycle may grow the storage to hold a copy beside the template, so capacity is
    // measured after it. The 500 that follow must fit in the same slots.
    cycle();
    const std::size_t slots = world().slotCapacity();
    for (int i = 0; i < 500; ++i) cycle();
    EXPECT_EQ(world().slotCapacity(), slots);
    // The template and its child are all that is left.
    EXPECT_EQ(world().objectCount(), 2u);
}
}  // namespace

namespace {
TEST_F(EngineTest, ADestroyedComponentLeavesAtTheEndOfTheFrameAndIsNotFoundMeanwhile) {
    auto& o = world().createObject("letter");
    auto& old = o.AddComponent<Recorder>("old");
    platform.runFrames(1);
    engine::Handle<Recorder> oldHandle = old.handleAs<Recorder>();
    journal().lines.clear();
    world().destroy(old);
    auto& fresh = o.AddComponent<Recorder>("new");
    // Lookup skips a component that is waiting to be destroyed, so the replacement is found
    // although both are still attached.
    EXPECT_EQ(o.GetComponent<Recorder>(), &fresh);
    EXPECT_TRUE(oldHandle);
    platform.runFrames(1);
    EXPECT_FALSE(oldHandle);
    EXPECT_EQ(o.components().size(), 1u);
    // The new component starts and updates within the frame, and the old one is destroyed after
    // that, with no further Update.
    EXPECT_EQ(journal().lines, (std::vector<std::string>{"old.OnDisable", "new.Awake", "new.OnEnable", "new.Start",
                                                         "new.Update", "old.OnDestroy"}));
}
}  // namespace
