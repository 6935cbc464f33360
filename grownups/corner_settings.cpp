/*
 * Holds the table of settings the corner offers and the rules for reading, stepping and captioning
 * them. Each function starts from currentValue, directly or through another, so a caption and the
 * next tap agree on what is in effect. Nothing here writes to the store; the caller saves what
 * nextValue returns.
 */
#include "grownups/corner_settings.h"

#include <algorithm>

#include "app/calm_screen.h"
#include "app/sound_switches.h"

namespace grownups {

// Each row gives key, label, values, words, fallback and whether it follows the device. The nth
// word names the nth value, values are listed in the order taps step through them, and the
// fallback should be one of them.
const std::vector<CornerSetting>& cornerSettings() {
    static const std::vector<CornerSetting> settings = {
        {"PRACTICE_STEPS", "Practice steps", {0, 1}, {"off", "on"}, 0, false},
        {"LETTER_SOUNDS", "Letter sounds", {0, 1}, {"off", "on"}, 0, false},
        {"PRACTICE_TOLERANCE", "Tolerance", {1, 2, 3}, {"loose", "normal", "strict"}, 2, false},
        {"LEFT_HANDED", "Left-handed", {0, 1}, {"no", "yes"}, 0, false},
        {"KEY_IS_MUSIC_ON", "Music", {0, 1}, {"off", "on"}, 1, false},
        {app::SoundSwitches::kEffectsKey, "Sound effects", {0, 1}, {"off", "on"}, 1, false},
        {app::SoundSwitches::kVoiceKey, "Voice", {0, 1}, {"off", "on"}, 1, false},
        {app::kCalmKey, "Calmer screens", {0, 1}, {"off", "on"}, 0, true},
    };
    return settings;
}

// The pointer stays valid for the rest of the run, because the table is built once and never
// changed. An unknown key gives nullptr.
const CornerSetting* findCornerSetting(const std::string& key) {
    for (const CornerSetting& s : cornerSettings())
        if (s.key == key) return &s;
    return nullptr;
}

namespace {

bool isOneOf(const CornerSetting& setting, int value) {
    return std::find(setting.values.begin(), setting.values.end(), value) != setting.values.end();
}

}  // namespace

int currentValue(const engine::SettingsStore& store, const CornerSetting& setting, bool deviceWish) {
    if (setting.followsDevice) return app::calmScreen(&store, deviceWish) ? 1 : 0;  // the scenes' own rule
    if (!store.hasKey(setting.key)) return setting.fallback;
    const int stored = store.getInt(setting.key, setting.fallback);
    // A stored number outside the list counts as unset: a tolerance of 7 reads as 2.
    return isOneOf(setting, stored) ? stored : setting.fallback;
}

// Steps to the following value and wraps at the end: tolerance goes 2, 3, 1. An unset tolerance
// starts from its fallback 2, so the first tap gives 3. The values list must not be empty, since
// the result is read from it unconditionally.
int nextValue(const engine::SettingsStore& store, const CornerSetting& setting, bool deviceWish) {
    const int now = currentValue(store, setting, deviceWish);
    const auto at = std::find(setting.values.begin(), setting.values.end(), now);
    const auto next = at == setting.values.end() || at + 1 == setting.values.end() ? setting.values.begin() : at + 1;
    return *next;
}

std::string caption(const engine::SettingsStore& store, const CornerSetting& setting, bool deviceWish) {
    const int now = currentValue(store, setting, deviceWish);
    const auto at = std::find(setting.values.begin(), setting.values.end(), now);
    const std::size_t i = static_cast<std::size_t>(at - setting.values.begin());
    // An unset tolerance reads "Tolerance: normal". A value with no matching word is shown as its
    // number.
    std::string text = setting.label + ": " + (i < setting.words.size() ? setting.words[i] : std::to_string(now));
    if (setting.followsDevice && !app::calmChosen(store)) text += " (as the device asks)";
    return text;
}

bool voiceIsOff(const engine::SettingsStore& store) {
    const CornerSetting* voice = findCornerSetting(app::SoundSwitches::kVoiceKey);
    // The device's wish is passed as false because the voice row does not follow the device. An
    // unset voice falls back to 1 and counts as on.
    return voice && currentValue(store, *voice, false) == 0;
}

}  // namespace grownups
