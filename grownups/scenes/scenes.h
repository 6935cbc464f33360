// The grown-ups' corner's scene.
#pragma once

#include "engine/core/world.h"

namespace grownups {

void buildCornerScene(engine::World& world);

}  // namespace grownups
