// Shows the popping play's backdrop while its object, the reward, is switched on. The
// backdrop is an object of its own beside the reward: it is fitted to the view (which
// scales it, and must not scale the spawned objects), and the board's reset, which
// destroys every child of the reward, must leave it.
#pragma once

#include "engine/core/behaviour.h"

namespace popping {

class Backdrop : public engine::Behaviour {
public:
    engine::ObjectHandle picture;  // set in the editor; switched off while the reward is

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace popping
