// The letter's sound after its name: with the setting "LETTER_SOUNDS" at 1, a letter scene
// says the letter's common sound ("A ... /a/") in the voice that has just named it, and the
// dots of the first stroke wait until it has been said. Any other value, or no settings
// at all, leaves the letter as it always was: no sound, the dots after 1 s.
#include <algorithm>

#include "engine/settings/settings_store.h"
#include "tracing/game_controller.h"

namespace tracing {

namespace {

constexpr float kNameToSound = 0.15f;  // a breath between the name and the sound
constexpr float kSoundToDots = 0.1f;
constexpr float kDotsAfterOutline = 1;  // the dots of a letter scene, when no sound is said

}  // namespace

bool GameController::letterSoundsOn() const {
    const auto* settings = engine().service<engine::SettingsStore>();
    return settings && settings->getInt(kLetterSoundsKey, 0) == 1;
}

// Called as the name starts: the sound follows when the name is over. PopulateLetter
// stops this controller's routines first, so a letter left early never says its sound
// over the next one.
void GameController::sayLetterSoundAfter(const engine::AudioClip* name) {
    letterSoundSaidBy = 0;
    if (!inLetterScene() || !letterSoundsOn() || currentLetterIndex < 0 ||
        static_cast<std::size_t>(currentLetterIndex) >= letterSoundClips.size())
        return;
    const engine::AudioClip* sound = letterSoundClips[static_cast<std::size_t>(currentLetterIndex)];
    if (!sound) return;
    const float delay = (name ? name->length : 0) + kNameToSound;
    letterSoundSaidBy = engine().clock().time + delay + sound->length;
    StartRoutine(SayLetterSoundRoutine(sound, delay));
}

engine::Routine GameController::SayLetterSoundRoutine(const engine::AudioClip* sound, float delay) {
    co_await engine::WaitSeconds{delay};
    playOneShot(sound);
}

float GameController::firstDotsDelay() const {
    if (letterSoundSaidBy <= 0) return kDotsAfterOutline;
    const double wait = letterSoundSaidBy + kSoundToDots - engine().clock().time;
    return std::max(kDotsAfterOutline, static_cast<float>(wait));
}

}  // namespace tracing
