// The desktop around the SDL platform: what only a program on a Linux desktop has.
//   - the fonts of the system (Andika from Debian's package when the assets have none);
//   - a check, before any window opens, that every picture and sound has its file;
//   - SIGTERM and SIGINT, which end the run like a closed window;
//   - the window's icon and F11 for full screen;
//   - the loop: a thin `while` around SdlPlatform::tick() that waits for an event until
//     the next step is due when the display does not hold it (headless X servers never
//     do), and until the next due time when the game is idle.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/sdl/sdl_platform.h"

namespace engine {

constexpr const char* kSystemFont = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";

// The game's own Andika, else the system's; a file that is there but does not load (empty,
// cut short, not a font) counts as missing, with one warning naming it. "" when none loads.
std::string findFont(const std::string& assetDir);
std::string firstMissingAsset(const std::string& assetDir);  // a registered picture or sound without its file

// SIGTERM and SIGINT set a flag of our own rather than go through SDL's handler, so that
// a stop never depends on an event getting through the queue.
void catchStopSignals();
bool stopSignalled();

class DesktopPlatform {
public:
    // Finds the font and checks the assets first (options.fontFile is filled in), then
    // opens the SDL platform. Throws SdlError with the reason.
    DesktopPlatform(Engine& engine, SdlPlatformOptions options);

    int run();  // until the window closes, the game quits or a stop signal; SdlPlatform::exitStatus()
    void toggleFullscreen();

    SdlPlatform& sdl() { return *sdl_; }

private:
    std::unique_ptr<SdlPlatform> sdl_;
};

}  // namespace engine
