// After the reveal the four phonic cards, their labels and pictures shrink away. While they
// are too small to make out they must not be drawn at all: no specks of a card, a picture
// or a label may stay on the screen around the coloured letter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tests/support/real_game.h"

namespace {

using RevealTest = RealGame<>;

// The largest extent in pixels of what an object draws this frame (0 when nothing).
float drawnPixels(const engine::DrawList& frame, const std::string& name, const engine::Camera& camera) {
    float biggest = 0;
    for (const engine::DrawItem& item : frame.items) {
        if (item.sourcePath().find(name) == std::string::npos) continue;
        if (item.kind == engine::DrawItem::Kind::Text) {
            biggest = std::max(biggest, item.fontSize);
            continue;
        }
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (const engine::DrawVertex& v : item.vertices) {
            const engine::Vec2 p = item.space == engine::DrawSpace::World ? camera.worldToScreen({v.position.x, v.position.y, 0}).xy()
                                                                           : v.position;
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
        if (!item.vertices.empty()) biggest = std::max({biggest, maxX - minX, maxY - minY});
    }
    return biggest;
}

TEST_F(RevealTest, TheShrinkingCardsLeaveNoSpecks) {
    engine.startAt(0);
    ASSERT_TRUE(platform.runUntil([&] { return engine.activeSceneName() == "menu"; }, 1.0f));
    tap("Btn_Upper");
    ASSERT_TRUE(platform.runUntil([&] { return engine.activeSceneName() == "Upper"; }, 1.0f));
    tracing::GameController* gc = controller();
    ASSERT_NE(gc, nullptr);
    platform.runFrames(2);
    for (int s = 0; s < gc->strokeCount; ++s) {
        ASSERT_TRUE(waitForDots());
        traceStroke(gc->currentDotPositions);
    }
    const auto* camera = engine.world().mainCamera()->GetComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    int specks = 0;
    std::string where;
    // From the reveal until the next letter's pictures pop in.
    while (gc->currentLetterIndex == 0) {
        platform.runFrames(1);
        for (const char* part : {"Card_", "Txt_Letter_", "Txt_PhonicName_", "Phonic_"})
            for (int i = 1; i <= 4; ++i) {
                const float px = drawnPixels(recorder.last(), std::string(part) + std::to_string(i), *camera);
                if (px > 0 && px < 4) {
                    ++specks;
                    if (where.empty()) where = std::string(part) + std::to_string(i) + " at " + std::to_string(engine.clock().time);
                }
            }
    }
    EXPECT_EQ(specks, 0) << "first: " << where;
}

}  // namespace
