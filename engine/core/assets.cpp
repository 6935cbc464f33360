#include "engine/core/assets.h"

namespace engine {

const Sprite* AssetStore::sprite(std::string_view name) const {
    for (const Sprite& s : sprites_)
        if (s.name == name) return &s;
    return nullptr;
}

const AudioClip* AssetStore::clip(std::string_view name) const {
    for (const AudioClip& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

const Sprite& AssetStore::addSprite(Sprite s) {
    if (const Sprite* existing = sprite(s.name)) return *existing;
    return sprites_.emplace_back(std::move(s));
}

const AudioClip& AssetStore::addClip(AudioClip c) {
    if (const AudioClip* existing = clip(c.name)) return *existing;
    return clips_.emplace_back(std::move(c));
}

AssetStore& assets() {
    static AssetStore store;
    return store;
}

}  // namespace engine
