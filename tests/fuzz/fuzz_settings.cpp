// The settings file: loading anything never crashes; what is kept saves to a file that
// loads with no warning to the same keys and values (load -> save -> load).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/settings/settings_store.h"

namespace {

std::string made;  // removed at exit

void removeFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(made, ignored);
}

const std::string& folder() {
    if (made.empty()) {
        // In memory where there is a tmpfs: every save syncs, and a disk makes that slow.
        char pattern[] = "/dev/shm/chalkdots-fuzz-settings-XXXXXX";
        char fallback[] = "/tmp/chalkdots-fuzz-settings-XXXXXX";
        const char* at = mkdtemp(pattern);
        if (!at) at = mkdtemp(fallback);
        if (!at) std::abort();
        made = at;
        std::atexit(removeFolder);
    }
    return made;
}

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = folder() + "/input.txt";
    std::remove((input + ".bad").c_str());
    {
        std::ofstream out(input, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::SettingsStore first(input, [](std::string_view) {});
    if (!first.save()) std::abort();  // rewrites input.txt from what the load kept
    const std::string saved = contents(input);
    int again = 0;
    engine::SettingsStore second(input, [&](std::string_view) { ++again; });
    if (again != 0) std::abort();  // a file we wrote is always clean
    (void)second.save();
    if (contents(input) != saved) std::abort();
    // Every kept line is KEY=VALUE, sorted, each key once.
    std::istringstream lines(saved);
    std::string line, previous;
    while (std::getline(lines, line)) {
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) std::abort();
        const std::string key = line.substr(0, eq);
        if (!engine::SettingsStore::isValidKey(key) || (!previous.empty() && key <= previous)) std::abort();
        const int value = std::stoi(line.substr(eq + 1));
        if (second.getInt(key, 7) != value || first.getInt(key, 7) != value) std::abort();
        previous = key;
    }
    return 0;
}
