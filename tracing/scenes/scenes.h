// The tracing scenes "Upper", "Lower" and "Numbers", with the phonic pictures.
#pragma once

#include <string>

#include "engine/core/world.h"

namespace tracing {

void buildTracingScene(engine::World& world, const std::string& sceneName);  // "Upper", "Lower", "Numbers"

}  // namespace tracing
