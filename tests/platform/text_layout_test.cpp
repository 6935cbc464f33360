/*
 * Checks layoutText() with a fixed-width measure, so expected positions can be worked out by hand.
 * box() turns runs and a size into a text item with its corner at 0,0, and the tests compare the
 * pieces that come back by text, colour, outline, left edge and top. The item's default alignment
 * is centred both ways; tests that want another set it on the item before the call.
 */
#include "engine/platform/sdl/text_layout.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Every character is 10 pixels wide; lines are 20 high.
float measure(std::string_view s) { return 10.0f * static_cast<float>(s.size()); }

DrawItem box(std::vector<TextRun> runs, float width, float height) {
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.runs = std::move(runs);
    item.boxMin = {0, 0};
    item.boxMax = {width, height};
    return item;
}

constexpr Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1};

TEST(TextLayout, OneLineCentredInTheBox) {
    auto placed = layoutText(box({{"hello", kRed}}, 100, 100), 20, measure);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].text, "hello");
    // Five characters are 50 wide: (100 - 50) / 2 = 25 across, and (100 - 20) / 2 = 40 down.
    EXPECT_FLOAT_EQ(placed[0].x, 25);
    EXPECT_FLOAT_EQ(placed[0].top, 40);
}

TEST(TextLayout, ColouredRunsSitSideBySide) {
    auto placed = layoutText(box({{"Ee", kRed}, {"gg plant", kBlue}}, 200, 20), 20, measure);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].text, "Ee");
    EXPECT_EQ(placed[0].color, kRed);
    EXPECT_EQ(placed[1].text, "gg plant");
    EXPECT_EQ(placed[1].color, kBlue);
    EXPECT_FLOAT_EQ(placed[1].x - placed[0].x, 20);
    EXPECT_FLOAT_EQ(placed[0].x, (200 - 100) / 2.0f);
}

// The red initial of a name label is outlined, the rest of the name is not: the two stay
// separate pieces even when they share a colour, and each keeps its outline.
TEST(TextLayout, AnOutlinedRunIsAPieceOfItsOwn) {
    constexpr Color kInk{0.1f, 0.1f, 0.3f, 1};
    auto placed = layoutText(box({{"A", kRed, kInk}, {"pple", kRed}}, 200, 20), 20, measure);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].outline, kInk);
    // A run given no outline comes back with alpha 0.
    EXPECT_EQ(placed[1].outline.a, 0);
    EXPECT_FLOAT_EQ(placed[1].x - placed[0].x, 10);
}

TEST(TextLayout, WordsWrapAtTheBoxWidthAndSpacesDoNotLeadALine) {
    DrawItem item = box({{"one two three", kRed}}, 75, 60);
    item.align = DrawItem::Align::Left;
    item.valign = DrawItem::VAlign::Top;
    auto placed = layoutText(item, 20, measure);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].text, "one two");  // 70 px fits in 75
    EXPECT_EQ(placed[1].text, "three");
    // The space at the break is dropped; kept, it would push the word to x 10.
    EXPECT_FLOAT_EQ(placed[1].x, 0);
    EXPECT_FLOAT_EQ(placed[1].top, 20);
}

TEST(TextLayout, BreaksAlignmentAndLongWords) {
    DrawItem item = box({{"a\nbb\n", kRed}, {"waytoolongword", kBlue}}, 50, 100);
    item.align = DrawItem::Align::Right;
    item.valign = DrawItem::VAlign::Bottom;
    auto placed = layoutText(item, 20, measure);
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_FLOAT_EQ(placed[0].x, 40);
    EXPECT_FLOAT_EQ(placed[1].x, 30);
    EXPECT_EQ(placed[2].text, "waytoolongword");  // overflows its own line, never cut
    // The word is 140 wide, so right alignment puts its left edge at -90, outside the box.
    EXPECT_FLOAT_EQ(placed[2].x, 50 - 140);
    // Three lines of 20 fill the bottom 60 of the box, so they start at 40, 60 and 80.
    EXPECT_FLOAT_EQ(placed[2].top, 100 - 20);
    EXPECT_FLOAT_EQ(placed[0].top, 100 - 60);
}

TEST(TextLayout, NothingToShow) {
    EXPECT_TRUE(layoutText(box({}, 100, 100), 20, measure).empty());
}

}  // namespace
}  // namespace engine
