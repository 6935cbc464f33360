/*
 * Turns the stored integers into a PracticeSettings: read() fetches each key through value(),
 * which passes an in-range number on and otherwise hands back the fallback, using warned_ to keep
 * repeated reads from repeating a warning.
 */
#include "tracing/practice/practice_settings.h"

#include <iostream>
#include <utility>

namespace tracing::practice {

PracticeSettingsReader::PracticeSettingsReader(WarningSink warn) : warn_(std::move(warn)) {}

int PracticeSettingsReader::value(const engine::SettingsStore& store, const char* key, int lo, int hi, int fallback) {
    const int v = store.getInt(key, fallback);
    if (v >= lo && v <= hi) {
        warned_.erase(key);  // a bad value that comes back later is said again
        return v;
    }
    // The last bad number said is kept per key: 5 read three times warns once, a change to 7 warns
    // again, and going back to 5 warns once more because 7 replaced it.
    const auto it = warned_.find(key);
    if (it == warned_.end() || it->second != v) {
        warned_[key] = v;
        const std::string message = std::string("settings: ") + key + "=" + std::to_string(v) + " is out of range (" +
                                    std::to_string(lo) + ".." + std::to_string(hi) + "); playing with " +
                                    std::to_string(fallback);
        if (warn_) warn_(message);
        else std::cerr << message << '\n';
    }
    return fallback;
}

PracticeSettings PracticeSettingsReader::read(const engine::SettingsStore& store) {
    PracticeSettings s;
    s.steps = value(store, kPracticeStepsKey, 0, 1, 0) == 1;
    s.tolerance = static_cast<Tolerance>(value(store, kPracticeToleranceKey, 1, 3, 2));
    s.leftHanded = value(store, kLeftHandedKey, 0, 1, 0) == 1;
    return s;
}

}  // namespace tracing::practice
