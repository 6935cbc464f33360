// Which items wait where they are shown because they moved by less than a pixel, with no
// renderer: screen-space rectangles (pixels, y up) on a 256x128 output, and a world-space
// one at 12.8 pixels a unit (the view is 10 units high).
#include "engine/platform/sdl/sub_pixel_hold.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

namespace engine {
namespace {

constexpr int kWidth = 256, kHeight = 128;

DrawItem box(float x0, float y0, float x1, float y1, DrawSpace space = DrawSpace::Screen) {
    DrawItem item;
    item.kind = DrawItem::Kind::Quad;
    item.space = space;
    auto at = [](float x, float y, float u, float v) { return DrawVertex{{x, y}, Color::white(), {u, v}}; };
    item.vertices = {at(x0, y1, 0, 0), at(x1, y1, 1, 0), at(x1, y0, 1, 1), at(x0, y1, 0, 0), at(x1, y0, 1, 1), at(x0, y0, 0, 1)};
    return item;
}

void shift(DrawItem& item, float dx, float dy) {
    for (DrawVertex& v : item.vertices) v.position.x += dx, v.position.y += dy;
}

DrawList list(std::vector<DrawItem> items) {
    DrawList l;
    l.view = {{0, 0}, 5, kWidth, kHeight, {0, 0, 0, 1}};
    l.items = std::move(items);
    return l;
}

TEST(SubPixelHold, OnlyAnItemThatOnlyMovedAndByLessThanAPixelIsHeld) {
    static const Sprite apple{"apple", "apple", "apple.png", 16, 16}, ant{"ant", "ant", "ant.png", 16, 16};
    DrawItem shown = box(40, 40, 80, 80);
    shown.sprite = &apple;
    DrawItem text;
    text.kind = DrawItem::Kind::Text;
    text.space = DrawSpace::Screen;
    text.runs = {{"Ant", Color::white()}};
    text.boxMin = {10, 10};
    text.boxMax = {60, 30};
    struct Case {
        const char* what;
        DrawItem from;
        std::function<void(DrawItem&)> change;
        bool held;
    };
    const Case cases[] = {
        {"half a pixel along x", shown, [](DrawItem& i) { shift(i, 0.5f, 0); }, true},
        {"just under a pixel along both", shown, [](DrawItem& i) { shift(i, 0.99f, -0.99f); }, true},
        {"a whole pixel", shown, [](DrawItem& i) { shift(i, 1, 0); }, false},
        {"under a pixel along x, over along y", shown, [](DrawItem& i) { shift(i, 0.3f, 1.2f); }, false},
        {"one corner a pixel and a half (a turn: the corners move most)", shown,
         [](DrawItem& i) { i.vertices[1].position.x += 1.5f; }, false},
        {"scaled by a little: each corner under a pixel", shown,
         [](DrawItem& i) {
             for (DrawVertex& v : i.vertices) v.position.x = 60 + (v.position.x - 60) * 1.02f;
         },
         true},
        {"not moved at all (the same item, nothing to hold)", shown, [](DrawItem&) {}, false},
        {"moved a little and tinted", shown,
         [](DrawItem& i) {
             shift(i, 0.1f, 0);
             for (DrawVertex& v : i.vertices) v.color.a = 0.5f;
         },
         false},
        {"moved a little and another part of its picture", shown,
         [](DrawItem& i) {
             shift(i, 0.1f, 0);
             i.vertices[0].uv.x = 0.5f;
         },
         false},
        {"moved a little and another picture (a blinking dot)", shown,
         [](DrawItem& i) {
             shift(i, 0.1f, 0);
             i.sprite = &ant;
         },
         false},
        {"moved a little with a vertex more", shown,
         [](DrawItem& i) {
             shift(i, 0.1f, 0);
             i.vertices.push_back(i.vertices.back());
         },
         false},
        {"another object's", shown, [](DrawItem& i) { shift(i, 0.1f, 0), i.object = ObjectHandle(nullptr, SlotId{3, 1}); }, false},
        {"text moved by half a pixel", text, [](DrawItem& i) { i.boxMin.x += 0.5f, i.boxMax.x += 0.5f; }, false},
        {"a vertex gone to NaN", shown, [](DrawItem& i) { i.vertices[0].position.x = std::numeric_limits<float>::quiet_NaN(); }, false},
        {"world space, 0.05 units (0.64 pixels)", box(-1, -1, 1, 1, DrawSpace::World), [](DrawItem& i) { shift(i, 0.05f, 0); }, true},
        {"world space, 0.1 units (1.28 pixels)", box(-1, -1, 1, 1, DrawSpace::World), [](DrawItem& i) { shift(i, 0, 0.1f); }, false},
    };
    const View view = list({}).view;
    for (const Case& k : cases) {
        DrawItem now = k.from;
        k.change(now);
        EXPECT_EQ(movesUnderAPixel(k.from, now, view, kWidth, kHeight), k.held) << k.what;
    }
}

// A sway of a quarter pixel a frame: the item waits where it is shown until it has gone a
// whole pixel from there, then is drawn where it is; the items around it are drawn as they are.
TEST(SubPixelHold, ASlowMotionIsHeldUntilItHasMovedAWholePixelFromWhereItIsShown) {
    const DrawItem still = box(0, 0, 10, 10), sway = box(40, 40, 80, 80), dot = box(100, 20, 110, 30);
    DrawList shown = list({still, sway, dot});
    struct Step {
        float swayX;   // where the sway is now, from its start
        float dotX;    // where the dot is now
        bool held;     // the sway waits where it is shown
    } steps[] = {{0.25f, 0, true}, {0.5f, 0, true}, {0.75f, 6, true}, {1.0f, 6, false}, {1.25f, 6, true}, {2.5f, 6, false}};
    float shownX = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.swayX);
        DrawList frame = list({still, sway, dot});
        shift(frame.items[1], s.swayX, 0);
        shift(frame.items[2], s.dotX, 0);
        DrawList out;
        const std::size_t first = holdSubPixelMotion(shown, frame, kWidth, kHeight, out);
        if (!s.held) {
            EXPECT_EQ(first, kNoneHeld);
            shown = frame;  // drawn as it is
            shownX = s.swayX;
            continue;
        }
        ASSERT_EQ(first, 1u);
        EXPECT_EQ(out.items[0], frame.items[0]);
        EXPECT_EQ(out.items[1], shown.items[1]) << "held where it was shown, at " << shownX;
        EXPECT_EQ(out.items[2], frame.items[2]) << "the dot is drawn where it is";
        EXPECT_EQ(out.view, frame.view);
        shown = out;
    }
}

TEST(SubPixelHold, NothingIsHeldAcrossAnotherViewOrAgainstAnotherItem) {
    const DrawItem a = box(40, 40, 80, 80), b = box(100, 20, 110, 30);
    const DrawList shown = list({a, b});
    DrawList out = list({});
    DrawList moved = shown;
    shift(moved.items[0], 0.3f, 0);
    DrawList otherView = moved;
    otherView.view.halfHeight = 6;
    EXPECT_EQ(holdSubPixelMotion(shown, otherView, kWidth, kHeight, out), kNoneHeld) << "the camera zoomed";
    DrawList inserted = list({b, moved.items[0], b});  // an item came first: each compared with another
    EXPECT_EQ(holdSubPixelMotion(shown, inserted, kWidth, kHeight, out), kNoneHeld);
    EXPECT_TRUE(out.items.empty()) << "left untouched";
    DrawList shorter = list({moved.items[0]});  // an item went at the end: the rest still compare
    EXPECT_EQ(holdSubPixelMotion(shown, shorter, kWidth, kHeight, out), 0u);
    EXPECT_EQ(out.items.size(), 1u);
    EXPECT_EQ(out.items[0], a);
}

}  // namespace
}  // namespace engine
