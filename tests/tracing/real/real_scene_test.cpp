// The real tracing scenes, launched from the menu on the real content: every character
// of each category traced from its stroke data, the next following by itself and the
// first coming again after the last.
#include "catalogue/characters.h"
#include "catalogue/data_feed.h"
#include "tests/support/real_game.h"

namespace {

class RealScene : public RealGame<::testing::TestWithParam<const char*>> {};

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
        tracing::GameController* gc = controller();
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
