// The real tracing scenes, launched from the menu on the real content: every character
// of each category traced from its stroke data, the next following by itself and the
// first coming again after the last.
#include <gtest/gtest.h>

#include <cmath>

#include "catalogue/characters.h"
#include "catalogue/data_feed.h"
#include "engine/core/asset_index.h"
#include "engine/platform/headless/headless_audio.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/headless/recording_renderer.h"
#include "engine/platform/standard_systems.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "scenes/scene_builders.h"
#include "scenes/scenes.h"
#include "tracing/game_controller.h"

namespace {

class RealScene : public ::testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(engine::loadAssetIndex(CHALKDOTS_ASSET_DIR));
        scenes::setAssetDirectory(CHALKDOTS_ASSET_DIR);
    }
    RealScene() : platform(engine), systems(engine), audio(engine) {
        engine::throwOnFailure();
        systems.render().setRenderer(&recorder);
        scenes::registerGameScenes(engine);
    }
    ~RealScene() override { engine::setFailureHandler(nullptr); }

    GameController* controller() const {
        engine::GameObject* camera = engine.world().mainCamera();
        return camera ? camera->GetComponent<GameController>() : nullptr;
    }
    engine::Vec2 toScreen(engine::Vec3 w) const {
        engine::GameObject* camera = engine.world().mainCamera();
        auto* c = camera ? camera->GetComponent<engine::Camera>() : nullptr;
        return c ? c->worldToScreen(w).xy() : engine::Vec2{};
    }
    void traceStroke(Stroke s) {
        platform.pointerDown(toScreen(s[0]));
        platform.runFrames(1);
        for (std::size_t i = 1; i < s.size(); ++i) {
            const int steps = static_cast<int>(std::ceil(engine::Vec3::distance(s[i - 1], s[i]) / 0.25f));
            for (int k = 1; k <= steps; ++k) {
                platform.pointerMove(toScreen(engine::Vec3::lerp(s[i - 1], s[i], static_cast<float>(k) / static_cast<float>(steps))));
                platform.runFrames(1);
            }
        }
        platform.pointerUp();
        platform.runFrames(1);
    }
    bool waitForDots() {
        return platform.runUntil([&] {
            GameController* gc = controller();
            return gc && gc->tracingStarted() && !gc->dotsList.empty();
        }, 6);
    }

    mutable engine::Engine engine;
    engine::HeadlessPlatform platform;
    engine::StandardSystems systems;
    engine::HeadlessAudioDevice audio;
    engine::RecordingRenderer recorder;
};

TEST_P(RealScene, EveryCharacterIsTracedAndTheFirstComesAgain) {
    const std::string scene = GetParam();
    // The start-up fills the letter table once per process; later runs open the menu.
    engine.startAt(DataFeed::data_table.rows.empty() ? 0 : engine.scenes().indexOf("menu"));
    ASSERT_TRUE(platform.runUntil([&] { return engine.activeSceneName() == "menu"; }, 1));
    DataFeed::letterCategory = scene == "Upper" ? "UPPER" : scene == "Lower" ? "LOWER" : "NUMBERS";
    engine.loadScene(scene);
    ASSERT_TRUE(platform.runUntil([&] { return engine.activeSceneName() == scene; }, 1));
    const Category category = scene == "Upper" ? Category::UPPER : scene == "Lower" ? Category::LOWER : Category::NUMBERS;
    const int count = characterCount(category);
    for (int i = 0; i <= count; ++i) {
        SCOPED_TRACE(characterName(category, i % count));
        ASSERT_TRUE(waitForDots());
        GameController* gc = controller();
        ASSERT_NE(gc, nullptr);
        ASSERT_EQ(gc->currentLetterIndex, i % count);
        if (i == count) break;
        const int strokes = gc->strokeCount;
        for (int s = 0; s < strokes; ++s) {
            ASSERT_TRUE(waitForDots());
            gc = controller();
            ASSERT_NE(gc, nullptr);
            ASSERT_EQ(gc->currentStrokeIndex, s) << "a stroke was not completed";
            traceStroke(gc->currentDotPositions);
        }
        gc = controller();
        ASSERT_NE(gc, nullptr);
        ASSERT_EQ(gc->currentStrokeIndex, gc->strokeCount);
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, RealScene, ::testing::Values("Upper", "Lower", "Numbers"),
                         [](const auto& p) { return std::string(p.param); });

}  // namespace
