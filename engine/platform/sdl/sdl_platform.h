// The desktop platform: an SDL window with a GPU renderer (software where there is no
// GPU), SDL_mixer sound, the settings file in SDL's preference folder, and the game loop.
//
// The loop runs the simulation on a fixed step (1/60 s) measured with the performance
// counter, whatever the display does: vsync may or may not hold the loop, headless drivers
// never do. A slow machine catches up by at most kMaxCatchUpSteps steps a pass and then
// lets the game run slower rather than freeze. A frame is drawn after each pass that ran
// at least one step.
//
// What is drawn: the DrawList the engine offers as a service (`provide<DrawList>`), else
// an empty list with the main camera's view (its background colour).
//
// Services provided to the game: Renderer, AudioDevice, SettingsStore, PlatformServices.
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/platform_services.h"
#include "engine/platform/sdl/sdl_audio.h"
#include "engine/platform/sdl/sdl_input.h"
#include "engine/platform/sdl/sdl_renderer.h"
#include "engine/settings/settings_store.h"

namespace engine {

// A reason the platform cannot start, as one line without the program's name.
struct SdlError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct SdlScreenshot {
    double seconds = 0;  // game time
    std::string file;
};

struct SdlPlatformOptions {
    std::string title = "Chalkdots";
    int width = 1280;                   // window size in SDL's window coordinates
    int height = 720;
    bool fullscreen = false;
    bool mute = false;
    std::string assetDir;               // where Sprite::file and AudioClip::file are found
    std::string settingsFile;           // "" = settings.txt in SDL's preference folder for the game
    std::vector<SdlScreenshot> screenshots;
    float step = 1.0f / 60.0f;
    bool reportFrames = false;          // a line on stderr when a scene's first frame is shown
};

constexpr int kMaxCatchUpSteps = 5;
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";

std::string findFont(const std::string& assetDir);         // "" when Andika is nowhere
std::string firstMissingAsset(const std::string& assetDir);  // a registered picture or sound without its file

class SdlPlatform : public PlatformServices {
public:
    SdlPlatform(Engine& engine, SdlPlatformOptions options);  // throws SdlError
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    int run();  // until the window closes or the game quits; 0, or 1 if a screenshot failed

    bool openUrl(const std::string& address) override;  // web and store addresses only, no shell
    void toggleFullscreen();                            // F11

    SDL_Window* window() const { return window_; }
    SdlRenderer& renderer() { return *renderer_; }
    SdlAudioDevice& audio() { return *audio_; }
    SettingsStore& settings() { return *settings_; }
    SdlInputTranslator& input() { return translator_; }

    // Scripted play and recording: the observer sees every pointer event from the window
    // as it reaches the engine; the hook runs after them in the same event pump.
    void setPointerObserver(std::function<void(const SdlPointerEvent&)> observer) { observer_ = std::move(observer); }
    void setInputHook(std::function<void(Input&)> hook) { inputHook_ = std::move(hook); }

private:
    void pumpEvents();
    void updateSizes();
    bool stepOnce();           // one simulation frame; true if a screenshot is due now
    void drawFrame();
    const DrawList& currentFrame();
    void reportFrame();

    Engine& engine_;
    SdlPlatformOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<SdlAudioDevice> audio_;
    std::unique_ptr<SettingsStore> settings_;
    SdlInputTranslator translator_;
    std::vector<SdlPointerEvent> pending_;
    std::function<void(const SdlPointerEvent&)> observer_;
    std::function<void(Input&)> inputHook_;
    std::vector<bool> shotTaken_;
    DrawList fallback_;
    std::string lastReportedScene_;
    bool quit_ = false;
    bool screenshotFailed_ = false;
};

}  // namespace engine
