// FrameDamage on its own, with no renderer: draw lists of screen-space rectangles (pixels,
// y up) on a 256x128 output of 8x4 tiles of 32 pixels, and text whose bounds the test says.
#include "engine/platform/sdl/frame_damage.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>

namespace engine {
namespace {

constexpr int kWidth = 256, kHeight = 128;
using Tile = std::pair<int, int>;  // column, row (rows from the top)
using Tiles = std::set<Tile>;

// A screen-space rectangle in y-down pixels, as two triangles.
DrawItem box(float x0, float y0, float x1, float y1, Color color = Color::white()) {
    DrawItem item;
    item.space = DrawSpace::Screen;
    auto at = [&](float x, float y) { return DrawVertex{{x, kHeight - y}, color, {0, 0}}; };
    item.vertices = {at(x0, y0), at(x1, y0), at(x1, y1), at(x0, y0), at(x1, y1), at(x0, y1)};
    return item;
}

DrawItem text(const std::string& what) {
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.space = DrawSpace::Screen;
    item.runs = {{what, Color::white()}};
    item.fontSize = 20;
    return item;
}

DrawList list(std::vector<DrawItem> items) {
    DrawList l;
    l.view = {{0, 0}, 5, kWidth, kHeight, {0, 0, 0, 1}};
    l.items = std::move(items);
    return l;
}

struct Damage : ::testing::Test {
    int textMeasured = 0;
    // Text lies where its first letter says: "a" at the top left tile, anything else in the
    // bottom right tile.
    FrameDamage damage{[this](const DrawItem& item, int) {
        ++textMeasured;
        return item.runs[0].text == "a" ? PixelRect{4, 4, 20, 20} : PixelRect{228, 100, 250, 120};
    }};

    void drawn(const DrawList& frame) {
        damage.begin(frame, kWidth, kHeight);
        damage.measureAll();
        damage.end();
    }
    Tiles compared(const DrawList& frame) {
        EXPECT_FALSE(damage.begin(frame, kWidth, kHeight));
        damage.compare();
        Tiles marked;
        for (std::size_t t = 0; t < damage.tiles().size(); ++t)
            if (damage.tiles()[t]) marked.insert({static_cast<int>(t) % damage.tilesX(), static_cast<int>(t) / damage.tilesX()});
        return marked;
    }
};

// Each change against the same first frame: the tiles that must be painted again, and no
// others (a tile left out keeps a stale pixel, one too many costs a repaint).
TEST_F(Damage, MarksTheTilesUnderWhatCameWentOrChangedAndNothingElse) {
    const DrawItem a = box(40, 40, 50, 50), b = box(100, 40, 110, 50), c = box(168, 72, 178, 82);
    struct Case {
        const char* what;
        std::vector<DrawItem> now;
        Tiles expected;
    };
    DrawItem scattered = box(4, 4, 12, 12);  // two quads far apart in one item, as particles are
    const DrawItem far = box(236, 100, 244, 108);
    scattered.vertices.insert(scattered.vertices.end(), far.vertices.begin(), far.vertices.end());
    const Case cases[] = {
        {"nothing changes", {a, b, c}, {}},
        {"one moves within its tile", {a, box(102, 40, 112, 50), c}, {{3, 1}}},
        {"one moves to another tile", {a, b, box(200, 72, 210, 82)}, {{5, 2}, {6, 2}}},
        {"one changes colour", {a, box(100, 40, 110, 50, {1, 0, 0, 1}), c}, {{3, 1}}},
        {"one goes", {a, c}, {{3, 1}}},
        {"one comes in the middle", {a, box(8, 100, 16, 108), b, c}, {{0, 3}}},
        {"two swap places: the one taken out and put back", {b, a, c}, {{1, 1}}},
        {"three pixels short of a tile line", {a, b, box(168, 72, 189, 82)}, {{5, 2}}},
        {"the margin reaches over the line to the right", {a, b, box(168, 72, 191, 82)}, {{5, 2}, {6, 2}}},
        {"the margin reaches over the line to the left", {a, b, box(161, 72, 178, 82)}, {{4, 2}, {5, 2}}},
        {"off the output", {a, b, c, box(300, 10, 320, 20), box(-40, 200, -10, 220)}, {}},
        {"scattered quads, not the box around them", {a, b, c, scattered}, {{0, 0}, {7, 3}}},
        {"a text comes", {a, b, c, text("a")}, {{0, 0}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        damage.forget();
        drawn(list({a, b, c}));
        EXPECT_EQ(compared(list(k.now)), k.expected);
    }
}

// A text's bounds need the fonts; one that stays is measured once, when it comes, and a
// text that goes is painted over where it was.
TEST_F(Damage, AStillTextIsMeasuredOnceAndAGoneOneMarksWhereItWas) {
    const DrawItem a = box(40, 40, 50, 50), moved = box(42, 40, 52, 50);
    drawn(list({a, text("a"), text("b")}));
    EXPECT_EQ(textMeasured, 2);
    const DrawList second = list({moved, text("a"), text("b")}), third = list({moved, text("a")});
    EXPECT_EQ(compared(second), (Tiles{{1, 1}}));
    damage.end();
    EXPECT_EQ(textMeasured, 2) << "both texts kept their bounds";
    EXPECT_EQ(compared(third), (Tiles{{7, 3}}));
    EXPECT_EQ(textMeasured, 2);
    EXPECT_EQ(damage.bounds(1), (PixelRect{4, 4, 20, 20}));
}

TEST_F(Damage, NothingIsKeptForTheFirstFrameAfterForgettingOrForAnotherViewOrSize) {
    DrawList frame = list({box(40, 40, 50, 50)});
    EXPECT_TRUE(damage.begin(frame, kWidth, kHeight)) << "the first frame";
    damage.end();
    EXPECT_FALSE(damage.begin(frame, kWidth, kHeight));
    damage.end();
    damage.forget();
    EXPECT_TRUE(damage.begin(frame, kWidth, kHeight)) << "forgotten";
    damage.end();
    EXPECT_TRUE(damage.begin(frame, kWidth, kHeight + 1)) << "another size";
    damage.end();
    EXPECT_FALSE(damage.begin(frame, kWidth, kHeight + 1));
    damage.end();
    DrawList moved = frame;
    moved.view.center.x = 1;
    EXPECT_TRUE(damage.begin(moved, kWidth, kHeight + 1)) << "the camera moved";
    damage.end();
    moved.view.background = Color::white();
    EXPECT_TRUE(damage.begin(moved, kWidth, kHeight + 1)) << "another background";
}

TEST_F(Damage, TheItemsAtTheBottomThatStayAreCounted) {
    const DrawItem a = box(40, 40, 50, 50), b = box(100, 40, 110, 50), c = box(168, 72, 178, 82);
    drawn(list({a, b, c}));
    struct Case {
        std::vector<DrawItem> now;
        std::size_t same;
    } cases[] = {{{a, b, c}, 3}, {{a, b}, 2}, {{a, c}, 1}, {{b, a, c}, 0}, {{a, b, c, a}, 3}, {{}, 0}};
    for (const Case& k : cases) {
        const DrawList frame = list(k.now);
        damage.begin(frame, kWidth, kHeight);
        EXPECT_EQ(damage.sameAtBottom(), k.same) << k.now.size() << " items";
    }
    // From an item held where it was shown on: moving, so not counted, until the next frame.
    const DrawList same = list({a, b, c});
    damage.begin(same, kWidth, kHeight);
    damage.movingFrom(1);
    EXPECT_EQ(damage.sameAtBottom(), 1u);
    damage.begin(same, kWidth, kHeight);
    EXPECT_EQ(damage.sameAtBottom(), 3u) << "the next frame holds nothing";
}

// The rectangles cover every damaged tile and no other, stay inside the output and are
// never more than kMaxRects, however the damage is scattered.
TEST_F(Damage, RectanglesCoverTheDamagedTilesWithinTheOutputAndAreFew) {
    int width = 250, height = 100;  // the last column and row of tiles cut short
    auto covered = [&](const std::vector<PixelRect>& rects, int px, int py) {
        for (const PixelRect& r : rects)
            if (px >= r.x0 && px < r.x1 && py >= r.y0 && py < r.y1) return true;
        return false;
    };
    auto damageOf = [&](const std::function<bool(int, int)>& marked) {
        DrawList empty = list({});
        damage.forget();
        damage.begin(empty, width, height);
        damage.end();
        damage.begin(empty, width, height);
        damage.compare();
        for (std::size_t t = 0; t < damage.tiles().size(); ++t)
            damage.tiles()[t] = marked(static_cast<int>(t) % damage.tilesX(), static_cast<int>(t) / damage.tilesX());
        return damage.rects();
    };
    {
        SCOPED_TRACE("an L of five tiles and a lone one at the corner");
        const Tiles marked = {{0, 0}, {1, 0}, {0, 1}, {0, 2}, {1, 2}, {7, 3}};
        const auto rects = damageOf([&](int x, int y) { return marked.count({x, y}) > 0; });
        EXPECT_LE(rects.size(), 4u) << "runs along the rows, joined downwards";
        for (int ty = 0; ty < 4; ++ty)
            for (int tx = 0; tx < 8; ++tx) {
                const int px = tx * 32 + 5, py = ty * 32 + 2;
                EXPECT_EQ(covered(rects, px, py), marked.count({tx, ty}) > 0) << "tile " << tx << "," << ty;
            }
        for (const PixelRect& r : rects) {
            EXPECT_LE(r.x1, width);
            EXPECT_LE(r.y1, height);
        }
        EXPECT_EQ(FrameDamage::area(rects), 5 * 32 * 32 + (250 - 224) * (100 - 96));
    }
    {
        SCOPED_TRACE("a chequerboard of 64 tiles: too many, taken in groups");
        width = 512, height = 256;
        const auto rects = damageOf([](int x, int y) { return (x + y) % 2 == 0; });
        EXPECT_LE(rects.size(), FrameDamage::kMaxRects);
        for (int ty = 0; ty < 8; ++ty)
            for (int tx = 0; tx < 16; ++tx)
                if ((tx + ty) % 2 == 0) {
                    EXPECT_TRUE(covered(rects, tx * 32 + 1, ty * 32 + 1)) << "tile " << tx << "," << ty;
                }
    }
    EXPECT_TRUE(damageOf([](int, int) { return false; }).empty());
}

TEST(FramePixels, WorldUnitsMapAroundTheCameraAndScreenPixelsTurnOver) {
    const View view{{2, 1}, 5, 200, 100, {}};
    const ToPixels world(view, true, 200, 100), screen(view, false, 200, 100);
    const PixelPoint centre = world({2, 1}), corner = world({2 - 10, 1 + 5});
    EXPECT_FLOAT_EQ(centre.x, 100);
    EXPECT_FLOAT_EQ(centre.y, 50);
    EXPECT_FLOAT_EQ(corner.x, 0) << "10 units high over 100 pixels: 10 pixels a unit";
    EXPECT_FLOAT_EQ(corner.y, 0);
    const PixelPoint p = screen({30, 20});
    EXPECT_FLOAT_EQ(p.x, 30);
    EXPECT_FLOAT_EQ(p.y, 80);
    DrawItem item;
    item.vertices = {{{2, 1}, {}, {}}, {{3, 0.5f}, {}, {}}, {{2.55f, 1.25f}, {}, {}}};
    EXPECT_EQ(triangleBounds(item, view, 200, 100), (PixelRect{98, 45, 112, 57})) << "whole pixels and a margin of 2";
    EXPECT_TRUE(triangleBounds(DrawItem{}, view, 200, 100).empty());
}

}  // namespace
}  // namespace engine
