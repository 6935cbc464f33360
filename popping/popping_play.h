// The popping play of the memory match scene, laid into the board's reward object.
#pragma once

#include "engine/core/world.h"

namespace popping {

// Fills the (switched-off) reward object with the spawner and its pictures and sounds.
// Beside it, switched off, wait what must outlive the board's reset (which destroys
// every child of the reward: the spawned clones): the slightly see-through backdrop
// "PoppingBackdrop", fitted to the view and shown while the reward is on, and the
// templates "Balloon", "Fall" and "Rocket".
//
// Drawing order: the cards use orders 0 and 1; backdrop and objects share order 2, the
// backdrop at z -0.25 behind every object (z -9.5 to -0.5); a splashed fruit goes to 3.
void makePoppingPlay(engine::World& world, engine::GameObject& reward);

}  // namespace popping
