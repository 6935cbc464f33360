// Removes its object once every particle system on it and below it has stopped and its
// last particle is gone: the "sparkles" of a completed level clean up after themselves
// instead of piling up over an afternoon of play.
#pragma once

#include "engine/core/behaviour.h"

namespace match {

class DestroyWhenParticlesEnd : public engine::Behaviour {
public:
    void Update() override;
};

}  // namespace match
