// The game binary's command line, parsed without touching the platform so that it can be
// tested as a table. Each option is one row of a table in cli.cpp: a new flag is a new row.
#pragma once

#include <string>
#include <string_view>
#include <vector>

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
    bool help = false;
    bool version = false;
    bool exportStrokes = false;                  // print the stroke geometry as JSON and exit
    std::vector<ScreenshotRequest> screenshots;  // in the order given
};

struct CliResult {
    CliOptions options;
    std::string error;  // one line naming what is wrong; empty when the line was good
    bool ok() const { return error.empty(); }
};

constexpr int kUsageExitCode = 2;  // bad command line

CliResult parseCommandLine(const std::vector<std::string>& args);  // without the program name
CliResult parseCommandLine(int argc, const char* const* argv);
std::string usageText();                 // for --help
std::string usageHint();                 // the line printed after an error
std::string versionText();               // for --version

}  // namespace chalkdots
