#include "engine/platform/web/web_platform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/failure.h"
#include "engine/core/text_file.h"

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

EM_JS(int, page_offer_download, (const char* name, const char* type, const char* bytes, int length), {
    var problem = Module['chalkdotsOfferDownload'](UTF8ToString(name), UTF8ToString(type), HEAPU8.slice(bytes, bytes + length));
    return problem ? 0 : 1;
});

EM_JS(void, page_choose_file, (int ask, const char* accept, int maxBytes), {
    Module['chalkdotsChooseFile'](ask, UTF8ToString(accept), maxBytes);
});

// 0: no answer yet; 1 chosen (the bytes in /tmp/chalkdots-picked), 2 cancelled, 3 too
// large, 4 failed; `words` gets the file's name or why not.
EM_JS(int, page_file_answer, (int ask, char* words, int capacity), {
    var answer = Module['chalkdotsFileAnswer'](ask);
    if (!answer) return 0;
    stringToUTF8(answer.words, words, capacity);
    return { chosen: 1, cancelled: 2, toobig: 3 }[answer.result] || 4;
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
    // All that one frame writes (an import's settings and progress) goes to lasting
    // storage in one transaction at the frame's end, never one file without the other.
    sdl_->settings().setSavedListener([this] { keepStores_ = true; });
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

UserFileOutcome WebPlatform::saveUserFile(const std::string& fileName, const std::string& mimeType,
                                          const std::string& bytes) {
    if (!isPlainFileName(fileName)) return {false, "'" + quotable(fileName, 60) + "' is no plain file name"};
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return {false, "the file is too large to download"};
    if (!page_offer_download(fileName.c_str(), mimeType.c_str(), bytes.data(), static_cast<int>(bytes.size())))
        return {false, "the browser refused the download"};
    return {true, "downloaded as " + fileName};
}

void WebPlatform::openUserFile(const std::string&, const std::string& accept, std::size_t maxBytes,
                               UserFileAnswer answer) {
    if (question_) {
        UserFileAnswer earlier = std::move(question_->answer);
        question_.reset();
        if (earlier) earlier({UserFileChosen::Result::Cancelled, {}, "another file was asked for"});
    }
    question_ = FileQuestion{++asks_, std::min<std::size_t>(maxBytes, INT_MAX), std::move(answer)};
    page_choose_file(question_->ask, accept.c_str(), static_cast<int>(question_->maxBytes));
}

void WebPlatform::takeChosenFile() {
    if (!question_) return;
    char words[512] = {};
    const int result = page_file_answer(question_->ask, words, sizeof words);
    if (result == 0) return;
    FileQuestion question = std::move(*question_);
    question_.reset();
    constexpr const char* kPicked = "/tmp/chalkdots-picked";
    using R = UserFileChosen::Result;
    const std::string name = quotable(words, 80);
    UserFileChosen chosen;
    if (result == 1) {
        int error = 0;
        const ReadResult r = readSmallFile(kPicked, question.maxBytes, chosen.bytes, error);
        std::remove(kPicked);
        if (r == ReadResult::Ok) chosen = {R::Chosen, std::move(chosen.bytes), name};
        else chosen = {R::Failed, {}, name + " could not be taken in (" + describe(r, question.maxBytes, error) + ")"};
    } else if (result == 2) {
        chosen = {R::Cancelled, {}, "no file was chosen"};
    } else if (result == 3) {
        chosen = {R::Failed, {}, name + " is larger than " + std::to_string(question.maxBytes) + " bytes"};
    } else {
        chosen = {R::Failed, {}, name};
    }
    if (question.answer) question.answer(std::move(chosen));
}

bool WebPlatform::frame() {
    const double begin = emscripten_get_now();
    takeChosenFile();
    // A package unpacked since the last frame may have brought files the renderer has read
    // or failed to read: the whole font over the menu's cut of it.
    if (const int unpacked = page_packages_unpacked(); unpacked != packagesUnpacked_) {
        packagesUnpacked_ = unpacked;
        sdl_->renderer().assetFilesChanged(takeRewrittenFiles());
    }
    const bool running = sdl_->tick();
    if (keepStores_) {
        keepStores_ = false;
        page_save_settings();
    }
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
