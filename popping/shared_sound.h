// The scene's shared sound source, as the popping play finds it when a run starts: the
// source on the scene's object named "SoundManager" (the memory match's sound player).
// None: the play is silent.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/handle.h"

namespace popping {

engine::Handle<engine::AudioSource> sharedSoundSource();

}  // namespace popping
