// The game's scenes, built in code the way an editor lays them out: objects, names,
// components, field values, references and button bindings, all from assets/.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/engine.h"

namespace scenes {

// The scene list: index 0 the pre-initializing scene, index 1 the initializing scene,
// then "menu", "Upper", "Lower", "Numbers" and "AlphabetsModule"; and the named
// resources ("sparkles"). The asset index must be loaded first (engine::loadAssetIndex).
void registerGameScenes(engine::Engine& engine);

// Content by key (the path below assets/pictures or assets/sounds without extension).
// A missing one is a content error: it fails with a message naming the file.
const engine::Sprite& picture(std::string_view key);
const engine::AudioClip& sound(std::string_view key);

// Every picture the menu shows in its first frame: a platform decodes them while the
// start-up scenes run.
std::vector<const engine::Sprite*> menuPictures();

}  // namespace scenes
