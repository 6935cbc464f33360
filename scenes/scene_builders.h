// One builder per scene; registerGameScenes puts them in the scene list.
#pragma once

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "scenes/phonic_list.h"

namespace scenes {

void buildPreInitializingScene(engine::World& world);
void buildInitializingScene(engine::World& world);
void buildMenuScene(engine::World& world);
void buildTracingScene(engine::World& world, const std::string& sceneName);  // "Upper", "Lower", "Numbers"
void buildMemoryMatchScene(engine::World& world);   // "AlphabetsModule"
void registerMatchResources();                     // "sparkles"

const std::vector<PhonicEntry>& phonicEntries();  // assets/data/phonics.tsv, in its order

const std::string& assetDirectory();              // where the asset index was loaded from
void setAssetDirectory(std::string directory);

}  // namespace scenes
