// The settings a family changes in the grown-ups' corner: for each, its key, its words and
// the values a tap steps through. A tap writes the next value at once (the settings
// store's write is the event log's `setting` line); every reader of the key sees it at
// its next read.
#pragma once

#include <string>
#include <vector>

#include "engine/settings/settings_store.h"

namespace grownups {

struct CornerSetting {
    std::string key;                 // the settings key; the control is "Set_" + key
    std::string label;               // "Music"
    std::vector<int> values;         // what a tap steps through, in order
    std::vector<std::string> words;  // each value's word ("off", "on")
    int fallback = 0;                // the value when the key is absent
    bool followsDevice = false;      // CALM: app::calmScreen decides, the device's wish until a grown-up chooses
};

const std::vector<CornerSetting>& cornerSettings();  // in the order they are shown
const CornerSetting* findCornerSetting(const std::string& key);

// What the setting is now: the stored value if it is one of the setting's values, else
// its fallback (or the device's wish, for a setting that follows the device).
int currentValue(const engine::SettingsStore& store, const CornerSetting& setting, bool deviceWish);
int nextValue(const engine::SettingsStore& store, const CornerSetting& setting, bool deviceWish);
// "Music: on", "Calmer screens: on (as the device asks)".
std::string caption(const engine::SettingsStore& store, const CornerSetting& setting, bool deviceWish);

// True when the corner should warn that a child who cannot read hears no letter names.
bool voiceIsOff(const engine::SettingsStore& store);

}  // namespace grownups
