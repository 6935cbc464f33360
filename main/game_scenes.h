// The game's content and scenes, in scene-list order. The binary knows nothing else about the game.
#pragma once

#include <string>

namespace engine {
class Engine;
}

bool loadGameAssets(const std::string& assetDir);  // false (with a warning) if the index is missing or bad
void registerGameScenes(engine::Engine& engine);
