// The game in a web page: the same assets, systems and scenes as the desktop binary, on
// the browser platform. The assets are at /assets (the page's data packages); the page
// parameter `events` writes the event log to the console, one JSON line each, and the
// functions at the end let the page's tests find objects and read the scene's state.
#include <emscripten.h>
#include <emscripten/heap.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/web/web_platform.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/ui/canvas.h"
#include "main/event_log.h"
#include "main/game_scenes.h"
#include "main/game_start.h"
#include "main/pointer_space.h"
#include "main/script_player.h"

namespace {

constexpr const char* kAssets = "/assets";

engine::Engine* g_engine = nullptr;
engine::WebPlatform* g_platform = nullptr;
engine::ObjectHandle g_cross;  // the scene's quit cross, kept off in a page

// clang-format off
EM_JS(int, page_wants_events, (), {
    try { return new URLSearchParams(location.search).has('events') ? 1 : 0; } catch (e) { return 0; }
});

EM_JS(void, page_fail, (const char* text), {
    var line = UTF8ToString(text);
    if (window.chalkdotsFail) window.chalkdotsFail(line); else console.error('chalkdots: ' + line);
});

EM_JS(double, page_random_seed, (), {
    return Math.floor(Math.random() * 4294967295);
});

// Where the hidden quit cross would stand, in CSS pixels from the canvas's top left (a
// width of 0: this scene has none). The page puts its full-screen switch there.
EM_JS(void, page_cross_slot, (double x, double y, double w, double h), {
    if (Module.chalkdotsCrossSlot) Module.chalkdotsCrossSlot(x, y, w, h);
});
// clang-format on

int fail(const std::string& line) {
    std::fprintf(stderr, "chalkdots: %s\n", line.c_str());
    page_fail(line.c_str());
    return 1;
}

std::string pagePoint(engine::Vec2 drawable);
void reportCrossSlot();

}  // namespace

int main() {
    static std::unique_ptr<chalkdots::Game> game = chalkdots::startGame(
        {kAssets, [](const std::string& line) { fail(line); },
         "the game's pictures and sounds are missing from this site (no " + std::string(kAssets) +
             "/index.tsv): upload every file of the build",
         emscripten_force_exit});
    if (!game) return 1;
    engine::Engine& engine = game->engine;
    engine.random().reseed(static_cast<std::uint32_t>(page_random_seed()));

    engine::SdlPlatformOptions options;
    options.assetDir = kAssets;
    options.fontFile = std::string(kAssets) + "/fonts/Andika-Regular.ttf";
    // Decoded one a frame while the start-up waits, so that the menu's first frame only
    // uploads them.
    options.decodeAhead = firstPictures();
    std::unique_ptr<engine::WebPlatform> platform;
    try {
        platform = std::make_unique<engine::WebPlatform>(engine, options);
    } catch (const engine::SdlError& e) {
        return fail(e.what());
    }

    std::unique_ptr<chalkdots::EventLog> log;
    std::unique_ptr<chalkdots::LoggedAudioDevice> sounds;
    if (page_wants_events()) {
        log = std::make_unique<chalkdots::EventLog>(engine, stdout);
        log->watchSettings(platform->sdl().settings());
        sounds = std::make_unique<chalkdots::LoggedAudioDevice>(engine, *log);
        log->start(0, "web");
    }
    platform->setFrameHook([events = log.get()] {
        reportCrossSlot();
        if (events) events->flush();
    });
    // The scenes after the menu draw from the second package; a tap that comes before it
    // has arrived leaves the menu (and its loading label) up until it is there.
    const int menu = engine.scenes().indexOf("menu");
    engine.setSceneGate([menu](int index) { return index <= menu || engine::webPackageReady("game"); });
    // A page does not quit: the quit crosses of the scenes (and so their dialogs) stay off;
    // the page puts its full-screen switch in the cross's slot instead (reportCrossSlot).
    // The rest of the assets are asked for once the menu is up, not before.
    engine.onSceneLoaded([menu, world = &engine.world()](const std::string&, int index) {
        g_cross.reset();
        if (engine::GameObject* cross = world->find("Btn_Quit")) {
            cross->SetActive(false);
            g_cross = cross->handle();
        }
        static bool asked = false;
        if (index == menu && !asked) {
            asked = true;
            engine::webLoadRestOfAssets();
        }
    });
    g_engine = &engine;
    g_platform = platform.get();
    engine.startAt(0);
    platform->run();
}

// ---- for the page's tests: find objects as scripted play does, read the scene's state

namespace {

// Drawable pixels (y up) to the canvas's CSS pixels (y down), as the page's events count.
std::string pagePoint(engine::Vec2 drawable) {
    const engine::Vec2 css = chalkdots::pointerSpaceOf(g_platform->sdl()).toWindow(drawable);
    return std::to_string(css.x) + " " + std::to_string(css.y);
}

// The cross's slot, told to the page when it changes: a scene loaded, or laid out again
// for a new shape. The layouts keep that slot clear of every other control.
void reportCrossSlot() {
    struct Slot {
        float x = 0, y = 0, w = 0, h = 0;
        bool operator==(const Slot&) const = default;
    };
    static Slot told{-1, -1, -1, -1};
    Slot now;
    const engine::GameObject* cross = g_cross.get();
    const auto* element = cross && !cross->destroyRequested() ? cross->GetComponent<engine::UIElement>() : nullptr;
    if (element && element->canvas()) {
        const engine::Rect r = element->screenRect();
        if (!r.empty()) {
            const chalkdots::PointerSpace space = chalkdots::pointerSpaceOf(g_platform->sdl());
            const engine::Vec2 a = space.toWindow(r.min), b = space.toWindow(r.max);
            now = {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
        }
    }
    if (now == told) return;
    told = now;
    page_cross_slot(now.x, now.y, now.w, now.h);
}

}  // namespace

extern "C" {

// Where `tap NAME` would press, in the page's CSS pixels from the canvas's top left:
// "X Y", or "" and a console line saying why.
EMSCRIPTEN_KEEPALIVE const char* chalkdots_tap_point(const char* name) {
    static std::string answer;
    answer.clear();
    if (!g_engine || !g_platform || !name) return answer.c_str();
    engine::Vec2 at;
    std::string why;
    if (!chalkdots::ScriptPlayer::tapPoint(*g_engine, name, at, why)) {
        std::fprintf(stderr, "chalkdots: no tap point for '%s': %s\n", name, why.c_str());
        return answer.c_str();
    }
    answer = pagePoint(at);
    return answer.c_str();
}

// Where a world point (a dot of a stroke, say) is on the page: "X Y" in CSS pixels, or ""
// without a main camera.
EMSCRIPTEN_KEEPALIVE const char* chalkdots_page_point(float x, float y) {
    static std::string answer;
    answer.clear();
    engine::Camera* camera = g_engine ? engine::Camera::main() : nullptr;
    if (camera && g_platform) answer = pagePoint(camera->worldToScreen({x, y, 0}).xy());
    return answer.c_str();
}

// The active scene's objects as the event log's snapshot writes them (a JSON array).
EMSCRIPTEN_KEEPALIVE const char* chalkdots_snapshot() {
    static std::string answer;
    answer = g_engine ? chalkdots::EventLog::snapshotObjects(g_engine->world()) : "[]";
    return answer.c_str();
}

// Every particle effect of the active scene, switched on or not, with the share of its
// particles it keeps and the factor on their life (1 and 1 unless the screen is calm):
// a JSON array of {"path", "keep", "life"}.
EMSCRIPTEN_KEEPALIVE const char* chalkdots_particles() {
    static std::string answer;
    std::vector<std::string> entries;
    if (g_engine)
        for (engine::GameObject* o : g_engine->world().objects())
            if (const auto* system = o->GetComponent<engine::ParticleSystem>())
                entries.push_back(engine::JsonLine()
                                      .field("path", o->path())
                                      .field("keep", static_cast<double>(system->keepShare))
                                      .field("life", static_cast<double>(system->lifetimeScale))
                                      .str());
    answer = engine::JsonLine::array(entries);
    return answer.c_str();
}

// "FRAMES MEAN_MS MAX_MS" of the program's part of the browser frames since the last call.
EMSCRIPTEN_KEEPALIVE const char* chalkdots_frame_stats() {
    static std::string answer;
    answer.clear();
    if (!g_platform) return answer.c_str();
    const engine::WebPlatform::FrameStats s = g_platform->frameStats();
    g_platform->resetFrameStats();
    answer = std::to_string(s.frames) + " " + std::to_string(s.frames ? s.totalMs / s.frames : 0.0) + " " +
             std::to_string(s.maxMs);
    return answer.c_str();
}

// "IN_USE HEAP SOUNDS SOUND_BUDGET" in bytes: what the program's allocations hold now, the
// size of the wasm memory (which only grows), and the decoded sounds kept against their
// budget: for the page's checks that play leaves memory flat once the caches are full.
EMSCRIPTEN_KEEPALIVE const char* chalkdots_heap() {
    static std::string answer;
    const struct mallinfo info = mallinfo();
    answer = std::to_string(static_cast<unsigned long>(info.uordblks)) + " " +
             std::to_string(static_cast<unsigned long>(emscripten_get_heap_size()));
    if (g_platform)
        answer += " " + std::to_string(g_platform->sdl().audio().cachedSoundBytes()) + " " +
                  std::to_string(engine::SdlAudioDevice::kMaxCachedSoundBytes);
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* chalkdots_scene() {
    static std::string answer;
    answer = g_engine ? g_engine->activeSceneName() : "";
    return answer.c_str();
}

}  // extern "C"
