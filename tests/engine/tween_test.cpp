#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/world.h"
#include "engine_fixture.h"

using namespace testing_support;
using engine::Ease;
using engine::GameObject;
using engine::LoopType;
using engine::Quat;
using engine::Vec3;
namespace tween = engine::tween;

namespace {

// Answers "A", "B" and "C" by writing "<name>@<frame>" and remembering where its object was.
class Receiver : public engine::Behaviour {
public:
    Vec3 seenAt;
    void A() { note("A"); }
    void B() { note("B"); }
    void C() { note("C"); }
    const engine::MethodTable& methods() const override {
        static const auto table =
            engine::MethodTable::of<Receiver>({{"A", &Receiver::A}, {"B", &Receiver::B}, {"C", &Receiver::C}});
        return table;
    }

private:
    void note(const std::string& name) {
        seenAt = gameObject().position();
        journal().add(name + "@" + std::to_string(engine::Time::frameCount()));
    }
};

// The card of the memory game: each flip half chains the next from its completion.
class Card : public engine::Behaviour {
public:
    void OnAnimComplete() { next({0, -180, 0}, ""); }
    void Close() { engine::tween::rotateTo(gameObject(), {0, 90, 0}, {.time = 0.2f, .onComplete = "OnRestAnimationComplete"}); }
    void OnRestAnimationComplete() { next({0, 0, 0}, ""); }
    const engine::MethodTable& methods() const override {
        static const auto table = engine::MethodTable::of<Card>(
            {{"OnAnimComplete", &Card::OnAnimComplete}, {"OnRestAnimationComplete", &Card::OnRestAnimationComplete}});
        return table;
    }
    void open() { next({0, -90, 0}, "OnAnimComplete"); }

private:
    void next(Vec3 to, std::string then) { engine::tween::rotateTo(gameObject(), to, {.time = 0.2f, .onComplete = std::move(then)}); }
};

// Runs `once` in its next Update: a request made inside a frame, as game code makes them.
class Requester : public engine::Behaviour {
public:
    std::function<void()> once;
    void Update() override {
        if (!once) return;
        auto f = std::move(once);
        once = nullptr;
        f();
    }
};

// A second engine for table rows that each need a fresh clock.
struct Rig {
    engine::Engine engine;
    engine::HeadlessPlatform platform{engine};
    engine::TweenSystem tweens{engine};
    GameObject& object = engine.world().createObject("obj");
    Receiver& receiver = object.AddComponent<Receiver>();
};

class TweenTest : public EngineTest {
protected:
    engine::TweenSystem tweens{engine};

    GameObject& make(Vec3 position = {}) {
        GameObject& o = world().createObject("obj");
        o.setPosition(position);
        return o;
    }
    // Runs frames until the object has no tweens, recording `read` after each frame.
    template <class T>
    std::vector<T> record(const GameObject& o, const std::function<T()>& read, int maxFrames = 600) {
        std::vector<T> out;
        for (int i = 0; i < maxFrames && tween::isTweening(o); ++i) {
            platform.runFrames(1);
            out.push_back(read());
        }
        return out;
    }
};

// Degrees between two rotations, precise near zero (unlike an arc cosine of the dot product).
double degreesBetween(Quat a, Quat b) {
    const Quat d = a.inverse() * b;
    const double s = std::sqrt(double{d.x} * d.x + double{d.y} * d.y + double{d.z} * d.z);
    return 2 * std::asin(std::min(s, 1.0)) * 180 / 3.14159265358979;
}

// The signed change from a to b, in (-180, 180].
float angleStep(float a, float b) { return std::remainder(b - a, 360.0f); }

// A tween's time runs from its request, or from the end of its delay: without a delay
// its first frame already shows the one frame step since the request.
TEST_F(TweenTest, StartValuesAreReadInTheFrameTheTweenStartsNotWhenRequested) {
    struct Case { float delay; int framesToStart; float stepsAtStart; };
    for (Case c : {Case{0, 1, 1}, Case{0.2f, 12, 0}}) {  // 0.2 s is 12 frames
        SCOPED_TRACE(c.delay);
        GameObject& o = make();
        auto& requester = o.AddComponent<Requester>();
        platform.runFrames(1);
        requester.once = [&o, c] { tween::moveTo(o, {10, 0, 0}, {.time = 1, .delay = c.delay, .ease = Ease::Linear}); };
        platform.runFrames(c.framesToStart);  // the request's own frame, then the delay
        EXPECT_EQ(o.position().x, 0);  // untouched until it starts
        o.setPosition({4, 0, 0});      // moved in the last frame before the start
        platform.runFrames(1);
        EXPECT_NEAR(o.position().x, 4 + c.stepsAtStart * 6.0f / 60, 1e-4);  // from the start it read
        platform.runFrames(1);
        EXPECT_NEAR(o.position().x, 4 + (c.stepsAtStart + 1) * 6.0f / 60, 1e-4);
        tween::stopAll(o);
    }
}

TEST_F(TweenTest, AtTheEndTheTargetIsSetExactlyThenEveryAnsweringBehaviourIsCalled) {
    GameObject& o = make({1, 1, 1});
    auto& first = o.AddComponent<Receiver>();
    auto& second = o.AddComponent<Receiver>();
    o.AddComponent<Recorder>("bystander");  // answers nothing: messages skip it
    GameObject& silent = make();
    platform.runFrames(1);
    const Vec3 target{0.1f, 1.62f, 12};
    tween::moveTo(o, target, {.time = 0.5f, .onComplete = "A"});
    EXPECT_THROW(tween::moveTo(silent, target, {.time = 0.5f, .onComplete = "NoSuchMethod"}),
                 engine::ProgrammingError);  // a name nobody answers fails like an unknown delayed call
    EXPECT_THROW(tween::moveTo(o, target, {.time = 0.5f, .onComplete = "a"}), engine::ProgrammingError);
    EXPECT_FALSE(tween::isTweening(silent));
    platform.runFrames(29);  // requested in frame 1; 0.5 s later is frame 31
    EXPECT_NE(o.position(), target);  // the ease-out only arrives by the final snap
    EXPECT_TRUE(tween::isTweening(o));
    platform.runFrames(1);
    EXPECT_EQ(first.seenAt, target);
    EXPECT_EQ(second.seenAt, target);
    EXPECT_EQ(std::count(journal().lines.begin(), journal().lines.end(), "A@31"), 2);  // once each
    EXPECT_FALSE(tween::isTweening(o));
    EXPECT_EQ(silent.position(), Vec3{});  // never requested
}

TEST_F(TweenTest, ConflictsBetweenTweensOfOneObject) {
    using Request = std::function<void(GameObject&)>;
    auto scale = [](float to, std::string done, float time = 1) {
        return Request([=](GameObject& o) { tween::scaleTo(o, to, {.time = time, .onComplete = done}); });
    };
    struct Case {
        const char* name;
        Request older, newer;
        int running;                      // once the newer one has started
        std::vector<std::string> calls;   // requested in frames 1 and 2, 1 s tweens end in 61 and 62
    };
    const std::vector<Case> cases = {
        {"same method, other target: the older goes", scale(2, "A"), scale(3, "B"), 1, {"B@62"}},
        {"same method, other completion: the older goes", scale(2, "A"), scale(2, "B"), 1, {"B@62"}},
        {"same method, other time: the older goes", scale(2, "A"), scale(2, "A", 0.5f), 1, {"A@32"}},
        {"identical: the newer is dropped", scale(2, "A"), scale(2, "A"), 1, {"A@61"}},
        {"scale-to and scale-from side by side", scale(2, "A"),
         [](GameObject& o) { tween::scaleFrom(o, 0.5f, {.onComplete = "B"}); }, 2, {"A@61", "B@62"}},
        {"rotate-to and rotate-add side by side",
         [](GameObject& o) { tween::rotateTo(o, {0, 0, 90}, {.onComplete = "A"}); },
         [](GameObject& o) { tween::rotateAdd(o, {0, 0, 90}, {.onComplete = "B"}); }, 2, {"A@61", "B@62"}},
        {"punch scale and punch position side by side",
         [](GameObject& o) { tween::punchScale(o, {1, 1, 1}, {.onComplete = "A"}); },
         [](GameObject& o) { tween::punchPosition(o, {1, 1, 1}, {.onComplete = "B"}); }, 2, {"A@61", "B@62"}},
        {"identical shakes: the newer is dropped",
         [](GameObject& o) { tween::shakePosition(o, {0.1f, 0.1f, 0}, {.time = 0.7f, .onComplete = "A"}); },
         [](GameObject& o) { tween::shakePosition(o, {0.1f, 0.1f, 0}, {.time = 0.7f, .onComplete = "A"}); }, 1, {"A@43"}},
        {"world and local moves to one point: the older goes",
         [](GameObject& o) { tween::moveTo(o, {1, 0, 0}, {.onComplete = "A"}); },
         [](GameObject& o) { tween::moveTo(o, {1, 0, 0}, {.local = true, .onComplete = "B"}); }, 1, {"B@62"}},
        {"a move and a scale side by side",
         [](GameObject& o) { tween::moveTo(o, {1, 0, 0}, {.onComplete = "A"}); }, scale(2, "B"), 2, {"A@61", "B@62"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal().lines.clear();
        Rig rig;
        rig.platform.runFrames(1);
        c.older(rig.object);
        rig.platform.runFrames(1);
        c.newer(rig.object);
        rig.platform.runFrames(1);
        EXPECT_EQ(tween::count(rig.object), c.running);
        rig.platform.runFor(2);
        EXPECT_EQ(journal().lines, c.calls);
    }
}

TEST_F(TweenTest, TheConflictIsSettledWhenTheNewerTweenStartsAfterItsDelay) {
    GameObject& o = make();
    o.AddComponent<Receiver>();
    platform.runFrames(1);
    tween::scaleTo(o, 2, {.onComplete = "A"});
    platform.runFrames(1);
    tween::scaleTo(o, 3, {.delay = 0.5f, .onComplete = "B"});  // waits until frame 32
    platform.runFrames(29);
    EXPECT_EQ(tween::count(o), 2);
    const float growing = o.localScale().x;
    platform.runFrames(1);
    EXPECT_GT(o.localScale().x, growing);  // the older still ran in frame 31
    EXPECT_EQ(tween::count(o), 1);
    platform.runFor(2);
    EXPECT_EQ(journal().lines, (std::vector<std::string>{"B@92"}));
    EXPECT_EQ(o.localScale(), (Vec3{3, 3, 3}));
}

TEST_F(TweenTest, SpeedGivesTheTimeFromTheDistanceAtTheStart) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> request;
        int endFrame;  // requested before frame 1: the frame of the completion
    };
    const std::vector<Case> cases = {
        // requested at the origin, moved to (0, 3, 0) before the start: 6 units at 3 a second
        {"move", [](GameObject& o) { tween::moveTo(o, {0, 9, 0}, {.speed = 3, .onComplete = "A"}); }, 120},
        // 0 to 270 degrees is 90 the shorter way
        {"rotate", [](GameObject& o) { tween::rotateTo(o, {0, 0, 270}, {.speed = 90, .onComplete = "A"}); }, 60},
        {"already there", [](GameObject& o) { tween::moveTo(o, {0, 3, 0}, {.speed = 2, .onComplete = "A"}); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal().lines.clear();
        Rig rig;
        c.request(rig.object);
        rig.object.setPosition({0, 3, 0});
        rig.platform.runFor(3);  // starts in frame 1
        EXPECT_EQ(journal().lines, (std::vector<std::string>{"A@" + std::to_string(c.endFrame)}));
        EXPECT_FALSE(std::isnan(rig.object.position().y));
    }
}

TEST_F(TweenTest, LoopRewindsWaitsTheDelayAgainAndKeepsItsStartValues) {
    GameObject& o = make();
    o.AddComponent<Receiver>();
    platform.runFrames(1);
    // 15 frames a run; the 0.1 s delay is 6 frames: runs start in frames 7, 28, 49...
    tween::moveTo(o, {1, 0, 0}, {.time = 0.25f, .delay = 0.1f, .ease = Ease::Linear, .loop = LoopType::Loop, .onComplete = "A"});
    platform.runFrames(21);  // to frame 22, the end of the first run
    EXPECT_TRUE(journal().has("A@22"));
    EXPECT_EQ(o.position().x, 0);  // rewound at once
    platform.runFrames(1);
    o.setPosition({5, 0, 0});  // someone moves it during the delay
    platform.runFrames(4);     // frame 27, still waiting
    EXPECT_EQ(o.position().x, 5);
    platform.runFrames(1);     // frame 28: runs again from the start it read first
    EXPECT_EQ(o.position().x, 0);
    platform.runFrames(15);
    EXPECT_TRUE(journal().has("A@43"));
    EXPECT_TRUE(tween::isTweening(o));
}

TEST_F(TweenTest, PingPongRunsBackAndCompletesAtEachEnd) {
    GameObject& o = make();
    o.AddComponent<Receiver>();
    platform.runFrames(1);
    tween::moveTo(o, {1, 0, 0}, {.time = 0.25f, .ease = Ease::Linear, .loop = LoopType::PingPong, .onComplete = "A"});
    std::vector<float> xs{0, 0};  // frames 0 and 1
    for (int i = 0; i < 48; ++i) {
        platform.runFrames(1);
        xs.push_back(o.position().x);
    }
    EXPECT_NEAR(xs[2], 1.0f / 15, 1e-4);  // requested in frame 1: out in frames 2..15
    EXPECT_EQ(xs[16], 1);                  // at the end in 16
    EXPECT_NEAR(xs[17], 1 - 1.0f / 15, 1e-4);  // the way back goes on from the end
    EXPECT_NEAR(xs[25], 1 - 9.0f / 15, 1e-4);
    EXPECT_EQ(xs[31], 0);
    EXPECT_NEAR(xs[40], 9.0f / 15, 1e-4);
    EXPECT_EQ(journal().lines, (std::vector<std::string>{"A@16", "A@31", "A@46"}));
}

TEST_F(TweenTest, RotateToTakesTheShorterArcSoTheCardFlipsOneWay) {
    GameObject& o = make();
    Card& card = o.AddComponent<Card>();
    platform.runFrames(1);
    card.open();  // 0 -> -90 -> -180, the second half chained from the first's completion
    auto readY = std::function<float()>([&] { return o.eulerAngles().y; });
    std::vector<float> ys{0};
    for (float y : record<float>(o, readY)) ys.push_back(y);
    card.Close();  // -180 -> -270 -> -360
    for (float y : record<float>(o, readY)) ys.push_back(y);
    float turned = 0;
    for (std::size_t i = 1; i < ys.size(); ++i) {
        const float step = angleStep(ys[i - 1], ys[i]);
        EXPECT_LE(step, 1e-3f) << "frame " << i;
        turned += step;
    }
    EXPECT_NEAR(turned, -360, 0.01);
    EXPECT_LT(degreesBetween(o.rotation(), Quat::identity()), 0.01);
}

TEST_F(TweenTest, RotateToCrossesZeroWhenThatIsShorter) {
    struct Case { float from, to, turned; };
    for (Case c : {Case{350, 10, 20}, Case{10, 350, -20}, Case{10, -350, 0}}) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        GameObject& o = make();
        o.setEulerAngles({0, 0, c.from});
        tween::rotateTo(o, {0, 0, c.to}, {.time = 0.2f});
        float last = o.eulerAngles().z, turned = 0, widest = 0;
        for (float z : record<float>(o, [&] { return o.eulerAngles().z; })) {
            turned += angleStep(last, z);
            widest = std::max(widest, std::fabs(turned));
            last = z;
        }
        EXPECT_NEAR(turned, c.turned, 0.01);
        EXPECT_LE(widest, std::fabs(c.turned) + 0.01f);
    }
}

TEST_F(TweenTest, RotateAddOfTheNegatedReadBackTurnsTheWholeWayBackUpright) {
    struct Case { float tilt, turned; };
    // a tilt of -10 reads back as 350 and so turns back by -350: almost a full turn
    for (Case c : {Case{10, -10}, Case{-10, -350}}) {
        SCOPED_TRACE(c.tilt);
        GameObject& o = make();
        o.setEulerAngles({0, 0, c.tilt});
        tween::rotateAdd(o, -o.eulerAngles(), {.time = 1.5f});
        float last = o.eulerAngles().z, turned = 0;
        for (float z : record<float>(o, [&] { return o.eulerAngles().z; })) {
            turned += angleStep(last, z);
            last = z;
        }
        EXPECT_NEAR(turned, c.turned, 0.05);
        EXPECT_LT(degreesBetween(o.rotation(), Quat::identity()), 0.05);
    }
}

TEST_F(TweenTest, RotateAddTurnsInTheObjectsOwnFrame) {
    GameObject& o = make();
    const Quat start = Quat::euler(0, 90, 0);
    o.setRotation(start);
    tween::rotateAdd(o, {0, 0, 90}, {.time = 0.1f});
    platform.runFor(0.5f);
    EXPECT_LT(degreesBetween(o.rotation(), start * Quat::euler(0, 0, 90)), 0.01);
    EXPECT_GT(degreesBetween(o.rotation(), Quat::euler(0, 0, 90) * start), 1);
}

TEST_F(TweenTest, PunchWobblesByTheFormulaAndEndsExactlyWhereItBegan) {
    GameObject& o = make();
    o.setLocalScale({0.5f, 0.5f, 0.5f});
    o.setEulerAngles({0, 0, 30});
    const Quat rest = o.rotation();
    platform.runFrames(1);
    tween::punchScale(o, {0.2f, 0.2f, 0.2f}, {.time = 0.5f, .delay = 0.2f});  // starts in frame 13
    tween::punchRotation(o, {0, 0, 15}, {.time = 0.5f});
    platform.runFrames(11);
    std::vector<float> xs;
    for (float x : record<float>(o, [&] { return o.localScale().x; })) xs.push_back(x);
    ASSERT_EQ(xs.size(), 31u);  // frames 13..43
    float widest = 0;
    for (std::size_t k = 0; k < 30; ++k) {
        EXPECT_NEAR(xs[k], 0.5f + engine::punch(0.2f, static_cast<float>(k) / 30), 1e-5) << k;
        widest = std::max(widest, std::fabs(xs[k] - 0.5f));
    }
    EXPECT_GT(widest, 0.1f);
    EXPECT_EQ(o.localScale(), (Vec3{0.5f, 0.5f, 0.5f}));
    EXPECT_LT(degreesBetween(o.rotation(), rest), 1e-3);
}

TEST_F(TweenTest, ShakeUsesTheSharedRandomAndItsAmplitudeFallsToNothing) {
    const Vec3 rest{2, 3, 4};
    auto shake = [&] {
        GameObject& o = make(rest);
        engine.random().reseed(7);
        tween::shakePosition(o, {1, 1, 0}, {.time = 1});
        std::vector<Vec3> offsets;
        for (Vec3 p : record<Vec3>(o, [&] { return o.position(); })) offsets.push_back(p - rest);
        EXPECT_EQ(o.position(), rest);  // ends at rest
        return offsets;
    };
    const std::vector<Vec3> offsets = shake();
    ASSERT_EQ(offsets.size(), 60u);  // frames 1..60, the last at rest
    float early = 0;
    for (std::size_t k = 0; k < 60; ++k) {
        const float amplitude = 1 - static_cast<float>(k + 1) / 60;
        EXPECT_LE(std::fabs(offsets[k].x), amplitude + 1e-5f) << k;
        EXPECT_LE(std::fabs(offsets[k].y), amplitude + 1e-5f) << k;
        EXPECT_EQ(offsets[k].z, 0);
        if (k < 10) early = std::max(early, std::fabs(offsets[k].x));
    }
    EXPECT_GT(early, 0.3f);
    EXPECT_EQ(shake(), offsets);  // the same seed gives the same shake
}

TEST_F(TweenTest, ScaleFromSetsTheFromScaleAtOnceAndReturnsToTheSavedScale) {
    GameObject& o = make();
    o.setLocalScale({0.5f, 0.5f, 0.5f});
    const Vec3 from{1, 1.3f, 0.5f};
    tween::scaleFrom(o, from, {.speed = 3, .ease = Ease::EaseInBounce});
    EXPECT_EQ(o.localScale(), from);
    o.setLocalScale({2, 2, 2});  // not read at the start: the from scale is the start
    platform.runFrames(1);
    EXPECT_LT(o.localScale().y, 1.3f);  // one frame along from the from scale, on the bounce's slow start
    EXPECT_GT(o.localScale().y, 1.28f);
    // |(0.5, 0.5, 0.5) - from| / 3 = 0.3145 s: 19 frames from the request
    const auto ys = record<float>(o, [&] { return o.localScale().y; });
    EXPECT_EQ(ys.size(), 18u);
    EXPECT_EQ(o.localScale(), (Vec3{0.5f, 0.5f, 0.5f}));
}

TEST_F(TweenTest, StopAllLeavesTheObjectWhereItIsCallsNothingAndSparesChildren) {
    GameObject& card = make();
    card.AddComponent<Receiver>();
    GameObject& face = world().createObject("face", &card);
    face.AddComponent<Receiver>();
    tween::moveTo(card, {5, 0, 0}, {.onComplete = "A"});
    tween::scaleTo(card, 2, {.onComplete = "B"});
    tween::rotateTo(face, {0, 90, 0}, {.onComplete = "C"});
    platform.runFrames(10);
    const Vec3 at = card.position(), size = card.localScale();
    tween::stopAll(card);
    EXPECT_FALSE(tween::isTweening(card));
    EXPECT_EQ(tween::count(face), 1);
    platform.runFor(2);
    EXPECT_EQ(card.position(), at);
    EXPECT_EQ(card.localScale(), size);
    EXPECT_EQ(journal().lines, (std::vector<std::string>{"C@60"}));
    EXPECT_LT(degreesBetween(face.rotation(), Quat::euler(0, 90, 0)), 0.01);
}

TEST_F(TweenTest, ADestroyedTargetsTweensEndSilently) {
    GameObject& o = make();
    o.AddComponent<Receiver>();
    const engine::TweenId id = tween::moveTo(o, {5, 0, 0}, {.onComplete = "A"});
    tween::shakeRotation(o, {0, 0, 5}, {.loop = LoopType::Loop, .onComplete = "B"});
    platform.runFrames(5);
    world().destroy(o);
    platform.runFor(2);
    EXPECT_FALSE(tween::isAlive(id));
    EXPECT_EQ(tweens.size(), 0u);
    EXPECT_TRUE(journal().lines.empty());
}

// Like a delayed call whose owner went: the receiver removed before the end is not an error.
TEST_F(TweenTest, ACompletionWhoseReceiverWentCallsNothing) {
    GameObject& o = make();
    auto& receiver = o.AddComponent<Receiver>();
    tween::moveTo(o, {1, 0, 0}, {.time = 0.2f, .onComplete = "A"});
    platform.runFrames(2);
    world().destroy(receiver);
    EXPECT_NO_THROW(platform.runFor(0.5f));
    EXPECT_EQ(o.position(), (Vec3{1, 0, 0}));
    EXPECT_TRUE(journal().lines.empty());
}

TEST_F(TweenTest, AnInactiveObjectsTweensPauseAndResumeWhereTheyWere) {
    GameObject& o = make();
    o.AddComponent<Receiver>();
    platform.runFrames(1);
    tween::moveTo(o, {6, 0, 0}, {.ease = Ease::Linear, .onComplete = "A"});  // would end in frame 61
    platform.runFrames(10);
    o.SetActive(false);
    const Vec3 at = o.position();
    platform.runFrames(30);
    EXPECT_EQ(o.position(), at);
    o.SetActive(true);
    platform.runFrames(1);
    EXPECT_NEAR(o.position().x, at.x + 0.1f, 1e-4);  // one frame of 1/60 at 6 a second
    platform.runFor(2);
    EXPECT_EQ(journal().lines, (std::vector<std::string>{"A@91"}));
}

TEST_F(TweenTest, IgnoringTheTimeScaleRunsOnRealTime) {
    GameObject& scaled = make();
    GameObject& real = make();
    engine::Time::setTimeScale(0);
    tween::moveTo(scaled, {1, 0, 0}, {.time = 0.5f});
    tween::moveTo(real, {1, 0, 0}, {.time = 0.5f, .ignoreTimeScale = true});
    platform.runFor(1);
    EXPECT_EQ(scaled.position().x, 0);
    EXPECT_EQ(real.position().x, 1);
    engine::Time::setTimeScale(1);
}

TEST_F(TweenTest, ASceneLoadDropsTheOldScenesTweensAndKeepsThoseOfTheNewScenesAwake) {
    engine.scenes().add("old", [](engine::World& w) {
        tween::moveTo(w.createObject("old"), {1, 0, 0}, {.loop = LoopType::Loop});
    });
    engine.scenes().add("new", [](engine::World& w) {
        tween::moveTo(w.createObject("new"), {1, 0, 0}, {.time = 0.5f});
    });
    engine.startAt(0);
    platform.runFrames(5);
    engine.loadScene(1);
    platform.runFrames(1);
    EXPECT_EQ(tweens.size(), 1u);
    platform.runFor(1);
    EXPECT_EQ(world().find("new")->position().x, 1);
}

TEST_F(EngineTest, TweeningWithoutATweenSystemIsAProgrammingError) {
    GameObject& o = world().createObject("obj");
    {
        engine::TweenSystem tweens{engine};
        tween::moveTo(o, {1, 0, 0});
        platform.runFrames(2);
    }
    platform.runFrames(2);  // the engine runs on without it
    EXPECT_THROW(tween::moveTo(o, {1, 0, 0}), engine::ProgrammingError);
    EXPECT_THROW(tween::isTweening(o), engine::ProgrammingError);
}

}  // namespace
