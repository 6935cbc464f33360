/*
 * Checks again on each update; one system still playing keeps the whole object, and having none
 * removes it.
 */
#include "match/particles_end.h"

#include "engine/core/world.h"
#include "engine/render/particle_system.h"

namespace match {

void DestroyWhenParticlesEnd::Update() {
    for (engine::ParticleSystem* system : gameObject().GetComponentsInChildren<engine::ParticleSystem>())
        if (system->isPlaying()) return;
    world().destroy(gameObject());
}

}  // namespace match
