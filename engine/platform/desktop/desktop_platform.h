// The desktop around the SDL platform: what only a program on a Linux desktop has (the
// system's fonts, an asset check, stop signals, the icon and F11, the loop).
#pragma once

#include <memory>
#include <string>

#include "engine/platform/sdl/sdl_platform.h"

namespace engine {

constexpr const char* kSystemFont = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";

// The assets' Andika, else Debian's package; a file that does not load counts as missing
// (one warning names it). "" when none loads.
std::string findFont(const std::string& assetDir);
std::string firstMissingAsset(const std::string& assetDir);  // a registered picture or sound without its file

// SIGTERM and SIGINT end the run like a closed window. They set a flag of our own rather
// than go through SDL's handler, so that a stop never depends on an event getting through the queue.
void catchStopSignals();
bool stopSignalled();

class DesktopPlatform {
public:
    // Finds the font and checks the assets first (options.fontFile is filled in), then
    // opens the SDL platform with the window's icon. Throws SdlError with the reason.
    DesktopPlatform(Engine& engine, SdlPlatformOptions options);

    // A thin `while` around SdlPlatform::tick() that waits for an event until the next step
    // is due when the display does not hold it (headless X servers never do), and until the
    // next due time when the game is idle. Until the window closes, the game quits or a stop
    // signal; returns SdlPlatform::exitStatus().
    int run();
    void toggleFullscreen();  // F11

    SdlPlatform& sdl() { return *sdl_; }

private:
    std::unique_ptr<SdlPlatform> sdl_;
};

}  // namespace engine
