// The whole game as the binaries and the tests see it: the modules of the table
// (modules/CMakeLists.txt), in its order.
#pragma once

#include <vector>

#include "app/module.h"
#include "engine/core/engine.h"

namespace modules {

const std::vector<app::Module>& gameModules();  // the table, made by the build

// The scene list: index 0 the pre-initializing scene, index 1 the initializing scene,
// then "menu" and every module's scenes; and the named resources ("sparkles"). The
// asset index must be loaded first (engine::loadAssetIndex).
void registerGameScenes(engine::Engine& engine);

// Every picture the menu shows in its first frame: a platform decodes them while the
// start-up scenes run.
std::vector<const engine::Sprite*> menuPictures();

}  // namespace modules
