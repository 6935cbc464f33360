// The SDL platform shared by the desktop and the browser: an SDL window and its renderer
// (renderer_choice.h; a line on stderr says which and why), SDL_mixer sound, the settings
// file, and the frame a loop calls; it owns no loop. Services provided to the game:
// Renderer, AudioDevice, SettingsStore, PlatformServices.
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/platform_services.h"
#include "engine/platform/sdl/renderer_choice.h"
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

constexpr double kIdleWaitLimit = 0.25;  // seconds: the longest idle wait, whatever is due

// The player's settings file: SettingsStore::defaultPath (the XDG data folder), "" where
// no home can be found (the settings are then kept for the run only).
std::string playerSettingsPath();

struct SdlPlatformOptions {
    std::string title = "Chalkdots";
    int width = 1280;                   // window size in SDL's window coordinates
    int height = 720;
    bool fullscreen = false;
    bool mute = false;
    bool verbose = false;               // the sound library's own lines too (ALSA's)
    RendererChoice renderer = RendererChoice::Automatic;
    std::function<GraphicsDevices()> findDevices = probeGraphicsDevices;  // what the automatic choice goes by
    std::string assetDir;               // where Sprite::file and AudioClip::file are found
    std::string fontFile;               // the text face; must exist
    std::string settingsFile;           // "" = SettingsStore::defaultPath (XDG data folder; this run only without a home)
    std::vector<SdlScreenshot> screenshots;
    // Pictures the first scenes will show: decoded on a thread that starts before the window
    // opens, uploaded between frames as they are ready (threads permitting), so the frames
    // of a start-up wait upload what the scene after it shows first.
    std::vector<const Sprite*> decodeAhead;
    float step = 1.0f / 60.0f;          // the engine's fixed step
    bool reportFrames = false;          // a line on stderr when a scene's first frame is shown
};

// The desktop (engine/platform/desktop) calls tick() in a thin `while`, a browser once per
// animation frame:
//   engine.startAt(0);
//   while (platform.tick()) sleepFor(platform.secondsToNextStep());   // desktop
//   emscripten_set_main_loop_arg(... platform.tick() ...)             // web
class SdlPlatform : public PlatformServices {
public:
    // Where no display answers, SDL would fall back on its own to a driver that shows
    // nothing (offscreen, dummy); this throws SdlError instead, unless a driver was asked
    // for by name (SDL_VIDEODRIVER, as the tests do).
    SdlPlatform(Engine& engine, SdlPlatformOptions options);  // throws SdlError
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // One loop turn or one browser frame: reads the window's events, hands the real time
    // since the previous tick to Engine::tick (fixed steps of `step` s, a bounded catch-up),
    // and draws and presents once if any step ran and the picture changed (sdl_platform.cpp).
    // False once the window has closed, the game has quit or stop() was called: the run is
    // over, stop calling.
    bool tick();
    // Real time from now until the next step is due (0: now), counting the time spent
    // since the last tick began (drawing, a present held by the display). A loop that is
    // not held by the display's refresh sleeps this long between ticks. When idle (below),
    // the time until the next delayed call or timed routine is due, at most kIdleWaitLimit.
    double secondsToNextStep() const;
    bool idle() const { return idle_; }  // the last tick found nothing to do until an event or a due time
    void stop() { quit_ = true; }     // the next tick returns false (a stop signal, a closing page)
    int exitStatus() const { return screenshotFailed_ ? 1 : 0; }  // 1 if a screenshot failed
    int framesPresented() const { return presented_; }

    // Sees every window event before the platform does; returning true keeps it from the
    // game (the desktop's F11, a browser's own keys).
    void setEventFilter(std::function<bool(const SDL_Event&)> filter) { filter_ = std::move(filter); }

    bool openUrl(const std::string& address) override;  // web and store addresses only, no shell
    // Into and out of the user's documents folder (engine/settings/user_files.h).
    UserFileOutcome saveUserFile(const std::string& fileName, const std::string& mimeType,
                                 const std::string& bytes) override;
    void openUserFile(const std::string& fileName, const std::string& accept, std::size_t maxBytes,
                      UserFileAnswer answer) override;

    SDL_Window* window() const { return window_; }
    // Which renderer draws and why, as the start-up line on stderr says it:
    // "drawing in software (LIBGL_ALWAYS_SOFTWARE=1)", "drawing with the GPU: opengl on ...".
    const std::string& drawingWith() const { return drawingWith_; }
    SdlRenderer& renderer() { return *renderer_; }
    SdlAudioDevice& audio() { return *audio_; }
    SettingsStore& settings() { return *settings_; }
    SdlInputTranslator& input() { return translator_; }

    // Scripted play and recording: the observer sees every pointer event from the window
    // as it reaches the engine; the hook runs after them in the same event pump.
    void setPointerObserver(std::function<void(const SdlPointerEvent&)> observer) { observer_ = std::move(observer); }
    void setInputHook(std::function<void(Input&)> hook) { inputHook_ = std::move(hook); }
    // The same for the keyboard's text and editing keys.
    void setKeyObserver(std::function<void(const SdlKeyEvent&)> observer) { keyObserver_ = std::move(observer); }

private:
    void followTextWanted();  // SDL's text input on while the game wants text, else off
    void pumpEvents();
    void updateSizes();
    bool screenshotDue() const;
    bool quiet() const;  // nothing moves or waits frame by frame
    void drawFrame();
    const DrawList& currentFrame();  // the engine's DrawList service, else an empty list with the main camera's view (its background colour)
    void reportFrame(int scene);
    std::string openRenderer();  // sets sdlRenderer_; returns the start-up line (drawingWith)

    Engine& engine_;
    SdlPlatformOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<PictureDecoder> decoder_;  // until the renderer takes it
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<SdlAudioDevice> audio_;
    std::unique_ptr<SettingsStore> settings_;
    SdlInputTranslator translator_;
    std::vector<SdlPointerEvent> pending_;
    std::vector<SdlKeyEvent> pendingKeys_;
    std::function<bool(const SDL_Event&)> filter_;
    std::function<void(const SdlPointerEvent&)> observer_;
    std::function<void(Input&)> inputHook_;
    std::function<void(const SdlKeyEvent&)> keyObserver_;
    std::vector<bool> shotTaken_;
    DrawList fallback_;
    DrawList lastShown_;
    bool windowChanged_ = true;       // the next frame is presented whatever it shows
    bool unchanged_ = false;          // the last frame drawn was the picture already shown
    bool sawEvent_ = false;           // an event came in the last pump
    bool idle_ = false;
    int lastDrawnScene_ = -1;
    int presented_ = 0;
    std::string lastReportedScene_;
    std::string drawingWith_;
    Uint64 started_ = 0;              // performance counter when the platform began opening
    Uint64 lastTick_ = 0;             // performance counter at the previous tick; 0 before the first
    bool quit_ = false;
    bool screenshotFailed_ = false;
};

}  // namespace engine
