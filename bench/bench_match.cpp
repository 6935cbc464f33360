// The memory match scene with all eight cards turning (every card, as soon as one turn
// ends, starts the next through the card's own tween chain) and a "sparkles" burst
// kept playing: one whole headless frame of game logic (behaviours, routines, tweens,
// particles, the user interface's layout; goal: under 0.1 ms), and the same frame with
// the draw list built (reported).
#include <benchmark/benchmark.h>

#include "app/config.h"
#include "engine/core/asset_index.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/input/pointer_dispatch.h"
#include "engine/physics/physics_2d.h"
#include "engine/platform/headless/headless_audio.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_system.h"
#include "match/card_handler.h"
#include "match/game_manager.h"
#include "modules/game.h"
#include "scenekit/content.h"

namespace {

// Everything a frame runs except the draw pass.
class EffectsOnly : public engine::RenderSystem {
public:
    void run(engine::Phase phase, engine::Engine& engine) override {
        if (phase != engine::Phase::Draw) RenderSystem::run(phase, engine);
    }
};

struct MatchScene {
    engine::Engine engine;
    engine::HeadlessPlatform platform{engine};
    engine::UISystem ui{engine};
    engine::TweenSystem tweens{engine};
    engine::Physics2D physics{engine};
    engine::PointerDispatch pointer{engine, physics};
    engine::HeadlessAudioDevice audio{engine};
    EffectsOnly logic;
    engine::RenderSystem full;
    std::vector<engine::ObjectHandle> cards;
    engine::RenderSystem* render = nullptr;

    explicit MatchScene(bool draw) {
        static const bool loaded = engine::loadAssetIndex(CHALKDOTS_ASSET_DIR);
        if (!loaded) return;
        scenekit::setAssetDirectory(CHALKDOTS_ASSET_DIR);
        render = draw ? &full : &logic;
        render->install(engine);
        if (draw) render->addOverlay(engine::UISystem::painter());
        modules::registerGameScenes(engine);
        app::Config::_gameMode = app::Config::GameMode::GM_Hard;
        engine.startAt(engine.scenes().indexOf("AlphabetsModule"));
        platform.runFor(1.2f);  // the deal has landed
        for (int i = 1; i <= 8; ++i)
            if (engine::GameObject* card = engine.world().find("Card_" + std::to_string(i))) cards.push_back(card->handle());
        auto& sparkles = engine::resources().instantiate("sparkles", engine.world(), {0, 0, 0}, engine::Quat::identity());
        for (auto* ps : sparkles.GetComponentsInChildren<engine::ParticleSystem>()) ps->loop = true;
        platform.runFor(1);  // the particles at their steady count
    }
    ~MatchScene() {
        if (render) render->uninstall(engine);
        app::Config::resetToStart();
    }
    bool ok() const { return cards.size() == 8; }

    // A resting card starts its next turn: open if it is closed, close if it is open.
    void keepTurning() {
        for (const engine::ObjectHandle& h : cards) {
            engine::GameObject* card = h.get();
            if (!card || engine::tween::isTweening(*card)) continue;
            auto* back = card->GetComponent<engine::SpriteRenderer>();
            if (!back) continue;
            if (back->sortingOrder == 1) {
                engine::tween::rotateTo(*card, {0, -90, 0}, {.time = 0.2f, .onComplete = "OnAnimComplete"});
                engine::tween::rotateTo(*card->children().front(), {0, 90, 0}, {.time = 0.2f});
            } else {
                engine::tween::rotateTo(*card, {0, 90, 0}, {.time = 0.2f, .onComplete = "OnRestAnimationComplete"});
            }
        }
    }
    int particles() {
        int n = 0;
        for (engine::GameObject* o : engine.world().objects())
            if (auto* ps = o->GetComponent<engine::ParticleSystem>()) n += ps->particleCount();
        return n;
    }
};

void run(benchmark::State& state, bool draw) {
    MatchScene scene(draw);
    if (!scene.ok()) {
        state.SkipWithError("the match scene did not build");
        return;
    }
    int turning = 0;
    for (auto _ : state) {
        scene.keepTurning();
        scene.platform.runFrames(1);
    }
    scene.keepTurning();  // a turn that ended in the last frame goes on in the next
    for (const auto& h : scene.cards)
        if (engine::GameObject* card = h.get()) turning += engine::tween::isTweening(*card) ? 1 : 0;
    state.counters["cards turning"] = turning;
    state.counters["particles"] = scene.particles();
    if (turning != 8) state.SkipWithError("not all eight cards were turning");
}

void BM_MatchFrameGameLogic(benchmark::State& state) { run(state, false); }
BENCHMARK(BM_MatchFrameGameLogic)->Unit(benchmark::kMicrosecond);

void BM_MatchFrameWithDrawList(benchmark::State& state) { run(state, true); }
BENCHMARK(BM_MatchFrameWithDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
