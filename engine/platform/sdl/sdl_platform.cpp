#include "engine/platform/sdl/sdl_platform.h"

#include <SDL_image.h>
#include <SDL_opengl.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "engine/core/failure.h"
#include "engine/render/camera.h"
#include "engine/settings/user_files.h"
#include "engine/time/clock.h"
#include "engine/tween/tween.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

std::string playerSettingsPath() { return SettingsStore::defaultPath("chalkdots"); }

namespace {

// GL_RENDERER of a GL renderer's context (current once the renderer is made); "" for
// others, and in a browser (WebGL names no rasterizer).
std::string glRendererName(SDL_Renderer* renderer) {
#ifdef __EMSCRIPTEN__
    (void)renderer;
    return "";
#else
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !SDL_GL_GetCurrentContext()) return "";
    const std::string name = info.name;
    if (name != "opengl" && name != "opengles2" && name != "opengles") return "";
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* text = getString ? getString(GL_RENDERER) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "";
#endif
}

// Where no display answers (DISPLAY unset, a server that refuses), SDL falls back on its
// own to drivers that draw into memory: the game would run on with no window anyone sees.
// They are for tests, which ask for them by name (SDL_VIDEODRIVER=dummy).
void refuseWindowlessDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (!driver || (asked && *asked)) return;
    if (std::string_view(driver) != "offscreen" && std::string_view(driver) != "dummy") return;
    const char* display = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    std::string why = "no display answers";
    if (display && *display) why += std::string(" (DISPLAY=") + display + ")";
    else if (wayland && *wayland) why += std::string(" (WAYLAND_DISPLAY=") + wayland + ")";
    else why = "no display (DISPLAY is not set)";
    SDL_Quit();
    throw SdlError("cannot open a window: " + why);
}

}  // namespace

std::string SdlPlatform::openRenderer() {
    const RendererDecision choice =
        chooseRenderer(options_.renderer, options_.findDevices ? options_.findDevices() : GraphicsDevices{});
    std::string line = "drawing in software (" + choice.why + ")";
    if (!choice.software) {
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        SDL_RendererInfo info{};
        if (!sdlRenderer_) {
            line = std::string("drawing in software: no GPU renderer opens (") + SDL_GetError() + ")";
        } else if (SDL_GetRendererInfo(sdlRenderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
            return "drawing in software (SDL_RENDER_DRIVER)";
        } else {
            const std::string gl = glRendererName(sdlRenderer_);
            const std::string gpu = std::string("drawing with the GPU: ") + info.name + (gl.empty() ? "" : " on " + gl);
            if (!isSoftwareRasterizer(gl)) return gpu + " (" + choice.why + ")";
            if (options_.renderer == RendererChoice::Gpu) return gpu + ", a rasterizer on the CPU (" + choice.why + ")";
            // A device was there, but GL draws on the CPU all the same (Xvfb on a machine
            // with a GPU, a virtual GPU without 3D): software is cheaper per frame. The
            // context's memory is spent by now.
            SDL_DestroyRenderer(sdlRenderer_);
            sdlRenderer_ = nullptr;
            line = "drawing in software (" + choice.why + ", but GL is " + gl + ", on the CPU)";
        }
    }
#ifndef __EMSCRIPTEN__
    // Software drawing goes straight into the window's own pixels: without this SDL on
    // Linux opens a GL context only to ask its vendor whether to put them in a texture
    // (about 100 ms and, with Mesa's llvmpipe, 85 MB of LLVM and driver).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
#endif
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdlRenderer_) throw SdlError(std::string("cannot draw in the window: ") + SDL_GetError());
    return line;
}

SdlPlatform::SdlPlatform(Engine& engine, SdlPlatformOptions options)
    : engine_(engine), options_(std::move(options)), shotTaken_(options_.screenshots.size(), false),
      started_(SDL_GetPerformanceCounter()) {
    IMG_Init(IMG_INIT_PNG);
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
    // First of all: the decoding overlaps with everything below.
    if (!options_.decodeAhead.empty()) decoder_ = std::make_unique<PictureDecoder>(options_.assetDir, options_.decodeAhead);
#endif
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw SdlError(std::string("cannot open a window: ") + SDL_GetError());
    refuseWindowlessDriver();
    if (TTF_Init() != 0) throw SdlError(std::string("cannot start text drawing: ") + TTF_GetError());
    // Nothing answers sound devices coming and going; their events (the sound thread's own
    // open among them, at any moment) would only wake an idle loop for a frame.
    SDL_EventState(SDL_AUDIODEVICEADDED, SDL_IGNORE);
    SDL_EventState(SDL_AUDIODEVICEREMOVED, SDL_IGNORE);

    // The sound device opens beside the window and the renderer (a machine without sound
    // takes its longest there), never in front of the first frame.
    audio_ = std::make_unique<SdlAudioDevice>(options_.assetDir);
    audio_->setMuted(options_.mute);
    audio_->setVerbose(options_.verbose);
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
    audio_->openInBackground();
#endif

    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options_.width, options_.height, flags);
    if (!window_) throw SdlError(std::string("cannot open a window: ") + SDL_GetError());
    drawingWith_ = openRenderer();
#ifndef __EMSCRIPTEN__
    std::fprintf(stderr, "chalkdots: %s\n", drawingWith_.c_str());
#endif

    renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_, options_.assetDir, options_.fontFile);
    if (decoder_) renderer_->decodeAhead(std::move(decoder_));
    settings_ = std::make_unique<SettingsStore>(options_.settingsFile.empty() ? playerSettingsPath() : options_.settingsFile);

    translator_.setTouchMode(platformIsTouchDevice());
    engine_.input().setTouchDevice(translator_.touchMode());
    engine_.setFixedStep(options_.step);
    engine_.setEventPump([this](Input& in) {
        for (const SdlPointerEvent& e : pending_) {
            if (observer_) observer_(e);
            SdlInputTranslator::apply(e, in);
        }
        pending_.clear();
        for (const SdlKeyEvent& e : pendingKeys_) {
            if (keyObserver_) keyObserver_(e);
            applyKey(e, in);
        }
        pendingKeys_.clear();
        if (inputHook_) inputHook_(in);
    });
    engine_.provide<Renderer>(*renderer_);
    engine_.provide<AudioDevice>(*audio_);
    engine_.provide<SettingsStore>(*settings_);
    engine_.provide<PlatformServices>(*this);
    updateSizes();
}

SdlPlatform::~SdlPlatform() {
    engine_.setEventPump(nullptr);
    engine_.withdraw<Renderer>();
    engine_.withdraw<AudioDevice>();
    engine_.withdraw<SettingsStore>();
    engine_.withdraw<PlatformServices>();
    renderer_.reset();
    audio_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
}

bool SdlPlatform::openUrl(const std::string& address) {
    if (!isOpenableAddress(address)) {
        logWarning("refused to open '" + address + "'");
        return false;
    }
    if (SDL_OpenURL(address.c_str()) != 0) {
        logWarning("cannot open " + address + ": " + SDL_GetError());
        return false;
    }
    return true;
}

UserFileOutcome SdlPlatform::saveUserFile(const std::string& fileName, const std::string&, const std::string& bytes) {
    return saveUserFileIn(documentsFolder(), fileName, bytes);
}

void SdlPlatform::openUserFile(const std::string& fileName, const std::string&, std::size_t maxBytes,
                               UserFileAnswer answer) {
    if (answer) answer(readUserFileIn(documentsFolder(), fileName, maxBytes));
}

void SdlPlatform::updateSizes() {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(sdlRenderer_, &dw, &dh);
    translator_.setSizes(ww, wh, dw, dh);
    Screen screen{std::max(dw, 1), std::max(dh, 1)};
#ifdef __EMSCRIPTEN__
    // A page drawing fewer pixels than the device has, to keep up (web_scale.js), lays out
    // for the device's, so that nothing on the screen moves when that scale steps.
    screen.layoutWidth = EM_ASM_INT({ return Module['chalkdotsLayoutSize'] ? Module['chalkdotsLayoutSize'](0) : 0; });
    screen.layoutHeight = EM_ASM_INT({ return Module['chalkdotsLayoutSize'] ? Module['chalkdotsLayoutSize'](1) : 0; });
#endif
    engine_.screen() = screen;
}

void SdlPlatform::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        sawEvent_ = true;
        if (filter_ && filter_(e)) continue;
        if (e.type == SDL_QUIT) quit_ = true;
        else if (e.type == SDL_WINDOWEVENT) {
            windowChanged_ = true;  // resized, exposed, shown, restored...: the picture may be gone
            renderer_->invalidate();
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) updateSizes();
        } else if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) {
            windowChanged_ = true;
            renderer_->invalidate();
        } else if (auto pointer = translator_.translate(e)) pending_.push_back(*pointer);
        else if (auto key = translateKey(e)) pendingKeys_.push_back(std::move(*key));
    }
}

void SdlPlatform::followTextWanted() {
    const bool wanted = engine_.input().textWanted();
    if (wanted == (SDL_IsTextInputActive() == SDL_TRUE)) return;
    if (wanted) SDL_StartTextInput();
    else SDL_StopTextInput();
}

bool SdlPlatform::screenshotDue() const {
    for (std::size_t i = 0; i < options_.screenshots.size(); ++i)
        if (!shotTaken_[i] && engine_.clock().time + kTimeEpsilon >= options_.screenshots[i].seconds) return true;
    return false;
}

// A draw list equal to the one last shown, in a window that has not changed (resized,
// exposed, restored), is neither drawn nor presented.
//
// Idle: after a frame that showed nothing new, with no tween running, no routine resuming
// every frame, no sound playing, no window event and no component waiting for its Start
// (a scene just loaded), nothing can change before the next delayed call or timed routine
// is due or an event comes (quiet); secondsToNextStep() then says how long until that due
// time (at most kIdleWaitLimit), and a loop waits that long for an event instead of
// stepping 60 times a second. The tick after the wait runs every step the time held, so
// game time and every timeline stay as they would have been. A gap longer than that
// longest wait is a pause, not play: game time moves on by kIdleWaitLimit at most. A step whose game time
// reaches a due screenshot ends the tick there, so the picture shows that frame and not a
// later one. The game's clock starts when the platform does: the first tick runs every
// step of the time spent opening the window and the renderer (at least one), so a designed
// wait at the start overlaps with that time instead of following it.
//
// Pictures decoded ahead (options.decodeAhead) are handed to the renderer as they are
// done, each tick, after the present.
bool SdlPlatform::tick() {
    if (quit_ || engine_.quitRequested()) return false;
    const bool wasIdle = idle_;
    followTextWanted();
    pumpEvents();
    if (quit_) return false;
    const Uint64 now = SDL_GetPerformanceCounter();
    const bool first = lastTick_ == 0;
    // The game's clock starts with the platform: the time spent opening the window and the
    // renderer counts towards the game's first frames (the start-up wait), not before them.
    const double since = static_cast<double>(now - (first ? started_ : lastTick_)) / static_cast<double>(SDL_GetPerformanceFrequency());
    // A gap longer than the longest idle wait is a pause (a background tab, a stopped
    // window): game time moves on by at most that wait, as with a largest frame step,
    // instead of running every missed step in one frame.
    const double elapsed = first ? std::max(since, static_cast<double>(options_.step)) : std::min(since, kIdleWaitLimit);
    lastTick_ = now;
    updateSizes();
    // After an idle wait every step of it runs: nothing was due in it, so it is cheap.
    const int maxSteps = wasIdle || first ? std::max(kMaxCatchUpSteps, static_cast<int>(elapsed / options_.step) + 1) : kMaxCatchUpSteps;
    const int frames = engine_.tick(elapsed, [this] { return screenshotDue(); }, maxSteps);
    if (frames > 0) drawFrame();
    renderer_->uploadDecoded();  // after the present: what the next scene shows, ready before it comes
    idle_ = !sawEvent_ && (frames > 0 ? quiet() : wasIdle);
    sawEvent_ = false;
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    if (presented_ > 0) audio_->open();  // no threads: once the first frame is shown
#endif
    return !quit_ && !engine_.quitRequested();
}

double SdlPlatform::secondsToNextStep() const {
    if (lastTick_ == 0) return 0;
    const double since = static_cast<double>(SDL_GetPerformanceCounter() - lastTick_) /
                         static_cast<double>(SDL_GetPerformanceFrequency());
    double wait = engine_.secondsToNextStep();
    if (idle_) {
        const float scale = engine_.clock().timeScale;
        const double due = scale > 0 ? engine_.scheduler().secondsUntilDue() / scale : kIdleWaitLimit;
        wait = std::clamp(due, wait, kIdleWaitLimit);
    }
    return std::max(wait - since, 0.0);
}

bool SdlPlatform::quiet() const {
    if (!unchanged_ || windowChanged_ || audio_->anyPlaying()) return false;
    if (engine_.world().startsPending()) return false;  // a new scene's Start may do anything
    if (const TweenSystem* tweens = engine_.service<TweenSystem>(); tweens && tweens->size() > 0) return false;
    return engine_.scheduler().secondsUntilDue() > 0;
}

const DrawList& SdlPlatform::currentFrame() {
    if (const DrawList* list = engine_.service<DrawList>()) return *list;
    Camera* camera = Camera::main();
    fallback_.view = camera ? camera->view() : View{};
    fallback_.view.screenWidth = engine_.screen().width;
    fallback_.view.screenHeight = engine_.screen().height;
    fallback_.scene = engine_.activeSceneIndex();
    return fallback_;
}

void SdlPlatform::drawFrame() {
    const DrawList& frame = currentFrame();
    unchanged_ = !windowChanged_ && !screenshotDue() && frame == lastShown_;
    if (!unchanged_) {  // else the window shows it already
        windowChanged_ = false;
        lastShown_ = frame;
        ++presented_;
        // The first frame of another scene: what the scene before showed alone can go, its
        // pictures before the new ones load.
        const bool newScene = frame.scene != lastDrawnScene_ && lastDrawnScene_ >= 0;
        if (newScene) renderer_->releasePicturesNotIn(frame);
        // A picture that has moved by less than a pixel since the frame on screen waits
        // there (a slow sway is drawn at the rate it moves whole pixels); a screenshot
        // shows every item exactly where the frame puts it.
        renderer_->holdSubPixelMotion(!screenshotDue());
        renderer_->draw(frame);
        if (newScene) renderer_->releaseAllButLastDrawn();
        lastDrawnScene_ = frame.scene;
        for (std::size_t i = 0; i < options_.screenshots.size(); ++i) {
            if (shotTaken_[i] || engine_.clock().time + kTimeEpsilon < options_.screenshots[i].seconds) continue;
            shotTaken_[i] = true;
            if (!renderer_->saveScreenshot(options_.screenshots[i].file)) screenshotFailed_ = true;
        }
        renderer_->show();
    }
    if (options_.reportFrames) reportFrame(frame.scene);
}

// Named by the scene the frame was drawn from: the frame in which a scene loads still
// shows the scene before it.
void SdlPlatform::reportFrame(int scene) {
    if (scene < 0 || scene >= engine_.scenes().count()) return;
    const std::string& name = engine_.scenes().nameAt(scene);
    if (name == lastReportedScene_) return;
    lastReportedScene_ = name;
    std::fprintf(stderr, "chalkdots: first frame of scene '%s' shown at game time %.3f s\n",
                 lastReportedScene_.c_str(), engine_.clock().time);
    std::fflush(stderr);
}

}  // namespace engine
