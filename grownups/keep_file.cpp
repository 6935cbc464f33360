#include "grownups/keep_file.h"

#include <climits>
#include <filesystem>
#include <memory>

#include "engine/core/json_line.h"
#include "engine/core/json_reader.h"
#include "engine/core/text_file.h"
#include "engine/settings/atomic_file.h"

namespace grownups {

namespace practice = tracing::practice;

namespace {

constexpr const char* kFormat = "chalkdots-export";

std::string settingsText(const std::map<std::string, int, std::less<>>& settings) {
    std::string text;
    for (const auto& [key, value] : settings) text += key + "=" + std::to_string(value) + "\n";
    return text;
}

bool readFile(const std::string& path, std::size_t cap, std::string& text, std::string& why) {
    int error = 0;
    const engine::ReadResult r = engine::readSmallFile(path, cap, text, error);
    if (r == engine::ReadResult::Ok) return true;
    why = "cannot read " + engine::quotable(path, 200) + ": " + engine::describe(r, cap, error);
    return false;
}

// The settings file beside the progress, read as the store reads it (a missing file is
// no settings at all), with every warning turned into a refusal.
bool loadSettings(const std::string& settingsPath, engine::SettingsStore*& out, std::unique_ptr<engine::SettingsStore>& own,
                  std::string& why) {
    std::string warning;
    own = std::make_unique<engine::SettingsStore>(settingsPath, [&](std::string_view w) {
        if (warning.empty()) warning = std::string(w);
    });
    if (!warning.empty()) {
        why = "the settings file is not usable: " + warning;
        return false;
    }
    out = own.get();
    return true;
}

}  // namespace

std::string keepFileText(const Keepsake& keep) {
    std::string settings = "{";
    for (const auto& [key, value] : keep.settings) {
        if (settings.size() > 1) settings += ",";
        settings += engine::JsonLine::quote(key) + ":" + std::to_string(value);
    }
    settings += "}";
    practice::ProgressBook book = keep.progress;
    engine::JsonLine line;
    line.field("format", kFormat).field("version", kKeepFormatVersion).raw("settings", settings);
    line.field("progress", practice::progressJson(book));
    return line.str() + "\n";
}

bool readKeepFile(std::string_view text, Keepsake& out, std::string& why) {
    if (text.size() > kMaxKeepFileBytes) return why = "the file is too large to be a Chalkdots export", false;
    std::string error;
    const std::optional<engine::JsonValue> root = engine::parseJson(text, &error);
    if (!root) return why = "the file is damaged (not JSON: " + error + ")", false;
    const engine::JsonValue* format = root->isObject() ? root->find("format") : nullptr;
    if (!format || !format->isString() || format->text != kFormat) return why = "the file is not a Chalkdots export", false;
    const engine::JsonValue* version = root->find("version");
    const std::optional<long long> v = version ? version->integer(1, INT_MAX) : std::nullopt;
    if (!v) return why = "the file's version is missing or wrong", false;
    if (*v > kKeepFormatVersion) return why = "the file comes from a newer Chalkdots; update this one first", false;

    Keepsake keep;
    const engine::JsonValue* settings = root->find("settings");
    if (!settings || !settings->isObject()) return why = "the file has no settings", false;
    for (const engine::JsonMember& m : settings->members) {
        if (!engine::SettingsStore::isValidKey(m.key))
            return why = "the file holds a bad setting name '" + engine::quotable(m.key, 40) + "'", false;
        const std::optional<long long> value = m.value.integer(INT_MIN, INT_MAX);
        if (!value) return why = "the setting " + m.key + " has a bad value", false;
        if (!keep.settings.emplace(m.key, static_cast<int>(*value)).second)
            return why = "the setting " + m.key + " is given twice", false;
    }
    const engine::JsonValue* progress = root->find("progress");
    if (!progress || !progress->isString()) return why = "the file has no progress", false;
    const practice::ProgressReport report = practice::parseProgress(progress->text, keep.progress);
    if (report.result != practice::ProgressRead::Ok)
        return why = "the progress in the file is damaged (" + report.problem + ")", false;
    out = std::move(keep);
    return true;
}

bool exportKeepFile(const std::string& settingsPath, const std::string& file, std::string& why) {
    std::unique_ptr<engine::SettingsStore> own;
    engine::SettingsStore* settings = nullptr;
    if (!loadSettings(settingsPath, settings, own, why)) return false;
    Keepsake keep;
    keep.settings = settings->values();
    const std::string progressPath = practice::ProgressStore::pathBeside(settingsPath);
    std::string progressText;
    int error = 0;
    const engine::ReadResult r = engine::readSmallFile(progressPath, practice::kMaxFileBytes * 2, progressText, error);
    if (r == engine::ReadResult::Ok) {
        const practice::ProgressReport report = practice::parseProgress(progressText, keep.progress);
        if (report.result != practice::ProgressRead::Ok)
            return why = "the progress file is damaged (" + report.problem + "); nothing was exported", false;
    } else if (r != engine::ReadResult::Missing) {
        return why = "cannot read " + engine::quotable(progressPath, 200) + ": " + engine::describe(r, practice::kMaxFileBytes * 2, error),
               false;
    }
    std::string problem;
    if (!engine::writeFileAtomically(file, keepFileText(keep), problem)) return why = "cannot write the export: " + problem, false;
    return true;
}

bool importKeepFile(const std::string& settingsPath, const std::string& file, std::string& why) {
    std::string text;
    if (!readFile(file, kMaxKeepFileBytes, text, why)) return false;
    Keepsake keep;
    if (!readKeepFile(text, keep, why)) return why = engine::quotable(file, 200) + ": " + why + "; nothing was changed", false;
    std::string before;
    const bool hadSettings = readFile(settingsPath, engine::SettingsStore::kMaxFileBytes, before, why);
    why.clear();
    std::string problem;
    if (!engine::writeFileAtomically(settingsPath, settingsText(keep.settings), problem))
        return why = "cannot write the settings (" + problem + "); nothing was changed", false;
    practice::ProgressBook book = keep.progress;
    if (!engine::writeFileAtomically(practice::ProgressStore::pathBeside(settingsPath), practice::progressJson(book), problem)) {
        // A device that had no settings file gets none: new settings beside the old
        // progress would be one without the other.
        std::string ignored;
        std::error_code alsoIgnored;
        if (hadSettings) engine::writeFileAtomically(settingsPath, before, ignored);
        else std::filesystem::remove(settingsPath, alsoIgnored);
        return why = "cannot write the progress (" + problem + "); the settings were put back", false;
    }
    return true;
}

bool importInto(engine::SettingsStore& settings, practice::ProgressStore& progress, const Keepsake& keep, std::string& why) {
    const practice::ProgressBook before = progress.book();
    progress.replace(keep.progress);
    if (!progress.save()) {
        progress.replace(before);
        return why = "the progress could not be written; nothing was changed", false;
    }
    if (!settings.replaceAll(keep.settings)) {
        progress.replace(before);
        return why = "the settings could not be written; nothing was changed", false;
    }
    return true;
}

}  // namespace grownups
