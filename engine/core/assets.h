// Pictures and sound clips as the game sees them: named, engine-owned, alive for the
// whole process. Game code holds `const Sprite*` / `const AudioClip*` and never frees them.
#pragma once

#include <cstdint>
#include <deque>
#include <unordered_map>

#include "engine/core/math.h"
#include <string>
#include <string_view>

namespace engine {

struct Sprite {
    std::string name;           // file name without extension; the game compares names
    std::string key;            // path below assets/pictures without extension: "phonics/apple"
    std::string file;           // path of the picture file below assets/ ("" for made-up sprites)
    int width = 0;              // pixels
    int height = 0;
    float pixelsPerUnit = 100;  // 100 px make one world unit
    Vec2 pivot{0.5f, 0.5f};     // the point of the picture at its object's position (0,0 bottom left)

    float worldWidth() const { return static_cast<float>(width) / pixelsPerUnit; }
    float worldHeight() const { return static_cast<float>(height) / pixelsPerUnit; }
};

struct AudioClip {
    std::string name;           // file name without extension
    std::string key;            // path below assets/sounds (or assets/music) without extension
    std::string file;           // path of the sound file below assets/
    float length = 0;           // seconds
};

// Owns every picture and clip loaded in the process. Addresses stay valid for ever
// (a deque never moves its elements), so raw pointers to them are safe to keep.
// Assets are found by key; names may repeat across folders.
class AssetStore {
public:
    const Sprite* sprite(std::string_view key) const;     // nullptr if unknown
    const AudioClip* clip(std::string_view key) const;    // nullptr if unknown
    const Sprite& addSprite(Sprite s);                    // an existing key keeps its first entry
    bool setPivot(std::string_view key, Vec2 pivot);      // content's choice, before the picture is used
    int setPixelsPerUnit(std::string_view keyPrefix, float ppu);  // every picture whose key starts so; how many
    const AudioClip& addClip(AudioClip c);

    const std::deque<Sprite>& sprites() const { return sprites_; }
    const std::deque<AudioClip>& clips() const { return clips_; }

private:
    std::deque<Sprite> sprites_;
    std::deque<AudioClip> clips_;
    std::unordered_map<std::string, const Sprite*> spriteIndex_;
    std::unordered_map<std::string, const AudioClip*> clipIndex_;
};

AssetStore& assets();  // the process's store: filled by the platform at start, never emptied

}  // namespace engine
