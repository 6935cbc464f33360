// The browser platform: the SDL platform in the page's canvas, one engine tick() per
// animation frame of the browser. What only a page has:
//   - the frame belongs to the browser (requestAnimationFrame); run() hands it over and
//     never returns, so what main() made stays alive;
//   - the canvas is sized by the page's CSS, its pixels by the device pixel ratio (SDL's
//     high-DPI window), and follows resizes and rotations;
//   - touch is decided by the page (a coarse pointer or touch events), not by the
//     operating system's name; SDL's mouse copies of touches are off;
//   - the settings file lives in /settings and is kept in IndexedDB (web_storage.js
//     reads it in before main() runs); each save is copied there at once. Where the
//     browser refuses storage the game plays on defaults and the console says why;
//   - the assets come in packages (web_packages.js): the menu's before main() runs, the
//     rest when the game asks for them (webLoadRestOfAssets);
//   - the rate link opens in a new tab with no opener and no referrer;
//   - the page is told once the first frame
//     is on the screen (Module.chalkdotsStarted) and if the game ever stops.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/platform_services.h"
#include "engine/platform/sdl/sdl_platform.h"

namespace engine {

constexpr const char* kWebSettingsFile = "/settings/settings.txt";

bool pageHasTouch();  // a coarse pointer or touch events in this browser
// Whether the asset package `name` is unpacked (web_packages.js); and the asking for the
// packages after the first (once; the game does it when its first scene is up, so that
// unpacking them does not hold up the frames before).
bool webPackageReady(const char* name);
void webLoadRestOfAssets();

class WebPlatform : public PlatformServices {
public:
    WebPlatform(Engine& engine, SdlPlatformOptions options);  // throws SdlError
    ~WebPlatform() override;
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    // Hands the frame to the browser. Does not return (the stack stays as it is).
    [[noreturn]] void run();
    // One browser frame: tick, and the hook after it. False once the game has stopped.
    bool frame();
    void setFrameHook(std::function<void()> hook) { frameHook_ = std::move(hook); }

    bool openUrl(const std::string& address) override;  // a new tab that cannot reach back to this one

    SdlPlatform& sdl() { return *sdl_; }

    // How long the program's part of the browser frames took (events, the engine's steps,
    // the draw calls), since the last reset: for the page's measurements.
    struct FrameStats {
        int frames = 0;
        double totalMs = 0, maxMs = 0;
    };
    FrameStats frameStats() const { return stats_; }
    void resetFrameStats() { stats_ = {}; }

private:
    Engine& engine_;
    std::unique_ptr<SdlPlatform> sdl_;
    std::function<void()> frameHook_;
    bool started_ = false;
    FrameStats stats_;
};

}  // namespace engine
