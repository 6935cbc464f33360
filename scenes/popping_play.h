// The popping play of the memory match scene, laid into the board's reward object.
#pragma once

#include "engine/core/world.h"

namespace scenes {

// Fills the (switched-off) reward object: it shows the slightly see-through backdrop
// itself and carries the spawner with its pictures and sounds; the templates "Balloon",
// "Fall" and "Rocket" wait switched off beside it, because the board's reset destroys
// every child of the reward object (the spawned clones).
//
// Drawing order: the cards use orders 0 and 1; backdrop and objects share order 2, the
// backdrop at z -0.25 behind every object (z -9.5 to -0.5); a splashed fruit goes to 3.
void makePoppingPlay(engine::World& world, engine::GameObject& reward);

}  // namespace scenes
