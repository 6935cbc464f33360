/*
 * Turns asset keys into references, so callers have no null to check. Both lookups rely on
 * engine::fail not returning, since the pointer is dereferenced right after it.
 */
#include "scenes/scenes.h"

#include "engine/core/failure.h"

namespace scenes {

const engine::Sprite& picture(std::string_view key) {
    const engine::Sprite* s = engine::assets().sprite(key);
    if (!s) engine::fail("missing asset: pictures/" + std::string(key) + ".png");
    return *s;
}

const engine::AudioClip& sound(std::string_view key) {
    const engine::AudioClip* c = engine::assets().clip(key);
    if (!c) engine::fail("missing asset: sounds/" + std::string(key));
    return *c;
}

}  // namespace scenes
