// The game itself, as the binary sees it: its assets, its engine facilities and its scenes.
#include "main/game_scenes.h"

#include "engine/core/asset_index.h"
#include "engine/core/engine.h"
#include "scenes/scene_builders.h"
#include "scenes/scenes.h"

bool loadGameAssets(const std::string& assetDir) {
    scenes::setAssetDirectory(assetDir);
    return engine::loadAssetIndex(assetDir);
}

void registerGameScenes(engine::Engine& engine) { scenes::registerGameScenes(engine); }

std::vector<const engine::Sprite*> firstPictures() { return scenes::menuPictures(); }
