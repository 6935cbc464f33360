/*
 * Looks the source up by object name on each call and caches nothing; a missing object and a
 * missing source both give an empty handle.
 */
#include "popping/shared_sound.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace popping {

engine::Handle<engine::AudioSource> sharedSoundSource() {
    engine::GameObject* player = engine::Engine::current().world().find("SoundManager");
    auto* source = player ? player->GetComponent<engine::AudioSource>() : nullptr;
    return source ? source->handleAs<engine::AudioSource>() : engine::Handle<engine::AudioSource>();
}

}  // namespace popping
