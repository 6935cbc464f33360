// The tracing scene during a drag: the controller's per-frame step alone (goal: under
// 50 µs) and the whole headless frame around it, drawing included (reported; the GL
// figure comes from the desktop build).
#include <benchmark/benchmark.h>

#include <cmath>
#include <deque>
#include <memory>
#include <string>

#include "app/menu_controller.h"
#include "catalogue/characters.h"
#include "catalogue/data_feed.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/platform/headless/headless_audio.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/headless/recording_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "tracing/effects.h"
#include "tracing/game_controller.h"
#include "tracing/hand_movement.h"

namespace {

// A deque keeps the addresses of its elements when it grows at the end, so the returned pointers
// stay valid for the rest of the process. Nothing is looked up by name: two calls with "dot" give
// two separate sprites.
const engine::Sprite* picture(const std::string& name, int px = 60) {
    static std::deque<engine::Sprite> store;
    return &store.emplace_back(engine::Sprite{.name = name, .key = name, .width = px, .height = px});
}
// Stored the same way as the sprites, with each clip given a length of 0.5.
const engine::AudioClip* clip(const std::string& name) {
    static std::deque<engine::AudioClip> store;
    return &store.emplace_back(engine::AudioClip{.name = name, .key = name, .length = 0.5f});
}

// The DataFeed lists are static and outlive a Scene, while the benchmark library may run a
// benchmark function several times. Without the flag every new Scene would append another 26
// entries to each list.
void fillCatalogue() {
    static bool filled = false;
    if (filled) return;
    filled = true;
    for (int i = 0; i < 26; ++i) {
        DataFeed::PhonicSprites.push_back(std::make_shared<const SpriteArray>(
            SpriteArray{picture("p1"), picture("p2"), picture("p3"), picture("p4")}));
        DataFeed::alphabetCllipsMale.push_back(clip("male"));
        DataFeed::alphabetCllipsFemale.push_back(clip("female"));
    }
    DataFeed::appreciations = {clip("great")};
    DataFeed::gameCompletion = {clip("tada")};
    for (int i = 0; i < 26; ++i) {
        DataFeed::initialLetterSpritesList.push_back(picture("outline", 800));
        DataFeed::finalLetterSpritesList.push_back(picture("colour", 800));
    }
    DataFeed::DataGen();
}

// Returns the new object so that callers can chain more components onto it or take its handle; px
// is both the width and the height of the square picture.
engine::GameObject& sprite(engine::World& w, const char* name, engine::Vec3 at, int order, int px = 60) {
    auto& o = w.createObject(name);
    o.setPosition(at);
    auto& r = o.AddComponent<engine::SpriteRenderer>();
    r.sprite = picture(name, px);
    r.sortingOrder = order;
    return o;
}

// The tracing scene's objects, without the user interface.
void build(engine::World& w) {
    // The objects are made first and the controller last, because its fields take handles to them.
    // The dot, line, flare and sparkles are switched off once set up: the controller gets them
    // through its template and sparkle fields.
    auto& cam = w.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.setPosition({0, 0, -10});
    cam.AddComponent<engine::Camera>();
    cam.AddComponent<engine::AudioSource>().playOnAwake = false;
    auto& letter = sprite(w, "Letter", {0, 1.1f, 10}, 0, 800);
    letter.AddComponent<engine::BoxCollider2D>();
    sprite(w, "bg", {0, 0, 20}, -10, 2000).AddComponent<engine::BoxCollider2D>().size = {40, 20};
    auto& dot = sprite(w, "Dot", {}, 1);
    dot.AddComponent<tracing::DotFadeIn>();
    dot.SetActive(false);
    auto& line = w.createObject("Line");
    auto& drawer = line.AddComponent<engine::LineRenderer>();
    drawer.startWidth = drawer.endWidth = 0.35f;
    line.SetActive(false);
    auto& flare = sprite(w, "Flare", {}, 3);
    flare.AddComponent<tracing::FlareSelfDestroy>();
    flare.SetActive(false);
    auto& hand = sprite(w, "Hand", {}, 5);
    hand.AddComponent<tracing::HandMovement>();
    auto& menu = w.createObject("Menu");
    menu.AddComponent<app::MenuController>();
    auto& sparkles = w.createObject("Sparkles");
    auto& ps = sparkles.AddComponent<engine::ParticleSystem>();
    ps.playOnAwake = false;
    sparkles.SetActive(false);

    // It sits on the camera's object, which is where Scene looks for it through mainCamera().
    auto& gc = cam.AddComponent<tracing::GameController>();
    gc.letterRenderer = letter.GetComponent<engine::SpriteRenderer>()->handleAs<engine::SpriteRenderer>();
    gc.handObject = hand.handle();
    gc.sparkleObjects = {sparkles.handle()};
    gc.menuScript = menu.handle();
    gc.lineTemplate = line.handle();
    gc.dotTemplate = dot.handle();
    gc.flareTemplate = flare.handle();
    // One sprite stands in for all five dot states, so a change of state swaps no picture here.
    gc.homeDot = gc.nextDot = gc.nextDotBlink = gc.doneDot = gc.otherDot = picture("dot");
    gc.dotClip = clip("click");
    gc.bg = w.find("bg")->handle();
    gc.bgSprites = {picture("bg", 2000)};
}

// The engine is declared first because the platform, physics, tweens and audio are constructed
// with it; members are destroyed in reverse order, so it also goes last.
struct Scene {
    engine::Engine engine;
    engine::HeadlessPlatform platform{engine};
    engine::Physics2D physics{engine};
    engine::TweenSystem tweens{engine};
    engine::HeadlessAudioDevice audio{engine};
    engine::RenderSystem render;
    engine::RecordingRenderer recorder;
    tracing::GameController* controller = nullptr;

    Scene() {
        fillCatalogue();
        // Set before startAt, so the scene already finds the category when it is built.
        DataFeed::letterCategory = "UPPER";
        render.install(engine);
        render.setRenderer(&recorder);
        engine.scenes().add("Numbers", build);  // not a letter scene: the dots come at 0.55 s
        engine.startAt(0);
        // One second of game time takes the scene past the 0.55 s at which the dots come; the
        // press below reads the first of their positions.
        platform.runFor(1);
        controller = engine.world().mainCamera()->GetComponent<tracing::GameController>();
        // The finger goes down on A's home dot and drags half-way to the next one.
        platform.pointerDown(toScreen(controller->currentDotPositions[0]));
        platform.runFrames(2);  // the press, then a frame without it
    }
    // The body runs before any member is destroyed, so the engine, the render system and its
    // recorder all still exist here.
    ~Scene() { render.uninstall(engine); }
    engine::Vec2 toScreen(engine::Vec3 w) const { return engine::Camera::main()->worldToScreen(w).xy(); }
    // A point on a small circle between dots 0 and 1: the rubber band moves, no dot is reached.
    engine::Vec2 fingerAt(int i) const {
        const engine::Vec3 mid = engine::Vec3::lerp(controller->currentDotPositions[0], controller->currentDotPositions[1], 0.5f);
        // A step of 0.1 radian on a radius of 0.1 moves the finger about 0.01 world units a call,
        // and a full circle takes about 63 calls. With dots at (0, 2) and (1, 0) the centre is
        // (0.5, 1), and i = 0 gives (0.6, 1).
        const float a = static_cast<float>(i) * 0.1f;
        return toScreen({mid.x + 0.1f * std::cos(a), mid.y + 0.1f * std::sin(a), 10});
    }
};

// Calls Update directly, so no engine frame runs between steps; the time measured includes working
// out the finger's position and passing it to the input.
void BM_TracingStepDuringADrag(benchmark::State& state) {
    Scene scene;
    // An error set before the loop makes it run no iterations, though the lines after it still
    // execute.
    if (!scene.controller->mousePressed()) state.SkipWithError("the drag did not start");
    const std::size_t objects = scene.engine.world().objectCount();
    int i = 0;
    for (auto _ : state) {
        scene.engine.input().mouseMoved(scene.fingerAt(++i));
        scene.controller->Update();
    }
    if (!scene.controller->mousePressed()) state.SkipWithError("the drag ended");
    // Equal counts before and after show that the steps left no net change in the number of
    // objects.
    if (scene.engine.world().objectCount() != objects) state.SkipWithError("the step made objects");
}
BENCHMARK(BM_TracingStepDuringADrag)->Unit(benchmark::kMicrosecond);

// Here the pointer goes through the platform and a full frame runs each time, so the other
// components and the recorded drawing are timed too.
void BM_TracingSceneFrameDuringADrag(benchmark::State& state) {
    Scene scene;
    int i = 0;
    for (auto _ : state) {
        scene.platform.pointerMove(scene.fingerAt(++i));
        scene.platform.runFrames(1);
    }
    if (!scene.controller->mousePressed()) state.SkipWithError("the drag ended");
    // Read after the loop, so the count is that of the last frame drawn and costs no measured
    // time.
    state.counters["draw items"] = static_cast<double>(scene.recorder.last().items.size());
}
BENCHMARK(BM_TracingSceneFrameDuringADrag)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
