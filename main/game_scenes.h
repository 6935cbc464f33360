// The game's scenes, in scene-list order. The binary knows nothing else about the game.
#pragma once

namespace engine {
class Engine;
}

void registerGameScenes(engine::Engine& engine);
