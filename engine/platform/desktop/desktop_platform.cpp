#include "engine/platform/desktop/desktop_platform.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <csignal>
#include <sys/stat.h>

#include "engine/core/assets.h"
#include "engine/core/failure.h"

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

namespace {

// "" if FreeType opens the face and draws a line with it, else why not. A cut file can
// open (the tables are read lazily) and still draw nothing, so a line is drawn too.
std::string whyFontFails(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) == 0 && st.st_size == 0) return "the file is empty";
    const bool started = TTF_WasInit() == 0;
    if (started && TTF_Init() != 0) return std::string("cannot start text drawing: ") + TTF_GetError();
    std::string why;
    if (TTF_Font* font = TTF_OpenFont(path.c_str(), 24)) {
        SDL_Surface* line = TTF_RenderUTF8_Blended(font, "Aa 1", SDL_Color{255, 255, 255, 255});
        if (!line || line->w <= 0) why = std::string("it draws no text: ") + TTF_GetError();
        SDL_FreeSurface(line);
        TTF_CloseFont(font);
    } else {
        why = TTF_GetError();
    }
    if (started) TTF_Quit();
    return why;
}

}  // namespace

std::string findFont(const std::string& assetDir) {
    const std::string own = assetDir + "/fonts/Andika-Regular.ttf";
    if (fileExists(own)) {
        const std::string why = whyFontFails(own);
        if (why.empty()) return own;
        const bool system = fileExists(kSystemFont) && whyFontFails(kSystemFont).empty();
        logWarning("the font " + own + " does not load (" + why + "); " +
                   (system ? std::string("using ") + kSystemFont + " instead" : std::string("no other font to use")));
        return system ? kSystemFont : "";
    }
    return fileExists(kSystemFont) && whyFontFails(kSystemFont).empty() ? kSystemFont : "";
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
        // The wait is rounded up to the millisecond: rounded down, the loop woke short of
        // the step and turned round and round (each turn reading the display server) for
        // the last fraction of a millisecond of every frame. A step starts at most a
        // millisecond late; the steps' game time is the same.
        const double wait = sdl_->secondsToNextStep();
        if (wait > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(wait * 1000.0)));
    }
    return sdl_->exitStatus();
}

}  // namespace engine
