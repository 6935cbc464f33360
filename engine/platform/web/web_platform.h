// The browser platform: the SDL platform in the page's canvas, one engine tick() per
// animation frame of the browser, and what only a page has (the canvas, touch, settings
// in IndexedDB, asset packages, telling the page how the game fares).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/platform_services.h"
#include "engine/platform/sdl/sdl_platform.h"

namespace engine {

// Kept in IndexedDB (web_storage.js reads it in before main() runs); each save is copied
// there at once, and so is progress.json beside it. Where the browser refuses storage the
// game plays on defaults and the console says why.
constexpr const char* kWebSettingsFile = "/settings/settings.txt";

bool pageHasTouch();  // a coarse pointer or touch events in this browser: the page decides, not the system's name
// The assets come in packages (web_packages.js): the menu's before main() runs, the rest
// when the game asks for them (once; the game does it when its first scene is up, so that
// unpacking them does not hold up the frames before). Whether package `name` is unpacked:
bool webPackageReady(const char* name);
void webLoadRestOfAssets();  // asks for the packages after the first
// Copies the files of /settings (the settings, progress.json and the copies set aside
// beside it) to lasting storage now: the saved listener of any store kept there.
void webKeepSettingsFolder();

class WebPlatform : public PlatformServices {
public:
    // The canvas is sized by the page's CSS, its pixels by the device pixel ratio (SDL's
    // high-DPI window), and follows resizes and rotations; SDL's mouse copies of touches are off.
    WebPlatform(Engine& engine, SdlPlatformOptions options);  // throws SdlError
    ~WebPlatform() override;
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    // Hands the frame to the browser (requestAnimationFrame). Does not return: the stack
    // stays as it is, so what main() made stays alive.
    [[noreturn]] void run();
    // One browser frame: tick, and the hook after it. False once the game has stopped. The
    // page is told once the first frame is on the screen (Module.chalkdotsStarted) and if
    // the game ever stops.
    bool frame();
    void setFrameHook(std::function<void()> hook) { frameHook_ = std::move(hook); }

    bool openUrl(const std::string& address) override;  // a new tab that cannot reach back to this one
    // A download (web_files.js); the file picker, answered in a later frame() before its tick.
    UserFileOutcome saveUserFile(const std::string& fileName, const std::string& mimeType,
                                 const std::string& bytes) override;
    void openUserFile(const std::string& fileName, const std::string& accept, std::size_t maxBytes,
                      UserFileAnswer answer) override;
    bool prefersReducedMotion() const override;          // the page's prefers-reduced-motion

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
    void takeChosenFile();  // hands the picker's answer over once there is one

    struct FileQuestion {
        int ask = 0;
        std::size_t maxBytes = 0;
        UserFileAnswer answer;
    };
    Engine& engine_;
    std::unique_ptr<SdlPlatform> sdl_;
    std::function<void()> frameHook_;
    bool started_ = false;
    bool keepStores_ = false;  // a store was written in this frame: copied to lasting storage at its end
    std::optional<FileQuestion> question_;
    int asks_ = 0;
    bool wantedText_ = false;  // the game wanted typing in the last frame
    int packagesUnpacked_ = 0;  // as many as were in when the renderer last read its files
    FrameStats stats_;
};

}  // namespace engine
