// Typed notifications: order, owners that end their connections, RAII connections,
// and connecting or disconnecting while a signal emits.
#include "engine/core/signal.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"

using namespace testing_support;

namespace {

engine::Signal<int> g_changed;  // a static notifier, as the game declares them

class Listener : public engine::Behaviour {
public:
    explicit Listener(std::string name = "l") : label(std::move(name)) {}
    std::string label;
    void OnEnable() override { g_changed.connect(*this, &Listener::Changed); }
    void Changed(int value) { journal().add(label + "." + std::to_string(value)); }
};

class SignalTest : public EngineTest {
protected:
    ~SignalTest() override { g_changed.disconnectAll(); }
    Listener& listener(const std::string& name) {
        return world().createObject(name).AddComponent<Listener>(name);
    }
};

TEST_F(SignalTest, CallsListenersInConnectionOrderWithTheirArguments) {
    listener("a");
    listener("b");
    g_changed.emit(3);
    EXPECT_EQ(journal().lines, (std::vector<std::string>{"a.3", "b.3"}));
    EXPECT_EQ(g_changed.listenerCount(), 2u);
}

// Each way an owner stops being active and enabled ends its connection; enabling it
// again connects once more through OnEnable, never twice.
TEST_F(SignalTest, AnOwnersConnectionEndsWhenItIsDisabledDeactivatedOrDestroyed) {
    struct Case { const char* what; void (*end)(engine::World&, Listener&); };
    const Case cases[] = {
        {"component disabled", [](engine::World&, Listener& l) { l.setEnabled(false); }},
        {"object deactivated", [](engine::World&, Listener& l) { l.gameObject().SetActive(false); }},
        {"parent deactivated", [](engine::World&, Listener& l) { l.gameObject().parent()->SetActive(false); }},
        {"object destroyed", [](engine::World& w, Listener& l) { w.destroy(l.gameObject()); }},
        {"component destroyed", [](engine::World& w, Listener& l) { w.destroy(l); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        journal().lines.clear();
        auto& parent = world().createObject("parent");
        auto& l = world().createObject("child", &parent).AddComponent<Listener>("x");
        engine::Connection kept = g_changed.connect([](int) { journal().add("free"); });
        c.end(world(), l);
        g_changed.emit(1);  // before the destruction is carried out at the end of the frame
        engine.frame(1.0f / 60);
        g_changed.emit(2);
        EXPECT_EQ(journal().lines, (std::vector<std::string>{"free", "free"}));
        kept.disconnect();
        EXPECT_EQ(g_changed.listenerCount(), 0u);
        world().destroyAll();
    }
}

TEST_F(SignalTest, ReEnablingConnectsAgainExactlyOnce) {
    Listener& l = listener("a");
    l.setEnabled(false);
    l.setEnabled(true);
    l.gameObject().SetActive(false);
    l.gameObject().SetActive(true);
    g_changed.emit(5);
    EXPECT_EQ(journal().lines, (std::vector<std::string>{"a.5"}));
}

TEST_F(SignalTest, AClonedListenerHasOnlyTheConnectionsItMakesItself) {
    Listener& original = listener("a");
    world().clone(original.gameObject());
    g_changed.emit(1);
    EXPECT_EQ(journal().lines, (std::vector<std::string>{"a.1", "a.1"}));  // the clone connected in OnEnable
    original.setEnabled(false);
    journal().lines.clear();
    g_changed.emit(2);
    EXPECT_EQ(journal().lines, (std::vector<std::string>{"a.2"}));
}

// A static signal that is seldom emitted (a scene that connects on every visit) does not
// pile up the listeners cut off since: the next connection sweeps them, freeing what
// they hold.
TEST_F(SignalTest, ListenersCutOffAreFreedByTheNextConnectionWithoutAnEmission) {
    engine::Signal<> s;
    auto token = std::make_shared<int>(0);
    for (int visit = 0; visit < 3; ++visit) {
        Listener& l = listener("visit" + std::to_string(visit));
        s.connect(l, std::function<void()>([token] {}));
        world().destroy(l.gameObject());
    }
    engine.frame(1.0f / 60);
    engine::ScopedConnection next = s.connect([] {});
    EXPECT_EQ(token.use_count(), 1) << "the cut-off listeners still hold what they captured";
    EXPECT_EQ(s.listenerCount(), 1u);
}

TEST_F(SignalTest, ConnectingAnInactiveOwnerFails) {
    Listener& l = listener("a");
    l.setEnabled(false);
    EXPECT_THROW(g_changed.connect(l, &Listener::Changed), engine::ProgrammingError);
    EXPECT_THROW(g_changed.connect(std::function<void(int)>{}), engine::ProgrammingError);
}

TEST_F(SignalTest, ScopedConnectionDisconnectsAtScopeEndAndIsNotShared) {
    {
        engine::ScopedConnection scoped = g_changed.connect([](int v) { journal().add("s" + std::to_string(v)); });
        engine::ScopedConnection copy = scoped;  // a copy starts unconnected
        EXPECT_FALSE(copy.connected());
        g_changed.emit(1);
        engine::ScopedConnection moved = std::move(scoped);
        EXPECT_TRUE(moved.connected());
        g_changed.emit(2);
    }
    g_changed.emit(3);
    EXPECT_EQ(journal().lines, (std::vector<std::string>{"s1", "s2"}));
    EXPECT_EQ(g_changed.listenerCount(), 0u);
}

TEST_F(SignalTest, ConnectionsOutliveTheirSignalHarmlessly) {
    engine::Connection c;
    {
        engine::Signal<> local;
        c = local.connect([] {});
        EXPECT_TRUE(c.connected());
    }
    EXPECT_FALSE(c.connected());
    c.disconnect();
}

// A listener may disconnect itself or another, connect new listeners or emit again.
TEST_F(SignalTest, ChangesDuringAnEmissionTakeEffectSafely) {
    engine::Signal<> s;
    engine::Connection first, second, third;
    int depth = 0;
    first = s.connect([&] {
        journal().add("first");
        first.disconnect();
        second.disconnect();
        s.connect([] { journal().add("late"); });
        if (depth++ == 0) s.emit();  // nested: first and second are gone already
    });
    second = s.connect([] { journal().add("second"); });
    third = s.connect([] { journal().add("third"); });
    s.emit();
    EXPECT_EQ(journal().lines, (std::vector<std::string>{"first", "third", "late", "third"}));
    journal().lines.clear();
    s.emit();
    EXPECT_EQ(journal().lines, (std::vector<std::string>{"third", "late"}));  // "late" was connected once
}

// A listener destroying its own object during the emission is not called afterwards
// and the object's removal at the end of the frame is clean.
TEST_F(SignalTest, AListenerThatDestroysAnotherOwnerStopsItBeingCalled) {
    Listener& a = listener("a");
    Listener& b = listener("b");
    engine::ObjectHandle bObject = b.gameObject().handle();
    engine::Signal<int> s;
    s.connect(a, std::function<void(int)>([this, bObject](int) {
        journal().add("a");
        if (auto* o = bObject.get()) world().destroy(*o);
    }));
    s.connect(b, &Listener::Changed);
    s.emit(1);
    engine.frame(1.0f / 60);
    s.emit(2);
    EXPECT_EQ(journal().lines, (std::vector<std::string>{"a", "a"}));
}

}  // namespace
