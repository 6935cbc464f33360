/*
 * Turns the arguments into a CliResult by walking them from left to right and looking each flag up
 * in one table. A table row says how many operands follow and holds the function that checks them
 * and stores them in the options. A non-empty text from that function is an error, and the first
 * error ends the parse. Rules that span several options are checked after the walk, since flags
 * may come in any order. The usage text is built from the same table, so it follows the rows
 * without separate upkeep.
 */
#include "main/cli.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>

#include "engine/core/text_file.h"
#include "engine/input/script.h"

#ifndef CHALKDOTS_VERSION
// A fallback for builds that do not define the version themselves; versionText joins it to a
// string, so it must stay a string literal.
#define CHALKDOTS_VERSION "0.0.0"
#endif

namespace chalkdots {
namespace {

using Values = std::vector<std::string>;

// `count` decides how many arguments are cut out for `apply`, which may index that many values
// without checking. Change the two together, and `operands` with them, since it also completes the
// error for a flag with too few arguments.
struct Option {
    const char* name;
    const char* operands;  // shown in the usage text; "" for a plain flag
    int count;             // how many operands follow the flag
    const char* help;
    // Applies the operands; returns an error text naming what is wrong, or "".
    std::function<std::string(const Values&, CliOptions&)> apply;
};

// Accepts digits only, with no sign or space. Nine digits at most means the value cannot pass
// 999999999, which fits a 32-bit int, so the loop needs no overflow check. `out` changes only on
// success.
bool parseInt(std::string_view text, int& out) {
    if (text.empty() || text.size() > 9) return false;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    out = value;
    return true;
}

// Decimal seconds from 0 to the longest run a script may ask for (no hexadecimal). It
// starts with a digit or a point: strtod would skip any leading white space (a tab, a
// carriage return) and then take a minus sign.
bool parseSeconds(const std::string& text, double& out) {
    // Besides white space and signs, the first-character test keeps out "inf" and "nan", which
    // strtod would accept. The cast matters because isdigit is undefined for negative char values.
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '.')) return false;
    if (text.find_first_of("xXpP") != std::string::npos) return false;
    // strtod sets errno when a value is out of range but does not clear it on success, so an older
    // error would otherwise be taken for this one.
    errno = 0;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // The whole text must be used up: "1.5s" stops at the s and is refused, and a lone "."
    // converts nothing. The upper limit itself is allowed.
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(value) || value > engine::kMaxScriptSeconds)
        return false;
    out = value;
    return true;
}

std::string secondsRange() {
    return " (0 to " + std::to_string(static_cast<long>(engine::kMaxScriptSeconds)) + ")";
}

// Larger than any screen made; 16384 a side (SDL's own limit) would take gigabytes of
// window and back buffer before the first frame.
constexpr int kMaxWindowSide = 8192;

// The text is split at the first x, so "1280x720" gives 1280 and 720, while "1280x720x2" fails
// because its second half is not all digits. A capital X does not count as the separator.
std::string applyWindow(const Values& v, CliOptions& o) {
    const std::string& size = v[0];
    std::size_t x = size.find('x');
    int w = 0, h = 0;
    if (x == std::string::npos || !parseInt(std::string_view(size).substr(0, x), w) ||
        !parseInt(std::string_view(size).substr(x + 1), h))
        return "--window wants WIDTHxHEIGHT in pixels, like 1280x720, not '" + engine::quotable(size, 60) + "'";
    // A zero gets through parseInt and is caught here. Both sides are checked before either is
    // stored, so a refused size leaves the options' window size as it was.
    if (w < 1 || h < 1 || w > kMaxWindowSide || h > kMaxWindowSide)
        return "--window size '" + engine::quotable(size, 60) + "' is out of range (1 to " + std::to_string(kMaxWindowSide) + " pixels a side)";
    o.windowWidth = w;
    o.windowHeight = h;
    return "";
}

std::string applyScreenshot(const Values& v, CliOptions& o) {
    double seconds = 0;
    if (!parseSeconds(v[0], seconds))
        return "--screenshot-at wants a game time in seconds" + secondsRange() + ", not '" + engine::quotable(v[0], 60) + "'";
    if (v[1].empty()) return "--screenshot-at wants a file name after the time";
    o.screenshots.push_back({seconds, v[1]});
    return "";
}

// 4294967295 has ten digits, one more than parseInt takes. The sum is 64 bits wide so that any ten
// digits fit and 4294967296 is refused below instead of wrapping round to 0.
bool parseSeed(const std::string& text, std::uint32_t& out) {
    if (text.empty() || text.size() > 10) return false;
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (value > 0xffffffffu) return false;
    out = static_cast<std::uint32_t>(value);
    return true;
}

// Only an empty name is refused here; the file is not opened or looked for, so a bad path passes
// the parse.
std::string applyFile(const char* flag, const std::string& value, std::string& into) {
    if (value.empty()) return std::string(flag) + " wants a file name";
    into = value;
    return "";
}

// Built on the first call and constant afterwards, so the pointers findOption returns and the
// names parseCommandLine remembers stay valid. The order of the rows is the order in the help.
const std::vector<Option>& options() {
    static const std::vector<Option> table = {
        {"--fullscreen", "", 0, "start in fullscreen (F11 toggles it)",
         [](const Values&, CliOptions& o) { o.fullscreen = true; return std::string(); }},
        {"--window", "WxH", 1, "window size in pixels (default 1280x720)", applyWindow},
        {"--export-strokes", "", 0, "print the stroke geometry of all 62 characters as JSON and exit",
         [](const Values&, CliOptions& o) { o.exportStrokes = true; return std::string(); }},
        {"--export-progress", "FILE", 1, "write the settings and every child's progress (with their handwriting) to FILE and exit",
         [](const Values& v, CliOptions& o) { return applyFile("--export-progress", v[0], o.exportProgressFile); }},
        {"--import-progress", "FILE", 1, "replace the settings and progress by those of an exported FILE and exit",
         [](const Values& v, CliOptions& o) { return applyFile("--import-progress", v[0], o.importProgressFile); }},
        {"--mute", "", 0, "no sound (the game still times its sounds)",
         [](const Values&, CliOptions& o) { o.mute = true; return std::string(); }},
        {"--verbose", "", 0, "also show the sound library's own messages (ALSA's, where there is no sound card)",
         [](const Values&, CliOptions& o) { o.verbose = true; return std::string(); }},
        {"--renderer", "software|gpu", 1, "draw in software, or with GL even on the CPU (default: the GPU where there is one)",
         [](const Values& v, CliOptions& o) {
             // Both returns must have the type std::string, or the lambda's return type could not
             // be deduced; that is why the good case returns std::string() and not "".
             if (v[0] != "software" && v[0] != "gpu") return "--renderer wants software or gpu, not '" + engine::quotable(v[0], 60) + "'";
             o.renderer = v[0] == "software" ? engine::RendererChoice::Software : engine::RendererChoice::Gpu;
             return std::string();
         }},
        {"--screenshot-at", "SECONDS FILE", 2, "write a PNG of the frame shown at that game time (repeatable)",
         applyScreenshot},
        {"--headless", "", 0, "no window, no sound device, fixed steps as fast as it goes (must end: below)",
         [](const Values&, CliOptions& o) { o.headless = true; return std::string(); }},
        {"--touch", "", 0, "the pointer is a touch screen's first touch instead of the mouse",
         [](const Values&, CliOptions& o) { o.touch = true; return std::string(); }},
        {"--script", "FILE", 1, "play the timed input in FILE (see README, \"Scripted play\")",
         [](const Values& v, CliOptions& o) { return applyFile("--script", v[0], o.scriptFile); }},
        {"--events", "FILE", 1, "write the event log, one JSON object a line, to FILE (- for standard output)",
         [](const Values& v, CliOptions& o) { return applyFile("--events", v[0], o.eventsFile); }},
        {"--seed", "N", 1, "seed of the game's random choices (0 to 4294967295), for exact replays",
         [](const Values& v, CliOptions& o) {
             std::uint32_t seed = 0;
             if (!parseSeed(v[0], seed)) return "--seed wants a whole number from 0 to 4294967295, not '" + engine::quotable(v[0], 60) + "'";
             // The option is optional, so a seed of 0 stays distinct from no seed at all.
             o.seed = seed;
             return std::string();
         }},
        {"--record", "FILE", 1, "write the pointer input as a script that --script replays",
         [](const Values& v, CliOptions& o) { return applyFile("--record", v[0], o.recordFile); }},
        {"--quit-at", "SECONDS", 1, "end the run at that game time",
         [](const Values& v, CliOptions& o) {
             double seconds = 0;
             if (!parseSeconds(v[0], seconds))
                 return "--quit-at wants a game time in seconds" + secondsRange() + ", not '" + engine::quotable(v[0], 60) + "'";
             // Being optional, a time of 0 still counts as given when the headless rule is
             // checked.
             o.quitAt = seconds;
             return std::string();
         }},
        {"--settings", "FILE", 1, "keep the settings in FILE (default: the player's; headless: a fresh one)",
         [](const Values& v, CliOptions& o) { return applyFile("--settings", v[0], o.settingsFile); }},
        {"--help", "", 0, "show this help and exit",
         [](const Values&, CliOptions& o) { o.help = true; return std::string(); }},
        {"--version", "", 0, "show the version and exit",
         [](const Values&, CliOptions& o) { o.version = true; return std::string(); }},
    };
    return table;
}

// Names must match in full: neither a shortened flag nor a form like "--seed=3" is found.
const Option* findOption(std::string_view name) {
    for (const Option& o : options())
        if (name == o.name) return &o;
    return nullptr;
}

}  // namespace

// On an error the options keep whatever was applied before it, so look at ok() before using them.
CliResult parseCommandLine(const std::vector<std::string>& args) {
    CliResult result;
    // Collects the flags with operands that have been seen. Plain flags stay out, as setting the
    // same switch again changes nothing, and so does --screenshot-at, whose requests are appended.
    std::set<std::string_view> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const Option* option = findOption(args[i]);
        if (!option) {
            result.error = args[i].rfind("-", 0) == 0 ? "unknown option '" + engine::quotable(args[i], 60) + "'"
                                                     : "unexpected argument '" + engine::quotable(args[i], 60) + "'";
            return result;
        }
        // A value given twice is a mistake in the command; only screenshots add up.
        if (option->count > 0 && std::string_view(option->name) != "--screenshot-at" && !given.insert(option->name).second) {
            result.error = std::string(option->name) + " is given twice";
            return result;
        }
        auto count = static_cast<std::size_t>(option->count);
        // What is left after the flag itself: with three arguments and the flag at index 1, one
        // remains, too few for --screenshot-at. The index is below the size, so the subtraction
        // cannot wrap.
        if (args.size() - i - 1 < count) {
            result.error = std::string(option->name) + " needs " + option->operands;
            return result;
        }
        // Operands are taken as they stand, even with a leading dash. That lets "--events -" work,
        // but it also makes "--script --mute" name a file called --mute.
        Values values(args.begin() + static_cast<std::ptrdiff_t>(i + 1),
                      args.begin() + static_cast<std::ptrdiff_t>(i + 1 + count));
        result.error = option->apply(values, result.options);
        if (!result.ok()) return result;
        // Skips the operands; the loop's own step then moves past the flag.
        i += count;
    }
    // For a script, only its presence is checked here, not whether it reaches a quit.
    const CliOptions& o = result.options;
    if (o.headless && !o.quitAt && o.scriptFile.empty())
        result.error = "--headless needs --quit-at SECONDS or a --script that ends with quit";
    return result;
}

// Starts at 1 to leave out the program name.
CliResult parseCommandLine(int argc, const char* const* argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parseCommandLine(args);
}

std::string usageText() {
    std::string text = "Usage: chalkdots [OPTION]...\nA dot-to-dot tracing game for young children.\n\n";
    for (const Option& o : options()) {
        std::string left = std::string("  ") + o.name + (*o.operands ? std::string(" ") + o.operands : "");
        // Help texts line up at column 30. An entry that already fills it gets two spaces instead,
        // so its words never touch the help: "--screenshot-at SECONDS FILE" with its indent is
        // exactly 30 long, and its help starts at 32.
        if (left.size() < 30) left.resize(30, ' ');
        else left += "  ";
        text += left + o.help + "\n";
    }
    text +=
        "\nA headless run ends at --quit-at, at the script's quit or when the game quits; one that\n"
        "could never end is refused. Exit status: 0 done, 1 a fault (a missing asset, a script\n"
        "action that cannot be done), 2 a bad command line or a malformed script.\n";
    return text;
}

std::string usageHint() { return "Try 'chalkdots --help' for more information."; }

std::string versionText() { return std::string("chalkdots ") + CHALKDOTS_VERSION; }

}  // namespace chalkdots
