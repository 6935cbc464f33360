// 200 live particles: one frame of simulation plus their quads in the draw list.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"

namespace {

// Times a sparkle emitter in its steady state, once alone and once through the render system. The
// shared builder warms the emitter up before any timing starts and returns a reference to a
// component created in the engine's world, so the engine must outlive it. One benchmark steps the
// emitter by hand and emits into a reused draw list; the other moves the engine's clock and runs
// the render passes.
engine::ParticleSystem& makeSparkles(engine::Engine& eng) {
    auto& o = eng.world().createObject("sparkles");
    o.setPosition({1, 2, 0});
    auto& ps = o.AddComponent<engine::ParticleSystem>();
    ps.startLifetime = 2;  // rate × lifetime = 200 alive in the steady state
    ps.rateOverTime = 100;
    ps.maxParticles = 200;
    ps.startSpeed = {1, 3};
    ps.startSize = {0.1f, 0.3f};
    ps.startColor = {engine::Color{1, 1, 0, 1}, engine::Color{1, 0, 1, 1}};
    ps.colorOverLifetime.keys = {{0, engine::Color::white()}, {1, engine::Color{1, 1, 1, 0}}};
    ps.sizeOverLifetime.keys = {{0, 0.5f}, {0.3f, 1}, {1, 0}};
    ps.gravityModifier = 0.3f;
    ps.shape = engine::EmitterShape::Circle;
    const float dt = 1.0f / 60.0f;
    // 180 steps of 1/60 s make 3 s, longer than the 2 s lifetime, so the first particles are
    // already gone and births balance deaths before timing begins.
    for (int i = 0; i < 180; ++i) ps.simulate(dt, eng.random());
    return ps;
}

void BM_TwoHundredParticlesPerFrame(benchmark::State& state) {
    engine::Engine eng;
    auto& ps = makeSparkles(eng);
    const float dt = 1.0f / 60.0f;
    engine::DrawList frame;
    for (auto _ : state) {
        frame.clear();
        ps.simulate(dt, eng.random());
        ps.emit(frame);
        benchmark::DoNotOptimize(frame.items.data());
    }
    state.counters["alive"] = ps.particleCount();
}
BENCHMARK(BM_TwoHundredParticlesPerFrame)->Unit(benchmark::kMicrosecond);

// The same through the render system's passes, beside a camera and 50 sprites.
void BM_RenderPassesWithParticles(benchmark::State& state) {
    engine::Engine eng;
    auto& ps = makeSparkles(eng);
    auto& cam = eng.world().createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.AddComponent<engine::Camera>();
    engine::Sprite dot{"dot", "dot", "", 64, 64, 100};
    for (int i = 0; i < 50; ++i) {
        auto& o = eng.world().createObject("dot");
        // Ten columns by five rows: i = 23 lands at x 3, y 2.
        o.setPosition({static_cast<float>(i % 10), static_cast<float>(i / 10), 10});
        // All 50 renderers point at the one local sprite, so it has to stay alive while frames are
        // drawn.
        o.AddComponent<engine::SpriteRenderer>().sprite = &dot;
    }
    engine::RenderSystem render;
    for (auto _ : state) {
        // The passes get no time step as an argument, so the clock is moved before they run.
        eng.clock().advance(1.0f / 60.0f);
        render.advanceEffects(eng);
        render.draw(eng);
        benchmark::DoNotOptimize(render.lastFrame().items.data());
    }
    state.counters["alive"] = ps.particleCount();
}
BENCHMARK(BM_RenderPassesWithParticles)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
