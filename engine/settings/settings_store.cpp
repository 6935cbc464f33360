#include "engine/settings/settings_store.h"

#include "engine/core/text_file.h"
#include "engine/settings/atomic_file.h"
#include "engine/settings/user_files.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <set>
#include <utility>
#include <vector>


namespace engine {
namespace {

std::string inQuotes(std::string_view s) {
    std::string out(1, '"');
    out.append(s).push_back('"');
    return out;
}

// The number must fill the whole text: "-12" passes, while "12x", " 12", "+12" and a value too
// large for an int are refused.
bool parseValue(std::string_view text, int& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty();
}

struct Parsed {
    std::map<std::string, int, std::less<>> values;
    int badLines = 0;
    int firstBadLine = 0;
};

void markBad(Parsed& p, int lineNumber) {
    if (p.badLines++ == 0) p.firstBadLine = lineNumber;
}

// File format: plain text, one setting a line, every line ending in '\n', sorted by key:
//     KEY=VALUE
//   KEY   one or more of A-Z a-z 0-9 _ . -   (nothing else is ever accepted or written)
//   VALUE a decimal 32-bit signed integer, optional leading '-', no spaces
//   Blank lines and lines starting with '#' are ignored; "\r\n" endings are accepted.
// Each line stands alone, so a bad one cannot change what a good one means. Dropped as
// corrupt: a bad key, a bad or out-of-range value, a last line without its '\n' (a torn
// write; its value may be cut short), and a key given twice (both lines: there is no
// telling which one was meant).
Parsed parse(std::string_view text) {
    Parsed p;
    std::set<std::string, std::less<>> duplicates;
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        // Saved lines all end in a newline, so a last line without one may be cut short:
        // "volume=10" could be the start of "volume=100". It is dropped even if it parses.
        if (newline == std::string_view::npos) { markBad(p, lineNumber); break; }  // torn
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Comments and blank lines are not kept in the result, so the next save writes the file
        // without them.
        if (line.empty() || line.front() == '#') continue;
        const std::size_t eq = line.find('=');
        const std::string_view key = line.substr(0, eq);
        int value = 0;
        // The test for a missing '=' comes first, because key is then the whole line and there is
        // no value to read.
        if (eq == std::string_view::npos || !SettingsStore::isValidKey(key) ||
            !parseValue(line.substr(eq + 1), value)) {
            markBad(p, lineNumber);
            continue;
        }
        if (!p.values.emplace(std::string(key), value).second) {
            duplicates.emplace(key);
            markBad(p, lineNumber);
        }
    }
    // Repeated keys are erased only after the loop; erased at once, a third line with the same key
    // would be accepted as new. Three such lines count as three bad ones: two marked in the loop,
    // one here.
    for (const std::string& key : duplicates) {
        p.values.erase(key);
        ++p.badLines;  // the first line of the pair is dropped too
    }
    return p;
}

}  // namespace

// The sink is taken here, although it can be set later, because load may already need to warn.
SettingsStore::SettingsStore(std::string path, WarningSink warn)
    : path_(std::move(path)), warn_(std::move(warn)) {
    load();
}

namespace {

bool isAbsolute(const char* path) { return path && path[0] == '/'; }

}  // namespace

std::string SettingsStore::defaultPath(std::string_view appName) {
    namespace fs = std::filesystem;
    fs::path base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (isAbsolute(xdg)) {
        base = xdg;  // a relative XDG_DATA_HOME is invalid and ignored
    } else {
        const std::string home = homeFolder();
        if (home.empty()) return {};
        base = fs::path(home) / ".local" / "share";
    }
    const fs::path folder = base / std::string(appName);
    std::error_code ec;
    fs::create_directories(folder, ec);  // a failure shows up, with its reason, at the first write
    return (folder / "settings.txt").string();
}

// The allowed characters leave out '=', '#' and line breaks, so a valid key cannot break the
// file's line format.
bool SettingsStore::isValidKey(std::string_view key) {
    if (key.empty()) return false;
    for (char c : key) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '.' || c == '-';
        if (!ok) return false;
    }
    return true;
}

int SettingsStore::getInt(std::string_view key, int fallback) const {
    if (!checkKey(key, "read")) return fallback;
    const auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void SettingsStore::setInt(std::string_view key, int value) {
    if (!checkKey(key, "write")) return;
    values_[std::string(key)] = value;
    save();
    // The listener runs after the map is updated, whether or not the save succeeded, and also when
    // the value is the same as before.
    if (listener_) listener_(key, value);
}

bool SettingsStore::hasKey(std::string_view key) const {
    return checkKey(key, "look up") && values_.find(key) != values_.end();
}

void SettingsStore::deleteKey(std::string_view key) {
    if (!checkKey(key, "delete")) return;
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    save();
}

// Every change rewrites the file at once and atomically (atomic_file.h): the text goes to "<path>.tmp" in
// the same folder, is flushed and fsync'ed, then renamed over the old file. A crash at any
// point leaves the old file or the new one, never a mix; a leftover temp file is ignored
// and replaced by the next write. If a write fails, the previous file stays as it was, the
// store keeps the new value for this run, warns, and save() retries.
bool SettingsStore::save() {
    if (!writable_ || path_.empty()) return false;  // said so once, at load
    std::string text;
    for (const auto& [key, value] : values_) text += key + "=" + std::to_string(value) + "\n";
    std::string problem;
    if (writeFileAtomically(path_, text, problem)) {
        if (saved_) saved_();
        return true;
    }
    warn("settings: could not save " + inQuotes(path_) + " (" + problem + "); the previous file is unchanged");
    return false;
}

bool SettingsStore::replaceAll(const std::map<std::string, int, std::less<>>& values) {
    std::map<std::string, int, std::less<>> accepted;
    for (const auto& [key, value] : values)
        if (checkKey(key, "import")) accepted.emplace(key, value);
    const std::map<std::string, int, std::less<>> before = std::move(values_);
    values_ = accepted;
    if (!save()) {
        values_ = before;
        return false;
    }
    if (listener_)
        for (const auto& [key, value] : values_)
            if (auto old = before.find(key); old == before.end() || old->second != value) listener_(key, value);
    return true;
}

void SettingsStore::setWarningSink(WarningSink warn) { warn_ = std::move(warn); }

// A missing file is a first run (defaults, no warning). An unreadable file gives the
// defaults and one warning. A path that is not a regular file (a FIFO, a device, a folder)
// gives the defaults, one warning, and a store that never writes there. A file over
// kMaxFileBytes is no settings file of ours: it is renamed to "<path>.bad" (never
// deleted), with one warning, and the defaults are used. A corrupt file gives one warning
// for the whole file and keeps every well-formed line (parse); the next write rewrites
// the file without the dropped lines.
void SettingsStore::load() {
    if (path_.empty()) {
        warn("settings: no home folder found (HOME is not set, or not an absolute path); "
             "the settings are kept for this run only");
        return;
    }
    std::string text;
    int error = 0;
    switch (readSmallFile(path_, kMaxFileBytes, text, error)) {
        case ReadResult::Missing: return;
        case ReadResult::Failed:
            warn("settings: could not read " + inQuotes(path_) + " (" + std::strerror(error) +
                 "); using the defaults");
            return;
        case ReadResult::NotRegular:
            writable_ = false;
            warn("settings: " + inQuotes(path_) + " is not a regular file; using the defaults, and nothing will be saved");
            return;
        case ReadResult::TooBig: {
            // Not ours to delete: it goes aside, and a fresh file starts at the next write.
            const std::string aside = setAside(path_);
            if (!aside.empty()) {
                setAsideAs_ = aside;
                warn("settings: " + inQuotes(path_) + " is larger than " + std::to_string(kMaxFileBytes) +
                     " bytes; set aside as " + inQuotes(aside) + ", using the defaults");
            } else {
                writable_ = false;
                warn("settings: " + inQuotes(path_) + " is larger than " + std::to_string(kMaxFileBytes) +
                     " bytes and could not be set aside; using the defaults, and nothing will be saved");
            }
            return;
        }
        case ReadResult::Ok: break;
    }
    Parsed parsed = parse(text);
    values_ = std::move(parsed.values);
    if (parsed.badLines == 0) return;
    warn("settings: " + inQuotes(path_) + " is corrupt: ignored " + std::to_string(parsed.badLines) +
         " bad line(s), the first at line " + std::to_string(parsed.firstBadLine) +
         "; those settings are back to their defaults");
}

bool SettingsStore::checkKey(std::string_view key, const char* operation) const {
    if (isValidKey(key)) return true;
    warn(std::string("settings: refused to ") + operation + " invalid key " + inQuotes(key) +
         " (allowed: letters, digits, '_', '.', '-')");
    return false;
}

void SettingsStore::warn(std::string_view message) const {
    if (warn_) warn_(message);
    else std::cerr << message << '\n';
}

}  // namespace engine
