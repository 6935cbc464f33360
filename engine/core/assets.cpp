/*
 * Keeps sprites and clips in deques, with a map from key to address beside each. Lookups use the
 * maps, while changes to sprites walk the deque.
 */
#include "engine/core/assets.h"

namespace engine {

const Sprite* AssetStore::sprite(std::string_view key) const {
    auto it = spriteIndex_.find(std::string(key));
    return it == spriteIndex_.end() ? nullptr : it->second;
}

const AudioClip* AssetStore::clip(std::string_view key) const {
    auto it = clipIndex_.find(std::string(key));
    return it == clipIndex_.end() ? nullptr : it->second;
}

const Sprite& AssetStore::addSprite(Sprite s) {
    // An entry without a key goes in under its name, so a second keyless one of that name returns
    // the first.
    if (s.key.empty()) s.key = s.name;
    if (const Sprite* existing = sprite(s.key)) return *existing;
    const Sprite& added = sprites_.emplace_back(std::move(s));
    spriteIndex_[added.key] = &added;
    return added;
}

const AudioClip& AssetStore::addClip(AudioClip c) {
    if (c.key.empty()) c.key = c.name;
    if (const AudioClip* existing = clip(c.key)) return *existing;
    const AudioClip& added = clips_.emplace_back(std::move(c));
    clipIndex_[added.key] = &added;
    return added;
}

bool AssetStore::setPivot(std::string_view key, Vec2 pivot) {
    // The map holds const pointers, so the change needs the deque's own element.
    for (Sprite& s : sprites_)
        if (s.key == key) {
            s.pivot = pivot;
            return true;
        }
    return false;
}

int AssetStore::setPixelsPerUnit(std::string_view keyPrefix, float ppu) {
    int changed = 0;
    // substr stops at the key's end, so a key shorter than the prefix compares unequal; an empty
    // prefix matches every sprite.
    for (Sprite& s : sprites_)
        if (std::string_view(s.key).substr(0, keyPrefix.size()) == keyPrefix) {
            s.pixelsPerUnit = ppu;
            ++changed;
        }
    return changed;
}

AssetStore& assets() {
    static AssetStore store;
    return store;
}

}  // namespace engine
