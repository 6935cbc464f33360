// On every rocket: it rises slowly from the bottom of the screen, its flame out. A tap
// (handled by the spawner, Random) lights the flame and sends it shooting up.
#pragma once

#include "engine/core/behaviour.h"

namespace popping {

class Rocket : public engine::Behaviour {
public:
    void Awake() override;  // the flame's animator off
    void Start() override;  // upwards at 2.25 units a second
};

}  // namespace popping
