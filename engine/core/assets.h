// Pictures and sound clips as the game sees them: named, engine-owned, alive for the
// whole process. Game code holds `const Sprite*` / `const AudioClip*` and never frees them.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace engine {

struct Sprite {
    std::string name;           // file name without extension; the game compares names
    int width = 0;              // pixels
    int height = 0;
    float pixelsPerUnit = 100;  // 100 px make one world unit
    std::uint32_t textureId = 0;  // the renderer's own id, 0 until a backend loads it

    float worldWidth() const { return static_cast<float>(width) / pixelsPerUnit; }
    float worldHeight() const { return static_cast<float>(height) / pixelsPerUnit; }
};

struct AudioClip {
    std::string name;           // file name without extension
    float length = 0;           // seconds
    std::uint32_t soundId = 0;  // the audio backend's own id
};

// Owns every picture and clip loaded in the process. Addresses stay valid for ever
// (a deque never moves its elements), so raw pointers to them are safe to keep.
class AssetStore {
public:
    const Sprite* sprite(std::string_view name) const;     // nullptr if unknown
    const AudioClip* clip(std::string_view name) const;    // nullptr if unknown
    const Sprite& addSprite(Sprite s);                     // replaces nothing: names are unique
    const AudioClip& addClip(AudioClip c);

    const std::deque<Sprite>& sprites() const { return sprites_; }
    const std::deque<AudioClip>& clips() const { return clips_; }

private:
    std::deque<Sprite> sprites_;
    std::deque<AudioClip> clips_;
};

AssetStore& assets();  // the process's store: filled by the platform at start, never emptied

}  // namespace engine
