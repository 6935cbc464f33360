/*
 * Builds the popping play once: a backdrop, one switched-off template for each kind of object, and
 * the spawner that clones them. poppable makes the part the templates share, and the three
 * template functions add what sets each kind apart. The picture lists are made first because each
 * serves twice, giving a template its first look and the spawner its choice. The spawner holds the
 * templates by handle and parents the clones, not the templates, to the reward.
 */
#include "popping/popping_play.h"

#include <string>
#include <vector>

#include "app/calm_screen.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/animator.h"
#include "engine/render/fill_view.h"
#include "engine/render/sprite_renderer.h"
#include "popping/backdrop.h"
#include "popping/destroy.h"
#include "popping/fall.h"
#include "popping/random.h"
#include "popping/rocket.h"
#include "scenekit/building_blocks.h"
#include "scenekit/content.h"

namespace popping {

using namespace scenekit;

namespace {

// Fall::SplashMe lifts a splash to 3, so this has to stay below that.
constexpr int kOrder = 2;

// Both ends are included: "popping/fruit/" with 1 and 4 gives "popping/fruit/1" to
// "popping/fruit/4". A last below first gives an empty list, which the template functions can't
// take, since they read its front. The list holds addresses, so the pictures must outlive it.
std::vector<const engine::Sprite*> pictures(const std::string& prefix, int first, int last) {
    std::vector<const engine::Sprite*> out;
    for (int i = first; i <= last; ++i) out.push_back(&picture(prefix + std::to_string(i)));
    return out;
}

// Numbered from 1, so a count of 4 ends at "_4" for the prefixes used here. With a count of 0 the
// list is empty, and the spawner then plays nothing.
std::vector<const engine::AudioClip*> sounds(const std::string& prefix, int count) {
    std::vector<const engine::AudioClip*> out;
    for (int i = 1; i <= count; ++i) out.push_back(&sound(prefix + std::to_string(i)));
    return out;
}

// A template: a picture, a body that gravity leaves alone (the behaviours set its speed)
// and a box for taps, switched off until it is cloned.
engine::GameObject& poppable(engine::World& world, const std::string& name, const engine::Sprite& look,
                             float scale, engine::Vec2 box, engine::Vec2 boxOffset = {}) {
    auto& o = world.createObject(name);
    o.setLocalScale({scale, scale, 1});
    auto& sprite = o.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = &look;
    sprite.sortingOrder = kOrder;
    o.AddComponent<engine::Rigidbody2D>().gravityScale = 0;
    auto& collider = o.AddComponent<engine::BoxCollider2D>();
    collider.size = box;
    collider.offset = boxOffset;
    // The callers add their behaviours after this, to an object that is already off; Random::spawn
    // switches on the clone alone.
    o.SetActive(false);
    return o;
}

// Starts small, grows to full size; the box covers the balloon, not its string.
engine::GameObject& balloonTemplate(engine::World& world, const std::vector<const engine::Sprite*>& looks) {
    // The front picture is only a first look: the spawner puts a drawn one on the template before
    // each clone.
    auto& balloon = poppable(world, "Balloon", *looks.front(), 0.3f, {1.6f, 2.05f}, {0, 0.29f});
    // Off until Destroy enables it after the first second; left on, a balloon could be popped
    // while still tiny.
    balloon.GetComponent<engine::BoxCollider2D>()->setEnabled(false);
    balloon.AddComponent<Destroy>();
    return balloon;
}

engine::GameObject& fruitTemplate(engine::World& world, const std::vector<const engine::Sprite*>& looks) {
    auto& fruit = poppable(world, "Fall", *looks.front(), 0.8f, {2.2f, 2.2f});
    auto& fall = fruit.AddComponent<Fall>();
    // Four splashes for the four fruit pictures, in the same order. A fifth fruit would need a
    // fifth splash here, or it would fade unchanged with a warning.
    fall.splashSprites = pictures("popping/splash/", 1, 4);
    fall.spriteRenderer = fruit.GetComponent<engine::SpriteRenderer>()->handleAs<engine::SpriteRenderer>();
    return fruit;
}

// The flame burns under the rocket's tail once a tap has lit it; on a calm screen it
// flickers no faster than three pictures a second.
engine::GameObject& rocketTemplate(engine::World& world, const std::vector<const engine::Sprite*>& looks, bool calm) {
    auto& rocket = poppable(world, "Rocket", *looks.front(), 0.8f, {1.3f, 3.0f});
    // As a child the flame is cloned and moves with its rocket, and the spawner finds its animator
    // by searching the tapped rocket's children.
    auto& flame = world.createObject("Flame", &rocket);
    // The camera looks towards growing z, so 0.01 puts the flame just behind the rocket, with
    // which it shares a drawing order.
    flame.setLocalPosition({0, -2.0f, 0.01f});
    flame.AddComponent<engine::SpriteRenderer>().sortingOrder = kOrder;
    auto& animator = flame.AddComponent<engine::Animator>();
    // These names count from 0, unlike the other pictures: flame_0 to flame_5, six in all.
    animator.frames = pictures("popping/flame/flame_", 0, 5);
    // At 18 a second the six pictures take a third of a second; at the calm limit of three a
    // second they take at least two seconds.
    animator.framesPerSecond = calm ? app::calmRate(18) : 18;
    animator.setEnabled(false);
    rocket.AddComponent<Rocket>();
    return rocket;
}

}  // namespace

void makePoppingPlay(engine::World& world, engine::GameObject& reward) {
    auto& backdrop = makeSprite(world, "PoppingBackdrop", picture("popping/backdrop"), {0, 0, -0.25f}, kOrder);
    backdrop.GetComponent<engine::SpriteRenderer>()->color = {1, 1, 1, 0.85f};
    backdrop.AddComponent<engine::FillView>();
    backdrop.SetActive(false);
    // The behaviour sits on the reward to follow its switching on and off, and reaches the picture
    // by handle because that stands outside it.
    reward.AddComponent<Backdrop>().picture = backdrop.handle();

    // The spawner draws from at most 9 balloons, 4 fruits and 4 rockets, the counts passed to
    // showOnTemplate. A longer list here needs those raised too, or its last pictures never
    // appear.
    const auto balloonLooks = pictures("popping/balloons/balloon_", 1, 9);
    const auto fruitLooks = pictures("popping/fruit/", 1, 4);
    const auto rocketLooks = pictures("popping/rockets/rocket_", 1, 4);
    // A run starts in Random::OnEnable, so the reward must stay off until all the fields below are
    // filled.
    auto& spawner = reward.AddComponent<Random>();
    spawner.balloon = balloonTemplate(world, balloonLooks).handle();
    spawner.fruit = fruitTemplate(world, fruitLooks).handle();
    // The calm setting is read once, here; a later change does not reach the template or its
    // clones.
    spawner.rocket = rocketTemplate(world, rocketLooks, app::calmScreen(engine::Engine::current())).handle();
    spawner.balloonSprites = balloonLooks;
    spawner.fruitSprites = fruitLooks;
    spawner.rocketSprites = rocketLooks;
    spawner.balloonPop = sounds("popping/balloon_pop_", 4);
    spawner.fruitPop = sounds("popping/fruit_splash_", 4);
    spawner.rocketPop = &sound("popping/rocket_launch");
}

}  // namespace popping
