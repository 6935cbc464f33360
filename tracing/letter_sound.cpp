// The letter's sound after its name: with the setting "LETTER_SOUNDS" at 1, a letter scene
// says the letter's common sound ("A ... /a/") in the voice that has just named it, and the
// dots of the first stroke wait until it has been said. 0, no such setting or no settings
// at all leave the letter as it always was: no sound, the dots after 1 s; so does any
// other value, with a warning.
#include <algorithm>
#include <cstdio>

#include "engine/settings/settings_store.h"
#include "tracing/game_controller.h"

namespace tracing {

namespace {

constexpr float kNameToSound = 0.15f;  // a breath between the name and the sound
constexpr float kSoundToDots = 0.1f;
constexpr float kDotsAfterOutline = 1;  // the dots of a letter scene, when no sound is said

}  // namespace

// A value other than 0 and 1 is a hand-edited file's mistake: off, and said once.
bool GameController::letterSoundsOn() const {
    const auto* settings = engine().service<engine::SettingsStore>();
    const int value = settings ? settings->getInt(kLetterSoundsKey, 0) : 0;
    static int warnedAbout = 0;
    if (value != 0 && value != 1 && value != warnedAbout) {
        warnedAbout = value;
        std::fprintf(stderr, "settings: %s=%d is neither 0 nor 1; the letter sounds stay off\n", kLetterSoundsKey, value);
    }
    return value == 1;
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
