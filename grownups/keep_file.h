// One file that holds a device's settings and every child's progress, to keep or to move
// to another device. It holds the children's names and their handwriting (the ink of
// their last written tries).
//
//   {"format":"chalkdots-export","version":1,
//    "settings":{"KEY":VALUE,...},          every setting, as settings.txt holds them
//    "progress":"<progress.json's text>"}  as one string, read back by its own reader
//
// Reading one is reading outside input: anything wrong (not JSON, another format, a newer
// version, a bad key or value, a progress text its reader does not take whole) rejects
// the whole file with the reason, so an import either replaces both or changes nothing.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/settings/settings_store.h"
#include "tracing/practice/progress.h"

namespace grownups {

constexpr int kKeepFormatVersion = 1;
constexpr std::size_t kMaxKeepFileBytes = 2 * 1024 * 1024;  // the settings' and progress's caps, with room

struct Keepsake {
    std::map<std::string, int, std::less<>> settings;
    tracing::practice::ProgressBook progress;
};

std::string keepFileText(const Keepsake& keep);
// True when `text` is a whole, good file; else false and `why` says what is wrong.
bool readKeepFile(std::string_view text, Keepsake& out, std::string& why);

// The progress beside `settingsPath` read without changing it: none yet is an empty book;
// a file not read whole (damaged, partly unreadable) is false with the reason.
bool readProgressBeside(const std::string& settingsPath, tracing::practice::ProgressBook& book, std::string& why);

// The one-shot commands on the files beside `settingsPath` (settings.txt, progress.json):
// true when done, else false with the reason. An import writes the settings, then the
// progress; should the second write fail, the settings file is put back as it was.
bool exportKeepFile(const std::string& settingsPath, const std::string& file, std::string& why);
bool importKeepFile(const std::string& settingsPath, const std::string& file, std::string& why);

// The same for a running game, on its live stores (the grown-ups' corner): both replaced.
bool importInto(engine::SettingsStore& settings, tracing::practice::ProgressStore& progress, const Keepsake& keep,
                std::string& why);

}  // namespace grownups
