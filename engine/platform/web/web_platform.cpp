#include "engine/platform/web/web_platform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/failure.h"

namespace engine {
namespace {

SdlPlatformOptions forThePage(SdlPlatformOptions options) {
    // The canvas's CSS decides the size; any size but the CSS one makes SDL follow it.
    options.width = 1;
    options.height = 1;
    options.fullscreen = false;
    if (options.settingsFile.empty()) options.settingsFile = kWebSettingsFile;
    return options;
}

void frameOf(void* platform) {
    if (!static_cast<WebPlatform*>(platform)->frame()) emscripten_cancel_main_loop();
}

}  // namespace

// clang-format off
EM_JS(int, page_has_touch, (), {
    var coarse = typeof matchMedia === 'function' && matchMedia('(pointer: coarse)').matches;
    return coarse || ('ontouchstart' in window) ? 1 : 0;
});

// Asked afresh each time: the family may change the device's setting while the game runs.
EM_JS(int, page_prefers_reduced_motion, (), {
    return typeof matchMedia === 'function' && matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0;
});

EM_JS(void, page_save_settings, (), {
    if (Module['chalkdotsSaveSettings']) Module['chalkdotsSaveSettings']();
});

EM_JS(void, page_started, (), {
    if (Module['chalkdotsStarted']) Module['chalkdotsStarted']();
});

EM_JS(void, page_load_rest, (), {
    if (Module['chalkdotsLoadRest']) Module['chalkdotsLoadRest']();
});

EM_JS(int, page_package_ready, (const char* name), {
    return Module['chalkdotsPackageReady'] && Module['chalkdotsPackageReady'](UTF8ToString(name)) ? 1 : 0;
});

// No opener and no referrer: the store's page gets no handle on the game's tab (it could
// navigate it elsewhere) and is not told where it was opened from.
EM_JS(int, page_packages_unpacked, (), {
    return Module['chalkdotsPackagesUnpacked'] ? Module['chalkdotsPackagesUnpacked']() : 0;
});

// The files the packages unpacked since the last call wrote over, one a line: first how
// many bytes they take with the final 0 (the page holds them), then the copy into `out`.
EM_JS(int, page_rewritten_files_bytes, (), {
    Module['chalkdotsRewritten'] = Module['chalkdotsTakeRewrittenFiles'] ? Module['chalkdotsTakeRewrittenFiles']() : "";
    return lengthBytesUTF8(Module['chalkdotsRewritten']) + 1;
});

EM_JS(void, page_copy_rewritten_files, (char* out, int size), {
    stringToUTF8(Module['chalkdotsRewritten'] || "", out, size);
    Module['chalkdotsRewritten'] = "";
});

EM_JS(void, page_open_url, (const char* address), {
    window.open(UTF8ToString(address), '_blank', 'noopener,noreferrer');
});

// SDL reads the keyboard on the canvas (the keyboard element), which a tap or a click on it
// does not focus (SDL takes the press's default away): a page that wants typing focuses it.
EM_JS(void, page_focus_canvas, (), {
    var canvas = document.getElementById('canvas');
    if (canvas && document.activeElement !== canvas) canvas.focus({preventScroll: true});
});

EM_JS(void, page_stopped, (), {
    if (Module['chalkdotsStopped']) Module['chalkdotsStopped']();
});
// clang-format on

namespace {

std::vector<std::string> takeRewrittenFiles() {
    std::string lines(static_cast<std::size_t>(page_rewritten_files_bytes()), '\0');
    page_copy_rewritten_files(lines.data(), static_cast<int>(lines.size()));
    lines.pop_back();  // the final 0
    std::vector<std::string> files;
    for (std::size_t at = 0; at < lines.size();) {
        const std::size_t end = std::min(lines.find('\n', at), lines.size());
        files.push_back(lines.substr(at, end - at));
        at = end + 1;
    }
    return files;
}

}  // namespace

bool pageHasTouch() { return page_has_touch() != 0; }
bool webPackageReady(const char* name) { return page_package_ready(name) != 0; }
void webLoadRestOfAssets() { page_load_rest(); }
void webKeepSettingsFolder() { page_save_settings(); }

WebPlatform::WebPlatform(Engine& engine, SdlPlatformOptions options) : engine_(engine) {
    // One stream per press: no mouse copies of touches, no touch copies of the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Keys typed elsewhere on the page (or in the browser's own bar) stay there.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    sdl_ = std::make_unique<SdlPlatform>(engine, forThePage(std::move(options)));
    const bool touch = pageHasTouch();
    sdl_->input().setTouchMode(touch);
    engine_.input().setTouchDevice(touch);
    sdl_->settings().setSavedListener([] { page_save_settings(); });
    if (!sdl_->settings().setAsideAs().empty()) page_save_settings();  // the stored entry moves aside now
    engine_.provide<PlatformServices>(*this);
    packagesUnpacked_ = page_packages_unpacked();  // the first ones: nothing has been read yet
}

WebPlatform::~WebPlatform() {
    engine_.withdraw<PlatformServices>();
    sdl_->settings().setSavedListener(nullptr);
}

void WebPlatform::run() {
    emscripten_set_main_loop_arg(frameOf, this, 0, 1);
    std::abort();  // not reached: the browser owns the loop from here
}

bool WebPlatform::prefersReducedMotion() const { return page_prefers_reduced_motion() != 0; }

bool WebPlatform::openUrl(const std::string& address) {
    if (!isOpenableAddress(address)) {
        logWarning("refused to open '" + address + "'");
        return false;
    }
    page_open_url(address.c_str());  // with noopener the browser tells nothing back
    return true;
}

bool WebPlatform::frame() {
    const double begin = emscripten_get_now();
    // A package unpacked since the last frame may have brought files the renderer has read
    // or failed to read: the whole font over the menu's cut of it.
    if (const int unpacked = page_packages_unpacked(); unpacked != packagesUnpacked_) {
        packagesUnpacked_ = unpacked;
        sdl_->renderer().assetFilesChanged(takeRewrittenFiles());
    }
    const bool running = sdl_->tick();
    const double ms = emscripten_get_now() - begin;
    ++stats_.frames;
    stats_.totalMs += ms;
    stats_.maxMs = std::max(stats_.maxMs, ms);
    if (!started_ && engine_.clock().frame > 0) {
        started_ = true;
        page_started();
    }
    const bool wantsText = engine_.input().textWanted();
    if (wantsText && !wantedText_) page_focus_canvas();
    wantedText_ = wantsText;
    if (frameHook_) frameHook_();
    if (!running) page_stopped();
    return running;
}

}  // namespace engine
