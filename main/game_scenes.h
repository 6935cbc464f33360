// The game's content and scenes, in scene-list order. The binary knows nothing else about the game.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Engine;
struct Sprite;
}

bool loadGameAssets(const std::string& assetDir);  // false (with a warning) if the index is missing or bad
void registerGameScenes(engine::Engine& engine);
std::vector<const engine::Sprite*> firstPictures();  // what the first scene after start-up shows
