// On every fruit: it falls slowly from the top of the screen. Tapped (the spawner, Random,
// calls SplashMe), it stops, turns into its splash and fades away.
//
// A fruit's picture is named by its number ("1", "2", ...), and splash n - 1 belongs to
// fruit n. A picture whose name is no such number shows no splash: the fruit fades as it
// is, and a warning names the picture.
#pragma once

#include <vector>

#include "engine/core/assets.h"
#include "engine/core/behaviour.h"

namespace engine {
class BoxCollider2D;
class SpriteRenderer;
}  // namespace engine

namespace popping {

class Fall : public engine::Behaviour {
public:
    // --- set in the editor
    std::vector<const engine::Sprite*> splashSprites;         // entry n - 1: the splash of fruit "n"
    engine::Handle<engine::SpriteRenderer> spriteRenderer;    // the fruit's picture

    void Start() override;  // falling at 2.25 units a second; remembers the collider
    void SplashMe();        // the tap: no more taps, stop, splash, fade out

    // The splash picture for a fruit picture, or null (with a warning) when there is none.
    const engine::Sprite* splashFor(const engine::Sprite* fruit) const;

    void remapReferences(const engine::CloneMap& map) override;

private:
    engine::Routine FadeOut();

    engine::Handle<engine::BoxCollider2D> collider;
};

}  // namespace popping
