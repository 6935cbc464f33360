// The family's sound switches beside the match's music switch: the voice (every spoken
// clip: letter and number names, picture names, letter sounds, praise, "is for") and the
// effects (every other clip but music), each on unless its setting is 0. Off is silent
// with every timing and `sound` line as it is, as --mute; read at every play, so a change
// in the grown-ups' corner takes effect at once.
//
//   app::SoundSwitches switches(engine);   // provides itself as the engine's ClipGain
#pragma once

#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"

namespace app {

class SoundSwitches : public engine::ClipGain {
public:
    static constexpr const char* kVoiceKey = "VOICE";
    static constexpr const char* kEffectsKey = "SOUND_EFFECTS";

    enum class Kind { Voice, Effect, Music };
    static Kind kindOf(const engine::AudioClip& clip);  // by the clip's folder under assets/

    explicit SoundSwitches(engine::Engine& engine);
    ~SoundSwitches() override;
    SoundSwitches(const SoundSwitches&) = delete;
    SoundSwitches& operator=(const SoundSwitches&) = delete;

    float gain(const engine::AudioClip& clip) const override;

private:
    engine::Engine& engine_;
};

}  // namespace app
