// The game binary's command line, parsed without touching the platform so that it can be
// tested as a table. Each option is one row of a table in cli.cpp: a new flag is a new row.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/sdl/renderer_choice.h"

namespace chalkdots {

struct ScreenshotRequest {
    double seconds = 0;  // game time of the frame to write
    std::string file;    // PNG
};

struct CliOptions {
    bool fullscreen = false;
    int windowWidth = 1280;
    int windowHeight = 720;
    bool mute = false;
    bool verbose = false;                        // the sound library's own messages too
    engine::RendererChoice renderer = engine::RendererChoice::Automatic;  // --renderer
    bool help = false;
    bool version = false;
    bool exportStrokes = false;                  // print the stroke geometry as JSON and exit
    std::string exportProgressFile;              // write the settings and progress to it and exit
    std::string importProgressFile;              // replace the settings and progress by it and exit
    std::string progressPictureFile;             // write a PNG of a child's progress to it and exit
    std::optional<int> child;                    // 1-based, for the picture; else the child playing
    std::vector<ScreenshotRequest> screenshots;  // in the order given

    // Scripted play
    bool headless = false;                       // no window, no sound device, as fast as it goes
    bool touch = false;                          // the pointer is the first touch, not the mouse
    std::string scriptFile;                      // timed input
    std::string eventsFile;                      // the event log; "-" for standard output
    std::string recordFile;                      // the pointer input, written as a script
    std::string settingsFile;                    // "" = the player's (a fresh one when headless)
    std::optional<std::uint32_t> seed;           // of the shared random source; else from the clock
    std::optional<double> quitAt;                // game time to end the run
};

struct CliResult {
    CliOptions options;
    std::string error;  // one line naming what is wrong; empty when the line was good
    bool ok() const { return error.empty(); }
};

constexpr int kUsageExitCode = 2;  // bad command line
constexpr int kMaxChildren = 4;    // children a device keeps progress for

CliResult parseCommandLine(const std::vector<std::string>& args);  // without the program name
CliResult parseCommandLine(int argc, const char* const* argv);
std::string usageText();                 // for --help
std::string usageHint();                 // the line printed after an error
std::string versionText();               // for --version

}  // namespace chalkdots
