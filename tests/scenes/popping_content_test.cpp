// The popping play as the game lays it into a reward object, on the real pictures and
// sounds: what the templates carry, every fruit with its splash, the backdrop over the
// board and under every object, covering even a very wide screen.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "popping/destroy.h"
#include "popping/fall.h"
#include "popping/random.h"
#include "popping/rocket.h"
#include "scenes/editor.h"
#include "scenes/popping_play.h"
#include "tests/support/real_game.h"

namespace {

// Loads one small scene with the game's own popping play in it and keeps its top-level objects by
// name, so that the tests can look at the templates.
class PoppingContentTest : public RealGame<> {
protected:
    PoppingContentTest() {
        engine.scenes().add("PoppingOnly", [](engine::World& w) {
            scenes::makeCamera(w, {0, 0, 0, 1});
            // A plain audio source without the SoundManager component. That is enough here, as
            // these tests never tap.
            w.createObject("SoundManager").AddComponent<engine::AudioSource>().playOnAwake = false;
            auto& reward = w.createObject("Reward");
            // Switched off before the play is laid into it, so that no run can start while the
            // templates are still being built.
            reward.SetActive(false);
            scenes::makePoppingPlay(w, reward);
        });
        engine.startAt(engine.scenes().indexOf("PoppingOnly"));
        // Collected once, right after the start. Objects made later are not in the map; the clones
        // are reached through the reward's children.
        for (engine::GameObject* o : engine.world().objects())
            if (!o->parent()) roots[o->name()] = o;
    }
    engine::GameObject& root(const std::string& name) {
        // Checked first, because the [] below would add a null entry for an unknown name and then
        // follow it.
        if (!roots.count(name)) throw std::runtime_error("no object " + name);
        return *roots[name];
    }
    std::map<std::string, engine::GameObject*> roots;
};

template <class T> T& part(engine::GameObject& o) {
    T* t = o.GetComponent<T>();
    if (!t) throw std::runtime_error("no such component on " + o.name());
    return *t;
}

TEST_F(PoppingContentTest, TheTemplatesCarryWhatTheirBehavioursNeedAndWaitOutsideTheReward) {
    Random& spawner = part<Random>(root("Reward"));
    EXPECT_EQ(spawner.balloonSprites.size(), 9u);
    EXPECT_EQ(spawner.fruitSprites.size(), 4u);
    EXPECT_EQ(spawner.rocketSprites.size(), 4u);
    EXPECT_EQ(spawner.balloonPop.size(), 4u);
    EXPECT_EQ(spawner.fruitPop.size(), 4u);
    ASSERT_NE(spawner.rocketPop, nullptr);
    EXPECT_EQ(spawner.rocketPop->name, "rocket_launch");

    engine::GameObject& balloon = root("Balloon");
    // Compares handles, so the spawner must point at this very object and not just at one of the
    // same kind.
    EXPECT_EQ(spawner.balloon, balloon.handle());
    EXPECT_FALSE(balloon.activeSelf());
    EXPECT_NE(balloon.GetComponent<Destroy>(), nullptr);
    EXPECT_NE(balloon.GetComponent<engine::Rigidbody2D>(), nullptr);
    // Off with a small scale: the balloon has to grow and come of age before it can be tapped,
    // while fruit and rocket below carry a collider that is on from the start.
    EXPECT_FALSE(part<engine::BoxCollider2D>(balloon).enabled());
    EXPECT_LT(balloon.localScale().x, 0.5f);

    engine::GameObject& fruit = root("Fall");
    EXPECT_EQ(spawner.fruit, fruit.handle());
    EXPECT_FALSE(fruit.activeSelf());
    EXPECT_TRUE(part<engine::BoxCollider2D>(fruit).enabled());
    EXPECT_EQ(part<engine::Rigidbody2D>(fruit).gravityScale, 0) << "fruits fall at their own pace and stop when tapped";
    Fall& fall = part<Fall>(fruit);
    // The behaviour must hold the renderer of its own object, since that is where the splash is to
    // appear.
    EXPECT_EQ(fall.spriteRenderer.get(), fruit.GetComponent<engine::SpriteRenderer>());
    // Matches fruit and splash by key, so a splash list in the wrong order would fail here
    // although its size is right.
    for (const engine::Sprite* picture : spawner.fruitSprites) {
        const engine::Sprite* splash = fall.splashFor(picture);
        ASSERT_NE(splash, nullptr) << picture->name;
        EXPECT_EQ(splash->key, "popping/splash/" + picture->name);
    }

    engine::GameObject& rocket = root("Rocket");
    EXPECT_EQ(spawner.rocket, rocket.handle());
    EXPECT_NE(rocket.GetComponent<Rocket>(), nullptr);
    EXPECT_TRUE(part<engine::BoxCollider2D>(rocket).enabled());
    EXPECT_EQ(part<engine::Rigidbody2D>(rocket).gravityScale, 0);
    auto* flame = rocket.GetComponentInChildren<engine::Animator>(true);
    ASSERT_NE(flame, nullptr);
    EXPECT_FALSE(flame->enabled());
    // Six frames counted from 0, unlike the balloon, fruit and rocket pictures, whose numbers
    // start at 1.
    EXPECT_EQ(flame->frames.size(), 6u);
    EXPECT_EQ(flame->frames.front()->name, "flame_0");
}

TEST_F(PoppingContentTest, TheBackdropCoversAWideScreenOverTheCardsAndUnderEveryObject) {
    engine::GameObject& reward = root("Reward");
    auto& backdrop = part<engine::SpriteRenderer>(reward);
    EXPECT_EQ(backdrop.sprite->name, "backdrop");
    EXPECT_LT(backdrop.color.a, 1) << "the board shows through";
    EXPECT_GT(backdrop.sortingOrder, 1) << "over the cards (orders 0 and 1)";
    engine::Vec2 corners[4];
    backdrop.corners(corners);
    // Corner 0 is taken as the lower left and corner 2 as the upper right. With a half height of 5
    // the backdrop has to reach 5 * 2.2 = 11 units to either side.
    EXPECT_LE(corners[0].x, -5 * 2.2f);  // a phone held sideways: 2.2 times as wide as high
    EXPECT_LE(corners[0].y, -5);
    EXPECT_GE(corners[2].x, 5 * 2.2f);
    EXPECT_GE(corners[2].y, 5);

    std::set<std::string> kinds;
    for (int run = 0; run < 12; ++run) {
        reward.SetActive(true);
        // Enough for more than ten objects of whichever kind is drawn: by 2.9 s there are 20
        // balloons, 15 fruits or 12 rockets.
        platform.runFor(3);
        const auto& items = recorder.last().items;
        // The place in the drawing order; whatever has a higher index is drawn over the backdrop.
        const int backdropAt = recorder.indexOf("Reward");
        ASSERT_GE(backdropAt, 0);
        int objects = 0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            // The slash leaves out the backdrop, whose source is plain "Reward", and keeps what
            // hangs below it.
            if (items[i].source.rfind("Reward/", 0) != 0) continue;
            ++objects;
            kinds.insert(items[i].source);
            EXPECT_GT(static_cast<int>(i), backdropAt) << items[i].source;
        }
        EXPECT_GT(objects, 10) << "scene " << part<Random>(reward).sceneNo;
        reward.SetActive(false);
        // Switching off does not remove the clones, so they are destroyed here, and the frame
        // after it lets them go before the next draw.
        for (engine::GameObject* child : reward.children()) engine.world().destroy(*child);
        platform.runFrames(1);
    }
    // Compares the whole set, so a burning flame would fail the test as an extra entry below its
    // rocket.
    EXPECT_EQ(kinds, (std::set<std::string>{"Reward/Balloon(Clone)", "Reward/Fall(Clone)", "Reward/Rocket(Clone)"}))
        << "every kind in twelve draws; no flame burns before a tap";
}

}  // namespace
