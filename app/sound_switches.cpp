#include "app/sound_switches.h"

#include "engine/settings/settings_store.h"

namespace app {

namespace {

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace

// Clip files sit in folders by what they are (assets/index.tsv): music/ for music,
// sounds/effects, sounds/completion (jingles) and sounds/popping for effects, and every
// other folder of sounds/ holds spoken words.
SoundSwitches::Kind SoundSwitches::kindOf(const engine::AudioClip& clip) {
    const std::string_view file = clip.file;
    if (startsWith(file, "music/")) return Kind::Music;
    for (std::string_view folder : {"sounds/effects/", "sounds/completion/", "sounds/popping/"})
        if (startsWith(file, folder)) return Kind::Effect;
    return startsWith(file, "sounds/") ? Kind::Voice : Kind::Effect;
}

SoundSwitches::SoundSwitches(engine::Engine& engine) : engine_(engine) { engine_.provide<engine::ClipGain>(*this); }

SoundSwitches::~SoundSwitches() {
    if (engine_.service<engine::ClipGain>() == this) engine_.withdraw<engine::ClipGain>();
}

float SoundSwitches::gain(const engine::AudioClip& clip) const {
    const engine::SettingsStore* settings = engine_.service<engine::SettingsStore>();
    if (!settings) return 1;
    switch (kindOf(clip)) {
        case Kind::Voice: return settings->getInt(kVoiceKey, 1) == 0 ? 0.0f : 1.0f;
        case Kind::Effect: return settings->getInt(kEffectsKey, 1) == 0 ? 0.0f : 1.0f;
        case Kind::Music: return 1;
    }
    return 1;
}

}  // namespace app
