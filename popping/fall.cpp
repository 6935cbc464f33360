/*
 * Sends a fruit down at a steady speed and, once it is tapped, swaps its picture for the matching
 * splash and fades that out. Start stores the collider handle that SplashMe needs to stop further
 * taps, so Start has to run first. SplashMe makes the immediate changes and leaves the slow part
 * to the FadeOut routine. The fruit is not destroyed here: the spawner does that 6 s after the
 * tap, when the fade is over.
 */
#include "popping/fall.h"

#include <charconv>
#include <string>

#include "engine/core/failure.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"

namespace popping {

void Fall::Start() {
    // Set once and never renewed: the speed holds because the template's body has a gravity scale
    // of 0.
    if (auto* body = GetComponent<engine::Rigidbody2D>()) body->velocity = engine::Vec2{0, -1.5f} * 1.5f;
    if (auto* box = GetComponent<engine::BoxCollider2D>()) collider = box->handleAs<engine::BoxCollider2D>();
}

void Fall::SplashMe() {
    // A second tap would start a second FadeOut on the same picture.
    if (auto* box = collider.get()) box->setEnabled(false);
    engine::SpriteRenderer* picture = spriteRenderer.get();
    if (picture) picture->sortingOrder = 3;  // over the fruits still falling
    if (auto* body = GetComponent<engine::Rigidbody2D>()) body->velocity = {0, 0};
    engine::tween::scaleFrom(gameObject(), engine::Vec3{0, 0, 0}, {.time = 0.2f});
    if (picture) {
        // splashFor reads the fruit's number from the picture still showing, so it has to run
        // before the swap; on null the fruit picture stays.
        if (const engine::Sprite* splash = splashFor(picture->sprite)) picture->sprite = splash;
    }
    StartRoutine(FadeOut());
}

const engine::Sprite* Fall::splashFor(const engine::Sprite* fruit) const {
    if (!fruit) {
        engine::logWarning("popping: a tapped fruit has no picture, so no splash is shown");
        return nullptr;
    }
    const std::string& name = fruit->name;
    int number = 0;
    const char* end = name.data() + name.size();
    const auto [stop, error] = std::from_chars(name.data(), end, number);
    // The whole name must be digits: "3" passes, "3a" stops before the end, and an empty or
    // overflowing name fails too.
    const bool isNumber = !name.empty() && error == std::errc() && stop == end;
    // Testing for less than 1 first keeps a negative number out of the unsigned cast. With four
    // splashes "4" gives entry 3 and "5" is refused.
    if (!isNumber || number < 1 || static_cast<std::size_t>(number) > splashSprites.size()) {
        engine::logWarning("popping: fruit picture '" + name + "' has no splash (a fruit's name must be its number, 1 to " +
                           std::to_string(splashSprites.size()) + ")");
        return nullptr;
    }
    return splashSprites[static_cast<std::size_t>(number - 1)];
}

// About twenty steps of 0.15 s after a second at full strength: gone about 4 s after the tap.
// The picture is looked up through its handle after every wait, never kept across one.
engine::Routine Fall::FadeOut() {
    engine::Color color;
    {
        const engine::SpriteRenderer* picture = spriteRenderer.get();
        if (!picture) co_return;
        color = picture->color;
    }
    co_await engine::WaitSeconds{1};
    while (color.a > 0) {
        // Rounding may leave a trace above zero after twenty steps, which costs one more; testing
        // for more than zero ends the loop either way.
        color.a -= 0.05f;
        if (engine::SpriteRenderer* picture = spriteRenderer.get()) picture->color = color;
        co_await engine::WaitSeconds{0.15f};
    }
}

// A clone must fade its own picture, not the template's. The collider needs no mapping, since
// Start looks it up on each clone.
void Fall::remapReferences(const engine::CloneMap& map) { spriteRenderer = map.map(spriteRenderer); }

}  // namespace popping
