// One frame's advance of 2,000 running tweens on 2,000 objects (goal: under 0.2 ms).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"

namespace {

using engine::Vec3;
namespace tween = engine::tween;

constexpr int kObjects = 2000;

// Long tweens, so none ends while the benchmark runs; the mix follows the game's use.
void request(engine::GameObject& o, int i, bool mixed) {
    const engine::TweenOptions options{.time = 1e6f};
    // Spreads the targets over rows of 40: object 85 goes to (5, 2, 10).
    const Vec3 to{static_cast<float>(i % 40), static_cast<float>(i / 40), 10};
    // Unmixed runs always take case 0. Mixed runs cycle through the five kinds, which gives 400
    // objects of each.
    switch (mixed ? i % 5 : 0) {
        case 0: tween::moveTo(o, to, options); break;
        case 1: tween::scaleTo(o, 1.5f, {.time = 1e6f, .ease = engine::Ease::Spring}); break;
        case 2: tween::rotateTo(o, {0, -180, 0}, options); break;
        case 3: tween::punchScale(o, {0.2f, 0.2f, 0.2f}, options); break;
        default: tween::shakePosition(o, {0.1f, 0.1f, 0}, options); break;
    }
}

// Times the tween phase alone by calling run() directly. The full frame before the loop gets the
// start-up work out of the way, so the loop sees only tweens already running.
void advance(benchmark::State& state, bool mixed) {
    engine::Engine engine;
    engine::TweenSystem tweens{engine};
    for (int i = 0; i < kObjects; ++i) request(engine.world().createObject("o"), i, mixed);
    engine.frame(1.0f / 60);  // every tween starts
    for (auto _ : state) tweens.run(engine::Phase::Tweens, engine);
    // Reports how many tweens are left; a figure below 2,000 would mean some ended and the time
    // covers less work.
    state.counters["tweens"] = static_cast<double>(tweens.size());
}

void BM_AdvanceMoves(benchmark::State& state) { advance(state, false); }
void BM_AdvanceMixed(benchmark::State& state) { advance(state, true); }

// The frame in which all 2,000 start at once: start values, conflict checks.
void BM_StartAll(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // Held by pointer so that both can be destroyed inside the paused section, and built anew
        // on each pass because tweens start only once.
        auto engine = std::make_unique<engine::Engine>();
        auto tweens = std::make_unique<engine::TweenSystem>(*engine);
        for (int i = 0; i < kObjects; ++i) request(engine->world().createObject("o"), i, true);
        // Moves the clock by hand instead of calling frame(), which would start the tweens before
        // timing resumes.
        engine->clock().advance(1.0f / 60);
        state.ResumeTiming();
        tweens->run(engine::Phase::Tweens, *engine);
        state.PauseTiming();
        // The tween system goes first because it was constructed on the engine.
        tweens.reset();
        engine.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_AdvanceMoves)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AdvanceMixed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartAll)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
