// The writing lines under a practised character, against the catalogue's own strokes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tracing/practice/writing_lines.h"

namespace {

using tracing::practice::writingLinesFor;

struct Extent {
    float low = 1e9f, high = -1e9f;  // dots left out
};
Extent extentOf(Category category, int index) {
    Extent e;
    for (const Stroke& s : letterStrokes(category, index)) {
        if (s.size() == 2 && s[0].x == s[1].x && s[0].y == s[1].y) continue;
        for (const StrokePoint& p : s) {
            e.low = std::min(e.low, p.y);
            e.high = std::max(e.high, p.y);
        }
    }
    return e;
}

constexpr float kNear = 0.08f;  // world units: a line drawn 0.07 thick

// Every small letter stands on its base line or hangs below it by its descender only;
// the short ones reach the x-height, the tall ones the top line, none rises past it.
TEST(WritingLines, SmallLettersSitOnTheBaseLineAndReachTheirLine) {
    const std::string descending = "gjpqy", tall = "bdhklft", shortOnes = "acemnorsuvwxz";
    for (int i = 0; i < 26; ++i) {
        const char c = static_cast<char>('a' + i);
        const auto l = writingLinesFor(Category::LOWER, i);
        const Extent e = extentOf(Category::LOWER, i);
        SCOPED_TRACE(std::string(1, c));
        EXPECT_LT(l.base, l.xHeight);
        EXPECT_LT(l.xHeight, l.top);
        if (descending.find(c) != std::string::npos) {
            EXPECT_NEAR(e.high, l.xHeight, kNear) << "hangs from the x-height";
            EXPECT_LT(e.low, l.base - 0.8f) << "and below the base line";
            EXPECT_FALSE(l.showTop);
        } else {
            EXPECT_NEAR(e.low, l.base, kNear) << "sits on the base line";
        }
        if (shortOnes.find(c) != std::string::npos) {
            EXPECT_NEAR(e.high, l.xHeight, 0.12f);
            EXPECT_FALSE(l.showTop);
        }
        if (tall.find(c) != std::string::npos) {
            EXPECT_TRUE(l.showTop);
            EXPECT_LE(e.high, l.top + kNear);
        }
    }
    EXPECT_FALSE(writingLinesFor(Category::LOWER, 'i' - 'a').showTop) << "a dot is no ascender";
}

// Capitals and numbers: from the base line to the top line, the middle line halfway.
TEST(WritingLines, CapitalsAndNumbersFillBaseToTop) {
    for (Category category : {Category::UPPER, Category::NUMBERS})
        for (int i = 0; i < characterCount(category); ++i) {
            const auto l = writingLinesFor(category, i);
            const Extent e = extentOf(category, i);
            SCOPED_TRACE(characterName(category, i));
            EXPECT_FLOAT_EQ(l.base, e.low);
            EXPECT_FLOAT_EQ(l.top, e.high);
            EXPECT_FLOAT_EQ(l.xHeight, (l.base + l.top) / 2);
            EXPECT_TRUE(l.showTop);
        }
}

TEST(WritingLines, AnIndexOutOfRangeGivesTheFirstCharactersLines) {
    const auto first = writingLinesFor(Category::UPPER, 0);
    for (int bad : {-1, 26, 1000}) EXPECT_FLOAT_EQ(writingLinesFor(Category::UPPER, bad).base, first.base);
}

}  // namespace
