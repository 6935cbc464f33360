// The game itself, as the binary sees it: its assets, its engine facilities and its scenes.
#include "main/game_scenes.h"

#include "engine/core/asset_index.h"
#include "engine/core/engine.h"
#include "modules/game.h"
#include "scenekit/content.h"

bool loadGameAssets(const std::string& assetDir) {
    scenekit::setAssetDirectory(assetDir);
    return engine::loadAssetIndex(assetDir);
}

void registerGameScenes(engine::Engine& engine) { modules::registerGameScenes(engine); }

std::vector<const engine::Sprite*> firstPictures() { return modules::menuPictures(); }
