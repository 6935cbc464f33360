// The SDL platform's frame on the dummy video driver: tick() steps on real time, and a
// frame that shows what the window already shows is neither drawn nor presented.
#include "engine/platform/sdl/sdl_platform.h"

#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/failure.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/platform/desktop/desktop_platform.h"
#include "platform_fixture.h"

namespace engine {
namespace {

struct SdlPlatformTick : ::testing::Test {
    std::filesystem::path dir = platform_test::scratchDir("sdl_platform");
    Engine engine;
    DrawList list;  // what the game shows, as the render system would provide it
    std::unique_ptr<SdlPlatform> platform;

    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        engine.provide<DrawList>(list);
        SdlPlatformOptions options;
        options.width = 64;
        options.height = 48;
        options.assetDir = dir.string();
        options.fontFile = findFont("");
        options.settingsFile = (dir / "settings.txt").string();
        platform = std::make_unique<SdlPlatform>(engine, options);
    }
    void TearDown() override {
        platform.reset();
        std::filesystem::remove_all(dir);
    }
    // Ticks until `count` more frames have run (on the wall clock: about count / 60 s).
    void runFrames(int count) {
        const std::uint64_t target = engine.clock().frame + static_cast<std::uint64_t>(count);
        while (engine.clock().frame < target) {
            SDL_Delay(static_cast<Uint32>(platform->secondsToNextStep() * 1000));
            ASSERT_TRUE(platform->tick());
        }
    }
    static DrawItem square(Color c) {
        DrawItem item;
        item.space = DrawSpace::Screen;
        const Vec2 corners[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
        for (int i : {0, 1, 2, 0, 2, 3}) item.vertices.push_back({corners[i], c, {}});
        return item;
    }
};

TEST_F(SdlPlatformTick, TheFirstTickRunsTheTimeSinceThePlatformBeganAndLaterOnesFollowTheClock) {
    SDL_Delay(200);  // as long as opening a window and a GPU renderer can take
    ASSERT_TRUE(platform->tick());
    EXPECT_GE(engine.clock().frame, 12u) << "the opening's time counts as game time";
    EXPECT_LE(engine.clock().frame, 60u);
    EXPECT_EQ(platform->framesPresented(), 1);
    EXPECT_GT(platform->secondsToNextStep(), 0.0);
    EXPECT_LE(platform->secondsToNextStep(), 1.0 / 60 + 1e-9);
    runFrames(6);
    EXPECT_GE(engine.clock().frame, 7u);
    EXPECT_NEAR(engine.clock().time, static_cast<double>(engine.clock().frame) / 60, 1e-6) << "game time moves by whole fixed steps";
}

TEST_F(SdlPlatformTick, AnUnchangedPictureIsNotPresentedAgain) {
    list.items.push_back(square({1, 0, 0, 1}));
    runFrames(1);
    EXPECT_EQ(platform->framesPresented(), 1);
    runFrames(10);
    EXPECT_EQ(platform->framesPresented(), 1) << "ten frames that show the same picture";

    list.items[0].vertices[2].position.x = 11;  // one vertex moves
    runFrames(3);
    EXPECT_EQ(platform->framesPresented(), 2);
    list.items[0].vertices[0].color.a = 0.5f;  // one colour fades
    runFrames(1);
    EXPECT_EQ(platform->framesPresented(), 3);
    list.view.background = Color::black();
    runFrames(1);
    EXPECT_EQ(platform->framesPresented(), 4);

    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    exposed.window.windowID = SDL_GetWindowID(platform->window());
    SDL_PushEvent(&exposed);
    runFrames(2);
    EXPECT_EQ(platform->framesPresented(), 5) << "an exposed window is drawn again, once";
}

class Bell : public engine::Behaviour {
public:
    int rings = 0;
    void Ring() { ++rings; }
    const engine::MethodTable& methods() const override {
        static const auto table = engine::MethodTable::of<Bell>({{"Ring", &Bell::Ring}});
        return table;
    }
};

TEST_F(SdlPlatformTick, WithNothingToDoItWaitsUntilTheNextDueTimeAndThenCatchesUp) {
    list.items.push_back(square({1, 0, 0, 1}));
    runFrames(3);
    EXPECT_TRUE(platform->idle());
    EXPECT_GT(platform->secondsToNextStep(), 1.0 / 60) << "nothing due at all: longer than a step, up to the limit";
    EXPECT_LE(platform->secondsToNextStep(), kIdleWaitLimit);

    auto& bell = engine.world().createObject("bell").AddComponent<Bell>();
    bell.Invoke("Ring", 0.1f);
    ASSERT_TRUE(platform->idle());
    EXPECT_LE(platform->secondsToNextStep(), 0.1) << "until the call is due";

    // A wait longer than the usual catch-up: every step of it runs, and the call rings.
    const std::uint64_t before = engine.clock().frame;
    SDL_Delay(200);
    ASSERT_TRUE(platform->tick());
    EXPECT_GE(engine.clock().frame - before, 11u) << "game time keeps up with the clock";
    EXPECT_EQ(bell.rings, 1);

    SDL_Event user{};
    user.type = SDL_USEREVENT;
    SDL_PushEvent(&user);
    ASSERT_TRUE(platform->tick());
    EXPECT_FALSE(platform->idle()) << "an event is answered in the next frame";
    EXPECT_LE(platform->secondsToNextStep(), 1.0 / 60 + 1e-9);
}

// What a keyboard types, as the game reads it frame by frame.
class Typist : public engine::Behaviour {
public:
    std::string typed;  // keys as <backspace>, <enter>
    void Update() override {
        for (const Typed& t : engine().input().typing())
            typed += t.isKey() ? (t.key == TextKey::Backspace ? "<backspace>" : "<enter>") : t.text;
    }
};

// SDL's text input is on only while the game wants text; typed text and editing keys
// reach the game's input and the key observer (a recording) in the order they came.
TEST_F(SdlPlatformTick, KeyboardTextReachesTheGameAndTextInputFollowsWhatTheGameWants) {
    auto& typist = engine.world().createObject("typist").AddComponent<Typist>();
    std::vector<std::string> observed;
    platform->setKeyObserver([&](const SdlKeyEvent& e) {
        observed.push_back(e.kind == SdlKeyEvent::Text ? e.text : "key");
    });
    runFrames(1);
    EXPECT_FALSE(SDL_IsTextInputActive()) << "play collects no text";
    engine.input().setTextWanted(true);
    runFrames(1);
    EXPECT_TRUE(SDL_IsTextInputActive());

    auto text = [](const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
        return e;
    };
    auto key = [](SDL_Keycode sym) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        return e;
    };
    for (SDL_Event e : {text("Zo"), text("\u00eb"), key(SDLK_BACKSPACE), key(SDLK_a), text("a"), key(SDLK_RETURN)})
        SDL_PushEvent(&e);
    runFrames(2);
    EXPECT_EQ(typist.typed, "Zo\u00eb<backspace>a<enter>") << "in the order typed; a letter's key is no editing key";
    EXPECT_EQ(observed, (std::vector<std::string>{"Zo", "\u00eb", "key", "a", "key"}));

    engine.input().setTextWanted(false);
    runFrames(1);
    EXPECT_FALSE(SDL_IsTextInputActive());
    platform->setKeyObserver(nullptr);
}

// A gap longer than the longest idle wait (a night in a background tab, a stopped window)
// is a pause: game time moves on by at most kIdleWaitLimit, what was due later stays due.
TEST_F(SdlPlatformTick, AGapLongerThanTheLongestIdleWaitIsAPause) {
    list.items.push_back(square({1, 0, 0, 1}));
    runFrames(3);
    auto& bell = engine.world().createObject("bell").AddComponent<Bell>();
    bell.Invoke("Ring", 1.0f);
    for (const bool busy : {false, true}) {
        if (busy) list.items[0].vertices[2].position.x += 1;  // a changed picture: not idle
        runFrames(1);
        ASSERT_EQ(platform->idle(), !busy);
        const double before = engine.clock().time;
        SDL_Delay(700);
        ASSERT_TRUE(platform->tick());
        EXPECT_LE(engine.clock().time - before, kIdleWaitLimit + 1.0 / 60 + 1e-6) << (busy ? "busy" : "idle");
        EXPECT_GT(engine.clock().time, before) << "and then it goes on";
    }
    EXPECT_EQ(bell.rings, 0) << "due 1 s of game time after it was set, not of wall time";
}

class Starter : public engine::Behaviour {
public:
    bool started = false;
    void Start() override { started = true; }
};

class Spawner : public engine::Behaviour {
public:
    Starter* made = nullptr;
    void Spawn() { made = &world().createObject("made").AddComponent<Starter>(); }
    const engine::MethodTable& methods() const override {
        static const auto table = engine::MethodTable::of<Spawner>({{"Spawn", &Spawner::Spawn}});
        return table;
    }
};

// A scene loaded (or an object made) in the last step of a tick has not started yet: its
// Start may begin a tween or load the next scene, so the loop must not wait for an event.
TEST_F(SdlPlatformTick, AnObjectWaitingForItsStartIsNotIdle) {
    list.items.push_back(square({1, 0, 0, 1}));
    runFrames(3);
    ASSERT_TRUE(platform->idle());
    auto& spawner = engine.world().createObject("spawner").AddComponent<Spawner>();
    spawner.Invoke("Spawn", 0.05f);
    while (!spawner.made) runFrames(1);
    if (!spawner.made->started) {
        EXPECT_FALSE(platform->idle());
        EXPECT_LE(platform->secondsToNextStep(), 1.0 / 60 + 1e-9);
        runFrames(1);
    }
    EXPECT_TRUE(spawner.made->started);
}

TEST_F(SdlPlatformTick, AMovingPictureIsNeverIdle) {
    list.items.push_back(square({1, 0, 0, 1}));
    for (int i = 0; i < 5; ++i) {
        list.items[0].vertices[0].position.x = static_cast<float>(i);
        runFrames(1);
        EXPECT_FALSE(platform->idle());
    }
}

// The first tick may run more than one step (it runs the time since the platform began,
// which a loaded machine makes longer), so the count is taken after it.
TEST_F(SdlPlatformTick, AQuittingGameEndsTheRun) {
    ASSERT_TRUE(platform->tick());
    const std::uint64_t before = engine.clock().frame;
    engine.requestQuit();
    SDL_Delay(50);  // time for several more steps, had the quit not ended the run
    EXPECT_FALSE(platform->tick());
    EXPECT_EQ(engine.clock().frame, before) << "no frame runs once the game has quit";
}

TEST_F(SdlPlatformTick, AStopEndsTheRunBeforeAnotherFrame) {
    ASSERT_TRUE(platform->tick());
    const std::uint64_t before = engine.clock().frame;
    platform->stop();
    SDL_Delay(50);
    EXPECT_FALSE(platform->tick());
    EXPECT_EQ(engine.clock().frame, before);
}

// Which renderer the platform opens, told by what the machine shows (findDevices).
struct SdlPlatformRenderer : ::testing::Test {
    std::filesystem::path dir = platform_test::scratchDir("sdl_renderer_choice");
    Engine engine;

    void SetUp() override { SDL_ResetHint(SDL_HINT_RENDER_DRIVER); }  // as a test before may have set it
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::unique_ptr<SdlPlatform> open(RendererChoice asked, std::vector<std::string> devices) {
        SdlPlatformOptions options;
        options.width = 64;
        options.height = 48;
        options.assetDir = dir.string();
        options.fontFile = findFont("");
        options.settingsFile = (dir / "settings.txt").string();
        options.renderer = asked;
        options.findDevices = [devices] {
            GraphicsDevices found;
            found.looked = true;
            found.devices = devices;
            return found;
        };
        return std::make_unique<SdlPlatform>(engine, options);
    }
    static std::string rendererName(SdlPlatform& platform) {
        SDL_RendererInfo info{};
        return SDL_GetRendererInfo(platform.renderer().sdl(), &info) == 0 ? info.name : "";
    }
    static bool onX11() {
        const char* wanted = std::getenv("CHALKDOTS_GL_TESTS");
        if (!wanted || *wanted != '1' || !std::getenv("DISPLAY")) return false;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        return true;
    }
};

TEST_F(SdlPlatformRenderer, NoDeviceToOpenMeansSoftwareWithoutTryingGl) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    auto platform = open(RendererChoice::Automatic, {"/dev/dri/card0"});
    EXPECT_EQ(rendererName(*platform), "software");
    EXPECT_EQ(platform->drawingWith().rfind("drawing in software (no GPU device", 0), 0u) << platform->drawingWith();
    EXPECT_TRUE(platform->tick());
    EXPECT_EQ(platform->framesPresented(), 1);
}

TEST_F(SdlPlatformRenderer, AGpuThatDoesNotOpenFallsBackToSoftwareAndSaysSo) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "under node a GL renderer throws instead of failing";
#endif
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");  // no GL at all
    auto platform = open(RendererChoice::Automatic, {"/dev/dri/renderD128"});
    EXPECT_EQ(rendererName(*platform), "software");
    EXPECT_EQ(platform->drawingWith().rfind("drawing in software: no GPU renderer opens (", 0), 0u) << platform->drawingWith();
    EXPECT_TRUE(platform->tick());
    EXPECT_EQ(platform->framesPresented(), 1);
}

// Under Xvfb GL is always Mesa's rasterizer on the CPU (platform.redraw_gl runs these).
TEST_F(SdlPlatformRenderer, OnX11GpuAskedForIsGlEvenOnTheCpu) {
    if (!onX11()) GTEST_SKIP() << "CHALKDOTS_GL_TESTS=1 and a display wanted";
    auto platform = open(RendererChoice::Gpu, {});
    EXPECT_EQ(rendererName(*platform), "opengl");
    EXPECT_EQ(platform->drawingWith().rfind("drawing with the GPU: opengl on ", 0), 0u) << platform->drawingWith();
    EXPECT_NE(platform->drawingWith().find(", a rasterizer on the CPU (asked for)"), std::string::npos) << platform->drawingWith();
    EXPECT_TRUE(platform->tick());
    EXPECT_EQ(platform->framesPresented(), 1);
}

TEST_F(SdlPlatformRenderer, OnX11AGlOnTheCpuIsLeftForSoftwareWhenNothingWasAsked) {
    if (!onX11()) GTEST_SKIP() << "CHALKDOTS_GL_TESTS=1 and a display wanted";
    auto platform = open(RendererChoice::Automatic, {"/dev/dri/renderD128"});
    EXPECT_EQ(rendererName(*platform), "software");
    EXPECT_EQ(platform->drawingWith().rfind("drawing in software (found /dev/dri/renderD128, but GL is ", 0), 0u)
        << platform->drawingWith();
    EXPECT_TRUE(platform->tick());
    EXPECT_EQ(platform->framesPresented(), 1);
    // The window's own pixels: the software renderer draws into them after a GL context.
    const std::string shot = (dir / "shot.png").string();
    EXPECT_TRUE(platform->renderer().saveScreenshot(shot));
}

}  // namespace
}  // namespace engine
