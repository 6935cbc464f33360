// The popping play at its fullest: every fruit (120) or balloon (80) of a run spawned and
// moving, with a tap and its ray cast in every other frame. The goal is the game logic of
// one headless frame (behaviours, routines, delayed calls, tweens, physics, the cast)
// under 0.2 ms; the same frame with the draw list made is reported beside it.
//
// The scene is the game's own popping play (popping::makePoppingPlay), on made-up pictures
// and clips with the real names and sizes, so no files are read.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/input/pointer_dispatch.h"
#include "engine/physics/physics_2d.h"
#include "engine/platform/headless/headless_audio.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/headless/recording_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/tween/tween.h"
#include "popping/popping_play.h"
#include "popping/random.h"
#include "scenekit/building_blocks.h"

namespace {

void addPictures(const std::string& prefix, int first, int last, int width, int height) {
    for (int i = first; i <= last; ++i) {
        const std::string name = (prefix.back() == '/' ? "" : prefix.substr(prefix.rfind('/') + 1)) + std::to_string(i);
        const std::string key = prefix.back() == '/' ? prefix + name : prefix.substr(0, prefix.rfind('/') + 1) + name;
        engine::assets().addSprite({.name = name, .key = key, .width = width, .height = height});
    }
}

void addClips(const std::string& prefix, int count, float length) {
    for (int i = 1; i <= count; ++i)
        engine::assets().addClip({.name = prefix + std::to_string(i), .key = "popping/" + prefix + std::to_string(i), .length = length});
}

void fillAssets() {
    engine::assets().addSprite({.name = "backdrop", .key = "popping/backdrop", .width = 1600, .height = 900});
    addPictures("popping/balloons/balloon_", 1, 9, 256, 384);
    addPictures("popping/fruit/", 1, 4, 256, 256);
    addPictures("popping/splash/", 1, 4, 256, 256);
    addPictures("popping/rockets/rocket_", 1, 4, 160, 320);
    addPictures("popping/flame/flame_", 0, 5, 64, 128);
    addClips("balloon_pop_", 4, 0.15f);
    addClips("fruit_splash_", 4, 0.94f);
    engine::assets().addClip({.name = "rocket_launch", .key = "popping/rocket_launch", .length = 1.59f});
}

void build(engine::World& w) {
    scenekit::makeCamera(w, {0, 0, 0, 1});
    w.createObject("SoundManager").AddComponent<engine::AudioSource>().playOnAwake = false;
    auto& reward = w.createObject("Reward");
    reward.SetActive(false);
    popping::makePoppingPlay(w, reward);
}

struct Scene {
    engine::Engine engine;
    engine::HeadlessPlatform platform{engine};
    engine::TweenSystem tweens{engine};
    engine::Physics2D physics{engine};
    engine::PointerDispatch pointer{engine, physics};  // presses on colliders, as in the game
    engine::HeadlessAudioDevice audio{engine};
    std::unique_ptr<engine::RenderSystem> render;
    engine::RecordingRenderer recorder;
    engine::GameObject* reward = nullptr;
    popping::Random* spawner = nullptr;
    engine::Vec2 corner;  // the top left pixel: every cast there walks all colliders and, later on, hits none

    Scene(bool balloons, bool draw) {
        fillAssets();
        if (draw) {
            render = std::make_unique<engine::RenderSystem>();
            render->install(engine);
            render->setRenderer(&recorder);
        }
        engine.scenes().add("Popping", build);
        engine.startAt(0);
        for (engine::GameObject* o : engine.world().objects())
            if (o->name() == "Reward") reward = o;
        spawner = reward ? reward->GetComponent<popping::Random>() : nullptr;
        if (!spawner) return;
        // Draw until the run is of the kind asked for, then let it spawn all it can.
        for (;;) {
            reward->SetActive(true);
            const int n = spawner->sceneNo;
            if ((n == 1 || n == 4) == balloons && n != 2 && n != 5) break;
            reward->SetActive(false);
            for (engine::GameObject* child : reward->children()) engine.world().destroy(*child);
            platform.runFrames(1);
        }
        platform.runFor(balloons ? 16.0f : 25.0f);
        corner = {0, static_cast<float>(engine.screen().height - 1)};
    }
    ~Scene() {
        if (render) render->uninstall(engine);
    }
    std::size_t clones() const { return spawner ? reward->children().size() : 0; }
};

void popFrames(benchmark::State& state, bool balloons, bool draw) {
    Scene scene(balloons, draw);
    const std::size_t expected = balloons ? popping::Random::kBalloonLimit : popping::Random::kFruitLimit;
    if (scene.clones() != expected) state.SkipWithError("the run did not spawn all its objects");
    for (auto _ : state) {
        scene.platform.pointerDown(scene.corner);  // the press frame casts a ray
        scene.platform.runFrames(1);
        scene.platform.pointerUp();
        scene.platform.runFrames(1);
    }
    if (scene.clones() != expected) state.SkipWithError("objects were lost during the frames");
    // Two frames an iteration: the time of one frame, in seconds.
    state.counters["frame"] = benchmark::Counter(2, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["colliders"] = static_cast<double>(scene.physics.colliderCount());
}

void BM_PoppingFrame120Fruits(benchmark::State& s) { popFrames(s, false, false); }
void BM_PoppingFrame80Balloons(benchmark::State& s) { popFrames(s, true, false); }
void BM_PoppingFrame120FruitsDrawn(benchmark::State& s) { popFrames(s, false, true); }
BENCHMARK(BM_PoppingFrame120Fruits)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PoppingFrame80Balloons)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PoppingFrame120FruitsDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
