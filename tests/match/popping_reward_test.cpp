// The popping play on the real memory match scene: the reward object's content, and a
// stored easy level 5 finished for each kind of run (the seed of the shared random
// source decides the variant), with taps on the objects, their sounds and pictures, the
// object counts, and the board dealt again with no clone left.
#include <set>

#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/animator.h"
#include "match_fixture.h"
#include "engine/render/camera.h"
#include "popping/backdrop.h"
#include "popping/destroy.h"
#include "popping/fall.h"
#include "popping/random.h"
#include "popping/rocket.h"

namespace {

enum class Kind { Balloons, Rockets, Fruits };

Kind kindOf(int sceneNo) {
    if (sceneNo == 1 || sceneNo == 4) return Kind::Balloons;
    if (sceneNo == 2 || sceneNo == 5) return Kind::Rockets;
    return Kind::Fruits;
}

struct KindFacts {
    const char* name;
    const char* clone;       // the clones' name
    const char* pictures;    // the folder of their pictures
    const char* tapSound;    // the start of the clip a tap plays
};

KindFacts factsOf(Kind k) {
    switch (k) {
        case Kind::Balloons: return {"balloons", "Balloon(Clone)", "popping/balloons/", "balloon_pop_"};
        case Kind::Rockets: return {"rockets", "Rocket(Clone)", "popping/rockets/", "rocket_launch"};
        default: return {"fruits", "Fall(Clone)", "popping/fruit/", "fruit_splash_"};
    }
}

// Spawns made by `t` seconds into a run (the first at 0).
int spawnsBy(Kind k, double t) {
    if (k == Kind::Fruits) return static_cast<int>(t / 0.2 + 1e-6) + 1;
    if (k == Kind::Rockets) return static_cast<int>(t / 0.25 + 1e-6) + 1;
    int n = 0;
    for (double at = 0; at <= t + 1e-6 && n < 80; at += n < 19 ? 0.15 : 0.2) ++n;
    return n;
}

class PoppingReward : public MatchGame {
protected:
    engine::GameObject& reward() const { return obj("Reward"); }
    popping::Random& spawner() const { return part<popping::Random>(reward()); }
    engine::GameObject& templ(const std::string& name) const {
        for (engine::GameObject* o : engine.world().objects())
            if (o->name() == name && !o->parent()) return *o;
        throw std::runtime_error("no template " + name);
    }
    std::vector<engine::GameObject*> clones() const {
        std::vector<engine::GameObject*> out;
        for (engine::GameObject* c : reward().children())
            if (!c->destroyRequested()) out.push_back(c);
        return out;
    }
    int poppingObjectsInTheWorld() const {
        int n = 0;
        for (engine::GameObject* o : engine.world().objects())
            for (const char* name : {"Balloon(Clone)", "Fall(Clone)", "Rocket(Clone)"})
                if (o->name() == name) ++n;
        return n;
    }

    // A stored easy level 5, finished; the last card is pressed right after the shared
    // random source is given `seed`, so the seed decides the variant. Returns it.
    int finishLevelFive(std::uint32_t seed) {
        writeSetting("ALPHABET_EASY", 5);
        open();
        const auto all = pairs();
        std::vector<int> presses;
        for (const auto& [key, two] : all) presses.insert(presses.end(), two.begin(), two.end());
        for (std::size_t i = 0; i < presses.size(); ++i) {
            if (i % 2 == 0 && !platform.runUntil([] { return !app::Config::isAnimating; }, 5)) return 0;
            if (i + 1 == presses.size()) engine.random().reseed(seed);
            pressCard(presses[i]);
        }
        started = engine.clock().time - 1.0 / 60;  // the press frame, before the release frame
        return reward().activeSelf() ? spawner().sceneNo : 0;
    }

    // A clone on the screen that a tap at its centre hits.
    engine::GameObject* tappable() {
        for (engine::GameObject* c : clones()) {
            const engine::Vec3 p = c->position();
            if (std::fabs(p.y) < 4 && std::fabs(p.x) < 7 && systems.physics().raycastPoint(p.xy()) == c) return c;
        }
        return nullptr;
    }
    engine::Vec3 toWorld(engine::Vec2 screen) const {
        return engine::Camera::main()->screenToWorld({screen.x, screen.y, 0});
    }
    void tapAt(engine::Vec3 world) {
        platform.pointerDown(toScreen(world));
        platform.runFrames(1);
        platform.pointerUp();
        platform.runFrames(1);
    }

    void playThrough(Kind kind);

    double started = 0;
};

TEST_F(PoppingReward, TheRewardObjectShowsTheBackdropAndTheTemplatesWaitBesideIt) {
    open();
    engine::GameObject& r = reward();
    EXPECT_FALSE(r.activeSelf());
    EXPECT_EQ(part<match::GameManager>(obj("Board")).triggerGO, r.handle());
    engine::GameObject& backdropObject = templ("PoppingBackdrop");
    EXPECT_FALSE(backdropObject.activeSelf());
    EXPECT_EQ(part<popping::Backdrop>(r).picture, backdropObject.handle());
    auto& backdrop = part<engine::SpriteRenderer>(backdropObject);
    EXPECT_EQ(backdrop.sprite->name, "backdrop");
    EXPECT_LT(backdrop.color.a, 1) << "the board shows through";
    EXPECT_GT(backdrop.sortingOrder, 1) << "over the cards";

    popping::Random& s = spawner();
    EXPECT_EQ(s.balloonSprites.size(), 9u);
    EXPECT_EQ(s.fruitSprites.size(), 4u);
    EXPECT_EQ(s.rocketSprites.size(), 4u);
    EXPECT_EQ(s.balloonPop.size(), 4u);
    EXPECT_EQ(s.fruitPop.size(), 4u);
    EXPECT_EQ(s.rocketPop->name, "rocket_launch");

    engine::GameObject& balloon = templ("Balloon");
    EXPECT_EQ(s.balloon, balloon.handle());
    EXPECT_FALSE(balloon.activeSelf());
    EXPECT_NE(balloon.GetComponent<popping::Destroy>(), nullptr);
    EXPECT_NE(balloon.GetComponent<engine::Rigidbody2D>(), nullptr);
    EXPECT_FALSE(part<engine::BoxCollider2D>(balloon).enabled());
    EXPECT_LT(balloon.localScale().x, 0.5f);

    engine::GameObject& fruit = templ("Fall");
    EXPECT_EQ(s.fruit, fruit.handle());
    EXPECT_TRUE(part<engine::BoxCollider2D>(fruit).enabled());
    EXPECT_EQ(part<engine::Rigidbody2D>(fruit).gravityScale, 0) << "fruits fall at their own pace, and stop";
    popping::Fall& fall = part<popping::Fall>(fruit);
    for (const engine::Sprite* look : s.fruitSprites) {
        const engine::Sprite* splash = fall.splashFor(look);
        ASSERT_NE(splash, nullptr) << look->name;
        EXPECT_EQ(splash->key, "popping/splash/" + look->name);
    }

    engine::GameObject& rocket = templ("Rocket");
    EXPECT_EQ(s.rocket, rocket.handle());
    EXPECT_NE(rocket.GetComponent<popping::Rocket>(), nullptr);
    EXPECT_EQ(part<engine::Rigidbody2D>(rocket).gravityScale, 0);
    auto* flame = rocket.GetComponentInChildren<engine::Animator>(true);
    ASSERT_NE(flame, nullptr);
    EXPECT_FALSE(flame->enabled());
    EXPECT_EQ(flame->frames.size(), 6u);
}

void PoppingReward::playThrough(Kind kind) {
    const KindFacts facts = factsOf(kind);
    EXPECT_EQ(setting("ALPHABET_EASY"), 6);

    // Over the open cards, under every object, over the whole view; 2 s in, fruits and
    // rockets are on the screen.
    platform.runFor(2);
    engine::GameObject& backdrop = templ("PoppingBackdrop");
    ASSERT_TRUE(backdrop.activeInHierarchy());
    engine::Vec2 corners[4];
    part<engine::SpriteRenderer>(backdrop).corners(corners);
    const engine::Vec3 low = toWorld({0, 0}), high = toWorld({1280, 720});
    EXPECT_TRUE(corners[0].x <= low.x && corners[0].y <= low.y && corners[2].x >= high.x && corners[2].y >= high.y);
    const int backdropAt = recorder.indexOf("PoppingBackdrop");
    ASSERT_GE(backdropAt, 0);
    const auto& items = recorder.last().items;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int at = static_cast<int>(i);
        const std::string path = items[i].sourcePath();
        if (path.rfind("Card_", 0) == 0) {
            EXPECT_LT(at, backdropAt) << path;
        } else if (path.rfind("Reward/", 0) == 0) {
            EXPECT_GT(at, backdropAt) << path;
        }
    }

    // One tap on an object of this kind.
    engine::GameObject* target = tappable();
    ASSERT_NE(target, nullptr);
    const engine::ObjectHandle tapped = target->handle();
    const std::string look = part<engine::SpriteRenderer>(*target).sprite->name;
    const std::size_t before = played();
    tapAt(target->position());
    const auto& plays = audio.plays();
    ASSERT_EQ(played(), before + 1) << "one sound for the tap";
    EXPECT_EQ(plays.back().clip.rfind(facts.tapSound, 0), 0u) << plays.back().clip;
    EXPECT_EQ(plays.back().source, "SoundManager/Sounds");
    const double tapTime = plays.back().time;
    if (kind == Kind::Balloons) {
        ASSERT_TRUE(platform.runUntil([&] { return !tapped; }, 1));
        EXPECT_NEAR(engine.clock().time - tapTime, 0.1, 1.5 / 60);
    } else if (kind == Kind::Fruits) {
        EXPECT_EQ(part<engine::SpriteRenderer>(*tapped).sprite->key, "popping/splash/" + look);
        EXPECT_FALSE(part<engine::BoxCollider2D>(*tapped).enabled());
    } else {
        EXPECT_TRUE(tapped->GetComponentInChildren<engine::Animator>(true)->enabled());
        EXPECT_EQ(part<engine::Rigidbody2D>(*tapped).gravityScale, -4);
    }

    // Every clone wears a picture of its kind; spawning keeps its pace.
    platform.runUntil([&] { return engine.clock().time >= started + 9.55; }, 9);
    const double t = engine.clock().time - started;
    int counted = 0;
    for (engine::GameObject* c : clones()) {
        EXPECT_EQ(c->name(), facts.clone);
        const std::string key = part<engine::SpriteRenderer>(*c).sprite->key;
        if (c->handle() != tapped) {
            EXPECT_EQ(key.rfind(facts.pictures, 0), 0u) << key;
        }
        ++counted;
    }
    // The tapped one is gone: a balloon 0.1 s after the tap, the others 6 s after.
    EXPECT_EQ(counted, spawnsBy(kind, t) - 1) << "at " << t << " s";
    EXPECT_FALSE(tapped);

    // Ten seconds after the last pair the board comes back, and no clone is left.
    ASSERT_TRUE(platform.runUntil([&] { return !reward().activeSelf(); }, 2));
    EXPECT_NEAR(engine.clock().time - started, 10, 2.0 / 60);
    platform.runFrames(1);
    EXPECT_TRUE(reward().children().empty());
    EXPECT_EQ(poppingObjectsInTheWorld(), 0);
    EXPECT_FALSE(backdrop.activeSelf());
    EXPECT_EQ(label(), "LEVEL : 6");
    EXPECT_EQ(activeCards().size(), 6u);
    EXPECT_FALSE(templ("Balloon").activeSelf()) << "the templates stay, switched off";
    const std::size_t after = played();
    platform.runFor(1);
    for (std::size_t i = after; i < audio.plays().size(); ++i)
        EXPECT_EQ(audio.plays()[i].clip.find("pop"), std::string::npos) << "the play is over";
}

TEST_F(PoppingReward, LevelFiveFinishedPlaysEachKindOfRunAndTheBoardComesBackClean) {
    std::set<Kind> played;
    for (std::uint32_t seed = 1; seed <= 40 && played.size() < 3; ++seed) {
        const int sceneNo = finishLevelFive(seed);
        ASSERT_NE(sceneNo, 0) << "the reward after level 5, seed " << seed;
        const Kind kind = kindOf(sceneNo);
        if (!played.insert(kind).second) continue;
        SCOPED_TRACE(std::string(factsOf(kind).name) + ", seed " + std::to_string(seed));
        playThrough(kind);
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(played.size(), 3u);
}

// The house is a control over the sky: a tap on it goes home and never splashes the
// fruit that happens to fall behind it.
TEST_F(PoppingReward, ATapOnTheHouseOverAFallingFruitGoesHomeAndLeavesTheFruit) {
    std::uint32_t seed = 1;
    while (seed <= 40 && kindOf(finishLevelFive(seed)) != Kind::Fruits) ++seed;
    ASSERT_LE(seed, 40u) << "no fruit run";
    ASSERT_TRUE(platform.runUntil([&] { return !clones().empty(); }, 2));
    engine::GameObject& fruit = *clones().front();
    const engine::Vec2 house = obj("Btn_Home").GetComponent<engine::UIElement>()->screenRect().center();
    const engine::Vec3 behind = toWorld(house);
    fruit.setPosition({behind.x, behind.y, fruit.position().z});
    ASSERT_EQ(systems.physics().raycastPoint(behind.xy()), &fruit) << "the fruit lies under the house";

    const std::size_t before = played();
    tap("Btn_Home");
    for (const std::string& clip : clipsSince(before))
        EXPECT_NE(clip.rfind("fruit_splash_", 0), 0u) << clip;
    platform.runFor(0.5);
    EXPECT_EQ(engine.activeSceneName(), "menu");
}

}  // namespace
