#include "engine/platform/sdl/sdl_platform.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <sys/stat.h>

#include "engine/core/assets.h"
#include "engine/core/failure.h"
#include "engine/render/camera.h"
#include "engine/time/clock.h"

namespace engine {
namespace {

// SIGTERM and SIGINT end the loop like a closed window. Our own flag rather than SDL's
// handler, so that a stop never depends on an event getting through the queue.
volatile std::sig_atomic_t g_stopSignal = 0;
extern "C" void onStopSignal(int) { g_stopSignal = 1; }

void catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool fileExists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string settingsPath() {
    char* pref = SDL_GetPrefPath("", "chalkdots");
    if (!pref) return SettingsStore::defaultPath("chalkdots");
    std::string path = std::string(pref) + "settings.txt";
    SDL_free(pref);
    return path;
}

SDL_Surface* loadIcon(const std::string& assetDir) {
    for (const char* name : {"pictures/menu/icon.png", "pictures/menu/app_icon.png"}) {
        std::string path = assetDir + "/" + name;
        if (fileExists(path))
            if (SDL_Surface* s = IMG_Load(path.c_str())) return s;
    }
    return nullptr;
}

}  // namespace

std::string findFont(const std::string& assetDir) {
    std::string own = assetDir + "/fonts/Andika-Regular.ttf";
    if (fileExists(own)) return own;
    return fileExists(kSystemFont) ? kSystemFont : "";
}

std::string firstMissingAsset(const std::string& assetDir) {
    for (const Sprite& s : assets().sprites())
        if (!s.file.empty() && !fileExists(assetDir + "/" + s.file)) return assetDir + "/" + s.file;
    for (const AudioClip& c : assets().clips())
        if (!c.file.empty() && !fileExists(assetDir + "/" + c.file)) return assetDir + "/" + c.file;
    return "";
}

SdlPlatform::SdlPlatform(Engine& engine, SdlPlatformOptions options)
    : engine_(engine), options_(std::move(options)), shotTaken_(options_.screenshots.size(), false) {
    std::string font = findFont(options_.assetDir);
    if (font.empty())
        throw SdlError("missing asset: " + options_.assetDir + "/fonts/Andika-Regular.ttf (nor " + kSystemFont + ")");
    if (std::string missing = firstMissingAsset(options_.assetDir); !missing.empty())
        throw SdlError("missing asset: " + missing);

    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    catchStopSignals();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw SdlError(std::string("cannot open a window: ") + SDL_GetError());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        logWarning(std::string("no sound (") + SDL_GetError() + ")");
    if (TTF_Init() != 0) throw SdlError(std::string("cannot start text drawing: ") + TTF_GetError());
    IMG_Init(IMG_INIT_PNG);

    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options_.width, options_.height, flags);
    if (!window_) throw SdlError(std::string("cannot open a window: ") + SDL_GetError());
    if (SDL_Surface* icon = loadIcon(options_.assetDir)) {
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    }
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdlRenderer_) throw SdlError(std::string("cannot draw in the window: ") + SDL_GetError());

    renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_, options_.assetDir, font);
    audio_ = std::make_unique<SdlAudioDevice>(options_.assetDir);
    audio_->setMuted(options_.mute);
    settings_ = std::make_unique<SettingsStore>(options_.settingsFile.empty() ? settingsPath() : options_.settingsFile);

    translator_.setTouchMode(platformIsTouchDevice());
    engine_.input().setTouchDevice(translator_.touchMode());
    engine_.setEventPump([this](Input& in) {
        for (const SdlPointerEvent& e : pending_) {
            if (observer_) observer_(e);
            SdlInputTranslator::apply(e, in);
        }
        pending_.clear();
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

void SdlPlatform::toggleFullscreen() {
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlPlatform::updateSizes() {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(sdlRenderer_, &dw, &dh);
    translator_.setSizes(ww, wh, dw, dh);
    engine_.screen() = {std::max(dw, 1), std::max(dh, 1)};
}

void SdlPlatform::pumpEvents() {
    SDL_Event e;
    if (g_stopSignal) quit_ = true;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) quit_ = true;
        else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) toggleFullscreen();
        else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) updateSizes();
        else if (auto pointer = translator_.translate(e)) pending_.push_back(*pointer);
    }
}

bool SdlPlatform::stepOnce() {
    updateSizes();
    engine_.frame(options_.step);
    bool due = false;
    for (std::size_t i = 0; i < options_.screenshots.size(); ++i)
        if (!shotTaken_[i] && engine_.clock().time + kTimeEpsilon >= options_.screenshots[i].seconds) due = true;
    return due;
}

const DrawList& SdlPlatform::currentFrame() {
    if (const DrawList* list = engine_.service<DrawList>()) return *list;
    Camera* camera = Camera::main();
    fallback_.view = camera ? camera->view() : View{};
    fallback_.view.screenWidth = engine_.screen().width;
    fallback_.view.screenHeight = engine_.screen().height;
    return fallback_;
}

void SdlPlatform::drawFrame() {
    renderer_->draw(currentFrame());
    for (std::size_t i = 0; i < options_.screenshots.size(); ++i) {
        if (shotTaken_[i] || engine_.clock().time + kTimeEpsilon < options_.screenshots[i].seconds) continue;
        shotTaken_[i] = true;
        if (!renderer_->saveScreenshot(options_.screenshots[i].file)) screenshotFailed_ = true;
    }
    renderer_->show();
    if (options_.reportFrames) reportFrame();
}

void SdlPlatform::reportFrame() {
    if (engine_.activeSceneName() == lastReportedScene_) return;
    lastReportedScene_ = engine_.activeSceneName();
    std::fprintf(stderr, "chalkdots: first frame of scene '%s' shown at game time %.3f s\n",
                 lastReportedScene_.c_str(), engine_.clock().time);
    std::fflush(stderr);
}

int SdlPlatform::run() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double step = options_.step;
    Uint64 last = SDL_GetPerformanceCounter();
    double pending = step;  // the first frame runs at once
    while (!quit_ && !engine_.quitRequested()) {
        pumpEvents();
        if (quit_) break;
        Uint64 now = SDL_GetPerformanceCounter();
        pending = std::min(pending + static_cast<double>(now - last) / frequency, kMaxCatchUpSteps * step);
        last = now;
        int steps = 0;
        while (pending >= step && !quit_ && !engine_.quitRequested()) {
            pending -= step;
            ++steps;
            if (stepOnce()) break;  // show the frame of the screenshot's time, not a later one
        }
        if (steps > 0) {
            drawFrame();
        } else {
            double waitMs = std::clamp((step - pending) * 1000.0, 0.0, step * 1000.0);
            if (waitMs >= 1) SDL_Delay(static_cast<Uint32>(waitMs));
        }
    }
    return screenshotFailed_ ? 1 : 0;
}

}  // namespace engine
