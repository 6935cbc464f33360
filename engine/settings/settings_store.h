// Persistent integer settings by key, kept in one small text file (KEY=VALUE lines) that
// is rewritten atomically on every change. The format and the handling of a bad file are
// written beside the code in settings_store.cpp.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class SettingsStore {
public:
    using WarningSink = std::function<void(std::string_view)>;
    using ChangeListener = std::function<void(std::string_view key, int value)>;

    // Loads `path` at once: a missing file gives the defaults; an unreadable, oversized or
    // corrupt one gives one warning and the defaults or its good lines. An empty sink prints
    // warnings to stderr. An empty path keeps the settings in memory for this run only (one
    // warning says so).
    explicit SettingsStore(std::string path, WarningSink warn = {});

    // $XDG_DATA_HOME/<app>/settings.txt where that is absolute, else
    // <home>/.local/share/<app>/settings.txt with the home from an absolute $HOME or the
    // password database; makes the folder. "" where no home can be found.
    static std::string defaultPath(std::string_view appName);
    static bool isValidKey(std::string_view key);

    int getInt(std::string_view key, int fallback) const;
    void setInt(std::string_view key, int value);   // writes the file at once; bad keys refused with a warning
    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);           // writes the file at once if the key was there
    bool save();                                    // false (and a warning) if the file could not be written; the old file stays
    // Every setting at once (an import): one write; the change listener hears each key
    // whose value is new. Bad keys are dropped with a warning. False if the write failed
    // (the old values and file stay).
    bool replaceAll(const std::map<std::string, int, std::less<>>& values);
    const std::map<std::string, int, std::less<>>& values() const { return values_; }

    void setWarningSink(WarningSink warn);
    void setChangeListener(ChangeListener listener) { listener_ = std::move(listener); }  // told of every accepted setInt (event logs)
    // Told after each write of the file that succeeded: a platform whose files live in
    // memory (the browser) copies them to lasting storage then.
    void setSavedListener(std::function<void()> listener) { saved_ = std::move(listener); }
    // Another file of the settings' folder was written (progress.json): it is kept the
    // same way, through the same listener.
    void folderWritten() const {
        if (saved_) saved_();
    }
    const std::string& path() const { return path_; }
    // Where an oversized file was set aside at load, "" if none was: a platform whose
    // files live in memory keeps that copy too.
    const std::string& setAsideAs() const { return setAsideAs_; }

    static constexpr std::size_t kMaxFileBytes = 1 << 20;  // a few dozen short lines are usual

private:
    void load();
    bool checkKey(std::string_view key, const char* operation) const;
    void warn(std::string_view message) const;

    std::string path_;
    WarningSink warn_;
    ChangeListener listener_;
    std::function<void()> saved_;
    std::map<std::string, int, std::less<>> values_;
    std::string setAsideAs_;
    bool writable_ = true;  // false for a path that is not a regular file
};

}  // namespace engine
