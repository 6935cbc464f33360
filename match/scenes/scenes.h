// The memory match scene with its popping reward, and the resources it clones.
#pragma once

#include "engine/core/world.h"

namespace match {

void buildMemoryMatchScene(engine::World& world);  // Config::AlphabetModuleScene
void registerMatchResources();                     // "sparkles"

}  // namespace match
