// Persistent integer settings by key, kept in one small text file.
//
// File format: plain text, one setting a line, every line ending in '\n', sorted by key:
//     KEY=VALUE
//   KEY   one or more of A-Z a-z 0-9 _ . -   (nothing else is ever accepted or written)
//   VALUE a decimal 32-bit signed integer, optional leading '-', no spaces
//   Blank lines and lines starting with '#' are ignored; "\r\n" endings are accepted.
//
// Reading: a missing file is a first run (defaults, no warning). An unreadable file gives
// the defaults and one warning. A path that is not a regular file (a FIFO, a device, a
// folder) gives the defaults, one warning, and a store that never writes there. A file
// over kMaxFileBytes is no settings file of ours: it is renamed to "<path>.bad" (never
// deleted), with one warning, and the defaults are used. A corrupt file gives one warning for the whole file and
// keeps every well-formed line: each line stands alone, so a bad one cannot change what a
// good one means. Dropped as corrupt: a bad key, a bad or out-of-range value, a last line
// without its '\n' (a torn write; its value may be cut short), and a key given twice
// (both lines: there is no telling which one was meant). The next write rewrites the file
// without the dropped lines.
//
// Writing: every change rewrites the file at once and atomically: the text goes to
// "<path>.tmp" in the same folder, is flushed and fsync'ed, then renamed over the old file.
// A crash at any point leaves the old file or the new one, never a mix; a leftover temp
// file is ignored and replaced by the next write. If a write fails, the previous file
// stays as it was, the store keeps the new value for this run, warns, and save() retries.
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

    // Loads `path` at once. An empty sink prints warnings to stderr. An empty path keeps
    // the settings in memory for this run only (one warning says so).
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
    bool save();                                    // false (and a warning) if the file could not be written

    void setWarningSink(WarningSink warn);
    void setChangeListener(ChangeListener listener) { listener_ = std::move(listener); }  // told of every accepted setInt (event logs)
    // Told after each write of the file that succeeded: a platform whose files live in
    // memory (the browser) copies them to lasting storage then.
    void setSavedListener(std::function<void()> listener) { saved_ = std::move(listener); }
    const std::string& path() const { return path_; }
    // Where an oversized file was set aside at load, "" if none was: a platform whose
    // files live in memory keeps that copy too.
    const std::string& setAsideAs() const { return setAsideAs_; }

    static constexpr std::size_t kMaxFileBytes = 1 << 20;  // a few dozen short lines are usual

private:
    void load();
    std::string asideName() const;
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
