/*
 * Hands the build's module table to the app layer for registration and menu pictures.
 */
#include "modules/game.h"

namespace modules {

void registerGameScenes(engine::Engine& engine) { app::registerModules(engine, gameModules()); }

std::vector<const engine::Sprite*> menuPictures() { return app::firstPictures(gameModules()); }

}  // namespace modules
