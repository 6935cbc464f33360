// The board fits every window shape: at 4:3, 16:10, 16:9, 20:9 and upright phones, for
// both board sizes, every card lies inside the window, clear of the other cards and of
// every control, and no two controls overlap.
#include <algorithm>
#include <string>
#include <utility>

#include "engine/ui/canvas.h"
#include "match_fixture.h"

namespace {

struct Shape { int width, height; };


// Runs each test once per window shape and measures cards and controls in the same unit, screen
// pixels, so the two can be compared.
class FittedBoard : public MatchGame, public ::testing::WithParamInterface<Shape> {
protected:
    engine::Rect cardRect(int i) const {
        const engine::GameObject& c = card(i);
        // 1.28 world units is half the side of a card at scale 1, so at scale 0.5 half is 0.64.
        // The x scale serves both directions: cards are taken as square and upright.
        const float half = 1.28f * c.localScale().x;
        const engine::Vec3 p = c.position();
        return {toScreen({p.x - half, p.y - half, p.z}), toScreen({p.x + half, p.y + half, p.z})};
    }
    engine::Rect controlRect(const std::string& name) const {
        return part<engine::UIElement>(obj(name)).screenRect();
    }
};

bool overlap(const engine::Rect& a, const engine::Rect& b) {
    // Edges that touch or cross by up to half a pixel do not count, which absorbs rounding: with a
    // ending at x = 100, b starting at 99.6 is clear and b starting at 99 overlaps.
    const float e = 0.5f;  // pixels
    return a.min.x < b.max.x - e && b.min.x < a.max.x - e && a.min.y < b.max.y - e && b.min.y < a.max.y - e;
}

std::string show(const engine::Rect& r) {  // appended: GCC 12 warns wrongly on chained additions
    std::string out = " [";
    for (float v : {r.min.x, r.min.y, r.max.x, r.max.y}) out.append(std::to_string(static_cast<int>(v))).append(" ");
    return out.append("]");
}

const char* const kControls[] = {"Btn_Home", "LevelPanel", "Btn_NextLevel", "Btn_Music", "Btn_Quit",
                                 "Btn_Easy", "Btn_Medium", "Btn_Hard"};

TEST_P(FittedBoard, CardsStayInsideTheWindowClearOfEachOtherAndOfTheControls) {
    const Shape shape = GetParam();
    // Set before open(), so the board is dealt and fitted at this shape from the first frame.
    platform.setScreenSize(shape.width, shape.height);
    open();
    for (app::Config::GameMode mode : {app::Config::GameMode::GM_Easy, app::Config::GameMode::GM_Hard}) {
        // The scene opens on easy with 6 cards, so only hard needs its button, and then time for
        // the new cards to fly in.
        if (mode == app::Config::GameMode::GM_Hard) {
            tap("Btn_Hard");
            settle(1.2f);
        }
        const std::vector<int> cards = activeCards();
        ASSERT_EQ(cards.size(), mode == app::Config::GameMode::GM_Hard ? 8u : 6u);
        const engine::Rect window{{0, 0}, {static_cast<float>(shape.width), static_cast<float>(shape.height)}};
        for (int i : cards) {
            const engine::Rect r = cardRect(i);
            EXPECT_GE(r.min.x, window.min.x) << i << show(r);
            EXPECT_GE(r.min.y, window.min.y) << i << show(r);
            EXPECT_LE(r.max.x, window.max.x) << i << show(r);
            EXPECT_LE(r.max.y, window.max.y) << i << show(r);
            // The shorter side rules: at 1280x720 a card must be taller than 120 pixels.
            EXPECT_GT(r.size().y, static_cast<float>(std::min(shape.width, shape.height)) / 6) << "a card a child can hit: " << i;
            for (int j : cards)
                if (j > i) {
                    EXPECT_FALSE(overlap(r, cardRect(j))) << i << " and " << j;
                }
            for (const char* control : kControls)
                EXPECT_FALSE(overlap(r, controlRect(control))) << "card " << i << " and " << control << show(r)
                                                               << show(controlRect(control));
        }
    }
    // Comparing as strings takes each pair of names once and skips a control against itself: 8
    // controls make 28 pairs. The hard board is still up here.
    for (const char* a : kControls)
        for (const char* b : kControls)
            if (std::string(a) < b) {
                EXPECT_FALSE(overlap(controlRect(a), controlRect(b))) << a << " and " << b;
            }
}

INSTANTIATE_TEST_SUITE_P(Shapes, FittedBoard,
                         ::testing::Values(Shape{1024, 768}, Shape{1280, 800}, Shape{1280, 720}, Shape{1600, 720},
                                           Shape{2400, 1080}, Shape{720, 1280}, Shape{1080, 2400}, Shape{768, 1024},
                                           Shape{640, 640}),
                         [](const ::testing::TestParamInfo<Shape>& shape) {
                             // GoogleTest needs unique names of letters, digits and underscores,
                             // hence 1280x720 with an x.
                             std::string name = std::to_string(shape.param.width);
                             return name.append("x").append(std::to_string(shape.param.height));
                         });

// A window turned while a board is on the table re-fits the cards that rest.
TEST_F(MatchGame, TurningTheWindowRefitsTheBoard) {
    open();
    // A copy, taken after open() has let the cards land; a reference could follow the card to its
    // new place.
    const engine::Vec3 before = card(0).position();
    platform.setScreenSize(720, 1280);
    platform.runFrames(2);
    const engine::GameObject& place = obj("Place_1");
    EXPECT_NE(card(0).position().x, before.x);
    EXPECT_NEAR(card(0).position().x, place.localPosition().x, 1e-4);
    EXPECT_NEAR(card(0).position().y, place.localPosition().y, 1e-4);
}

}  // namespace
