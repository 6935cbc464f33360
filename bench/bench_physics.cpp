// 120 falling bodies with box colliders (the reward play of the memory match at its
// busiest) and 5 point casts a frame. Goal: a whole frame under 0.2 ms.
#include <benchmark/benchmark.h>

#include <array>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"

namespace {

using engine::Vec2;

// Times engine frames and point casts over one repeatable scene of boxes. Each benchmark builds
// its own Scene outside the timed loop. Two of them run engine frames, so their bodies move on
// from the starting layout; the other two only cast, which leaves the layout alone and makes their
// times comparable.
constexpr int kBodies = 120;
const std::array<Vec2, 5> kCastPoints{{{0, 0}, {-6, 3}, {5, -2}, {2, 4}, {-3, -4}}};

struct Scene {
    engine::Engine engine;
    // Declared after the engine it is built on: members are constructed in this order and
    // destroyed in reverse. It also exists before the constructor body adds any collider.
    engine::Physics2D physics{engine};

    Scene() {
        // The fixed seed repeats the layout, since braced lists evaluate left to right. An added
        // or reordered draw changes the balloons after it.
        engine::Random random(7);
        auto& cam = engine.world().createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.setPosition({0, 0, -10});
        cam.AddComponent<engine::Camera>();
        auto& bg = engine.world().createObject("bg");
        bg.setPosition({0, 0, 10});
        // Spans x -9 to 9 and y -5 to 5, so each of the cast points lies over it and a cast has
        // something to hit even where no balloon is.
        bg.AddComponent<engine::BoxCollider2D>().size = {18, 10};
        for (int i = 0; i < kBodies; ++i) {
            auto& o = engine.world().createObject("balloon");
            o.setPosition({random.range(-8.0f, 8.0f), random.range(-4.0f, 4.0f), random.range(-1.0f, 1.0f)});
            o.setEulerAngles({0, 0, random.range(0.0f, 360.0f)});
            o.AddComponent<engine::BoxCollider2D>().size = {0.8f, 1.2f};
            auto& body = o.AddComponent<engine::Rigidbody2D>();
            body.velocity = {random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f)};
            body.gravityScale = random.range(-0.1f, 0.1f);
        }
    }
};

void BM_FrameWithBodiesAndFiveCasts(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.engine.frame(1.0f / 60);
        for (Vec2 p : kCastPoints) benchmark::DoNotOptimize(engine::Physics2D::Raycast(p));
    }
}
BENCHMARK(BM_FrameWithBodiesAndFiveCasts)->Unit(benchmark::kMicrosecond);

void BM_FivePointCasts(benchmark::State& state) {
    Scene scene;
    for (auto _ : state)
        for (Vec2 p : kCastPoints) benchmark::DoNotOptimize(scene.physics.raycast(p));
}
BENCHMARK(BM_FivePointCasts)->Unit(benchmark::kMicrosecond);

// The alternative to keeping a list: walk every active component of the world per cast.
void BM_FivePointCastsByScanningTheWorld(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        for (Vec2 p : kCastPoints) {
            const engine::BoxCollider2D* best = nullptr;
            float bestDepth = 0;
            scene.engine.world().forEachActiveComponent([&](engine::Component& c) {
                auto* box = dynamic_cast<engine::BoxCollider2D*>(&c);
                if (!box) return;
                const auto world = box->worldBox();
                if (!world.contains(p)) return;
                float depth = world.depth;
                // The smallest depth wins: a box at 0.4 replaces one at 10, and a tie keeps the
                // box visited first. The initial bestDepth of 0 is never compared, because the
                // first hit is taken while best is still null.
                if (!best || depth < bestDepth) best = box, bestDepth = depth;
            });
            benchmark::DoNotOptimize(best);
        }
    }
}
BENCHMARK(BM_FivePointCastsByScanningTheWorld)->Unit(benchmark::kMicrosecond);

// Runs no casts, so the time is that of the frame and its physics step alone.
void BM_FixedStepOf120Bodies(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) scene.engine.frame(engine::Physics2D::kFixedStep);  // exactly one step a frame
}
BENCHMARK(BM_FixedStepOf120Bodies)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
