// The scenes of the start-up and the menu.
#pragma once

#include <vector>

#include "app/module.h"
#include "engine/core/world.h"

namespace app {

void buildPreInitializingScene(engine::World& world);  // index 0: the pause before start-up
void buildInitializingScene(engine::World& world);     // index 1: the catalogue's content
void buildMenuScene(engine::World& world, const Menu& entries);

// Every picture the menu shows in its first frame.
std::vector<const engine::Sprite*> menuPictures(const Menu& entries);

}  // namespace app
