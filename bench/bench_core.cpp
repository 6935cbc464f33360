// The engine core's costs: one frame of many live behaviours, and clone/destroy churn.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>

#include "engine/core/behaviour.h"
#include "engine/platform/headless/headless_platform.h"

namespace {

class Idler : public engine::Behaviour {
public:
    int ticks = 0;
    void Update() override { ++ticks; }
    engine::Routine Wait() { co_await engine::WaitSeconds{1e6f}; }
    void Start() override { StartRoutine(Wait()); }
};

long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4;
}

// One frame of 1,000 active objects, each with a behaviour and a routine waiting on seconds.
void BM_FrameOfThousandBehaviours(benchmark::State& state) {
    engine::Engine engine;
    engine::HeadlessPlatform platform(engine);
    for (int i = 0; i < 1000; ++i) engine.world().createObject("o").AddComponent<Idler>();
    platform.runFrames(2);
    for (auto _ : state) engine.frame(1.0f / 60);
    state.counters["routines"] = static_cast<double>(engine.scheduler().routineCount());
}
BENCHMARK(BM_FrameOfThousandBehaviours)->Unit(benchmark::kMicrosecond);

// 10,000 cycles of cloning a small template (3 objects, 4 components) and destroying
// the copy at the end of the frame. Reports resident memory growth over the run.
void BM_CloneDestroyCycles(benchmark::State& state) {
    engine::Engine engine;
    engine::HeadlessPlatform platform(engine);
    auto& templ = engine.world().createObject("Dot");
    templ.AddComponent<Idler>();
    auto& child = engine.world().createObject("Flare", &templ);
    child.AddComponent<Idler>();
    engine.world().createObject("Spark", &child).AddComponent<Idler>();
    templ.AddComponent<Idler>();
    templ.SetActive(false);
    long before = 0, after = 0;
    std::size_t slotsBefore = 0, slotsAfter = 0;
    for (auto _ : state) {
        before = residentKiB();
        slotsBefore = engine.world().slotCapacity();
        for (int i = 0; i < 10000; ++i) {
            auto& copy = engine.world().clone(templ, {1, 2, 10}, engine::Quat::identity());
            copy.SetActive(true);
            engine.world().destroy(copy);
            engine.frame(1.0f / 60);
        }
        after = residentKiB();
        slotsAfter = engine.world().slotCapacity();
    }
    state.counters["rss_growth_KiB"] = static_cast<double>(after - before);
    state.counters["slot_growth"] = static_cast<double>(slotsAfter) - static_cast<double>(slotsBefore);
}
BENCHMARK(BM_CloneDestroyCycles)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
