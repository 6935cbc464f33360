/*
 * Wraps the SDL platform for a desktop: finds a font, checks that the asset files exist, opens the
 * window and runs frames until a tick or a stop signal ends the loop. The order in the constructor
 * matters: the checks throw before a window opens, while the icon and the key filter need the
 * platform already built. The signal handler and the loop share a single flag, read before each
 * tick.
 */
#include "engine/platform/desktop/desktop_platform.h"

#include <SDL_image.h>

#include <csignal>
#include <sys/stat.h>

#include "engine/core/assets.h"

namespace engine {
namespace {

// volatile sig_atomic_t is the kind of variable that the language lets a signal handler write; the
// handler does nothing else.
volatile std::sig_atomic_t g_stopSignal = 0;
extern "C" void onStopSignal(int) { g_stopSignal = 1; }

bool fileExists(const std::string& path) {
    // stat follows symbolic links, so a link to a regular file counts as a file and a directory
    // does not.
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

SDL_Surface* loadIcon(const std::string& assetDir) {
    // Tried in this order; a file that exists but does not load falls through to the next. The
    // caller owns the surface, and null leaves the window's icon as it is.
    for (const char* name : {"pictures/menu/icon.png", "pictures/menu/app_icon.png"}) {
        std::string path = assetDir + "/" + name;
        if (fileExists(path))
            if (SDL_Surface* s = IMG_Load(path.c_str())) return s;
    }
    return nullptr;
}

SdlPlatformOptions checked(SdlPlatformOptions options) {
    // Replaces whatever font path the caller had put in the options.
    options.fontFile = findFont(options.assetDir);
    if (options.fontFile.empty())
        throw SdlError("missing asset: " + options.assetDir + "/fonts/Andika-Regular.ttf (nor " + kSystemFont + ")");
    if (std::string missing = firstMissingAsset(options.assetDir); !missing.empty())
        throw SdlError("missing asset: " + missing);
    return options;
}

}  // namespace

std::string findFont(const std::string& assetDir) {
    std::string own = assetDir + "/fonts/Andika-Regular.ttf";
    if (fileExists(own)) return own;
    return fileExists(kSystemFont) ? kSystemFont : "";
}

std::string firstMissingAsset(const std::string& assetDir) {
    // Entries without a file name have nothing to check and are skipped. The search stops at the
    // first missing file.
    for (const Sprite& s : assets().sprites())
        if (!s.file.empty() && !fileExists(assetDir + "/" + s.file)) return assetDir + "/" + s.file;
    for (const AudioClip& c : assets().clips())
        if (!c.file.empty() && !fileExists(assetDir + "/" + c.file)) return assetDir + "/" + c.file;
    return "";
}

void catchStopSignals() {
    // The zeroed flags leave out SA_RESTART, so a system call that the signal interrupts can
    // return early instead of being restarted.
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool stopSignalled() { return g_stopSignal != 0; }

DesktopPlatform::DesktopPlatform(Engine& engine, SdlPlatformOptions options) {
    options = checked(std::move(options));
    // SDL reads this hint when it sets up its handlers, so it must be set before the platform is
    // built.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Copied because options is moved away on the next line and the icon still needs the
    // directory.
    const std::string assetDir = options.assetDir;
    sdl_ = std::make_unique<SdlPlatform>(engine, std::move(options));
    // Only once the window is open: a display that accepts and never answers holds
    // XOpenDisplay for ever, and a caught SIGTERM would only set a flag no loop reads.
    catchStopSignals();
    if (SDL_Surface* icon = loadIcon(assetDir)) {
        SDL_SetWindowIcon(sdl_->window(), icon);
        // SDL keeps its own copy of the icon, so the surface can go at once.
        SDL_FreeSurface(icon);
    }
    sdl_->setEventFilter([this](const SDL_Event& e) {
        // Key repeats are ignored, or holding F11 would flip the mode over and over.
        if (e.type != SDL_KEYDOWN || e.key.keysym.sym != SDLK_F11 || e.key.repeat) return false;
        toggleFullscreen();
        return true;
    });
}

void DesktopPlatform::toggleFullscreen() {
    SDL_Window* window = sdl_->window();
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes the plain full-screen bit, so this is true in either
    // full-screen mode.
    bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

int DesktopPlatform::run() {
    while (!stopSignalled() && sdl_->tick()) {
        // An event ends the wait early: it is read at once and delivered in the next frame.
        const double wait = sdl_->secondsToNextStep();
        // The timeout is in whole milliseconds: a wait of 0.0166 s becomes 16, waking slightly
        // early, not late. Anything under 1 ms would become 0, so it goes straight to the next
        // tick.
        if (wait >= 0.001) SDL_WaitEventTimeout(nullptr, static_cast<int>(wait * 1000.0));
    }
    return sdl_->exitStatus();
}

}  // namespace engine
