#include "tracing/practice/writing_lines.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace tracing::practice {

namespace {

constexpr std::string_view kShort = "acemnorsuvwxz", kTall = "bdhkl", kDescending = "gjpqy";

bool isDot(const Stroke& stroke) {
    return stroke.size() == 2 && stroke[0].x == stroke[1].x && stroke[0].y == stroke[1].y;
}

// The lowest and highest point of a character's strokes, dots (of i and j) left out: they
// sit above the x-height without making an ascender.
struct Extent {
    float low = 0, high = 0;
};
Extent extentOf(const LetterStrokes& strokes) {
    Extent e{1e9f, -1e9f};
    for (const Stroke& s : strokes) {
        if (isDot(s)) continue;
        for (const StrokePoint& p : s) {
            e.low = std::min(e.low, p.y);
            e.high = std::max(e.high, p.y);
        }
    }
    return e;
}

float median(std::vector<float> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The heights the small letters share: from the base to the x-height and to the top.
struct SmallSizes {
    float xHeight = 0, top = 0;
};
SmallSizes smallSizes() {
    std::vector<float> shortHeights, tallHeights;
    for (int i = 0; i < characterCount(Category::LOWER); ++i) {
        const char c = static_cast<char>('a' + i);
        const Extent e = extentOf(letterStrokes(Category::LOWER, i));
        if (kShort.find(c) != std::string_view::npos) shortHeights.push_back(e.high - e.low);
        if (kTall.find(c) != std::string_view::npos) tallHeights.push_back(e.high - e.low);
    }
    return {median(shortHeights), median(tallHeights)};
}

}  // namespace

WritingLines writingLinesFor(Category category, int index) {
    if (index < 0 || index >= characterCount(category)) index = 0;
    const Extent e = extentOf(letterStrokes(category, index));
    if (category != Category::LOWER) return {e.low, (e.low + e.high) / 2, e.high, true};

    const SmallSizes sizes = smallSizes();  // a few hundred points: cheap, once a letter
    const char c = static_cast<char>('a' + index);
    // A descending letter hangs from its x-height; every other one stands on its lowest point.
    const float base = kDescending.find(c) != std::string_view::npos ? e.high - sizes.xHeight : e.low;
    WritingLines out{base, base + sizes.xHeight, base + sizes.top, false};
    out.showTop = e.high > out.xHeight + 0.25f * (sizes.top - sizes.xHeight);
    // A letter that rises no higher than the x-height reaches it exactly (the round ones
    // stand a little smaller in their pictures).
    if (!out.showTop) out.xHeight = e.high;
    return out;
}

}  // namespace tracing::practice
