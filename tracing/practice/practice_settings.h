// The practice steps' settings, read from the game's settings store (settings.txt):
//   PRACTICE_STEPS      0 off (today's tracing, the default), 1 on
//   PRACTICE_TOLERANCE  1 loose, 2 normal (the default), 3 strict
//   LEFT_HANDED         0 (the default), 1: the checker's left-handed allowance
// A missing key is its default; a value out of range plays as the default with one
// warning (a reader warns once per key and value, however often it reads).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/settings/settings_store.h"
#include "tracing/practice/checker.h"

namespace tracing::practice {

constexpr const char* kPracticeStepsKey = "PRACTICE_STEPS";
constexpr const char* kPracticeToleranceKey = "PRACTICE_TOLERANCE";
constexpr const char* kLeftHandedKey = "LEFT_HANDED";

struct PracticeSettings {
    bool steps = false;
    Tolerance tolerance = Tolerance::Normal;
    bool leftHanded = false;

    CheckOptions checkOptions() const { return {tolerance, leftHanded}; }
};

class PracticeSettingsReader {
public:
    using WarningSink = std::function<void(std::string_view)>;
    explicit PracticeSettingsReader(WarningSink warn = {});  // empty: warnings to stderr

    PracticeSettings read(const engine::SettingsStore& store);

private:
    int value(const engine::SettingsStore& store, const char* key, int lo, int hi, int fallback);

    WarningSink warn_;
    std::map<std::string, int, std::less<>> warned_;  // key -> the bad value said
};

}  // namespace tracing::practice
