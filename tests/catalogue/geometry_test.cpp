#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>

#include "catalogue/data_feed.h"
#include "catalogue/stroke_check.h"

namespace {

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& line : lines) all += line + "\n";
    return all;
}

TEST(StrokeGeometry, EveryCharacterKeepsTheRules) {
    auto problems = strokecheck::checkAllCharacters();
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

// The characters whose points are fixed as (x, y); z is 10 throughout.
struct Fixed {
    Category category;
    int index;
    std::vector<std::vector<std::pair<float, float>>> strokes;
};

const std::vector<Fixed>& fixedCharacters() {
    static const std::vector<Fixed> fixed = {
        {Category::UPPER, 0,  // A
         {{{0, 3.73f}, {-0.42f, 2.69f}, {-0.87f, 1.65f}, {-1.29f, 0.61f}, {-1.72f, -0.43f}, {-2.15f, -1.51f}},
          {{0, 3.73f}, {0.42f, 2.69f}, {0.87f, 1.65f}, {1.29f, 0.61f}, {1.72f, -0.43f}, {2.15f, -1.51f}},
          {{-1.54f, -0.06f}, {-0.51f, -0.06f}, {0.51f, -0.06f}, {1.54f, -0.06f}}}},
        {Category::UPPER, 4,  // E
         {{{-0.97f, 3.36f}, {-0.97f, 2.21f}, {-0.97f, 1.07f}, {-0.97f, -0.07f}, {-0.97f, -1.21f}},
          {{-0.97f, 3.39f}, {0.12f, 3.39f}, {1.24f, 3.39f}},
          {{-0.97f, 1.12f}, {0.12f, 1.12f}, {1.24f, 1.12f}},
          {{-0.97f, -1.24f}, {0.12f, -1.24f}, {1.25f, -1.24f}}}},
        {Category::UPPER, 6,  // G
         {{{1.82f, 2.89f}, {0.72f, 3.37f}, {-0.38f, 3.42f}, {-1.26f, 2.93f}, {-1.9f, 1.97f}, {-2.06f, 0.9f},
           {-1.83f, -0.1f}, {-1.16f, -0.93f}, {0.08f, -1.31f}, {1.28f, -0.9f}, {1.86f, -0.08f}, {1.939f, 1.062f}},
          {{0.46f, 1.062f}, {1.939f, 1.062f}}}},
        {Category::UPPER, 14,  // O
         {{{0, 3.58f}, {-1.19f, 3.22f}, {-1.91f, 2.28f}, {-2.16f, 1.16f}, {-1.89f, 0.06f}, {-1.19f, -0.96f},
           {0, -1.32f}, {1.21f, -0.95f}, {1.91f, 0.06f}, {2.16f, 1.17f}, {1.9f, 2.3f}, {1.19f, 3.21f}, {0, 3.58f}}}},
        {Category::LOWER, 0,  // a
         {{{1.47f, 2.07f}, {0.5f, 2.55f}, {-0.52f, 2.56f}, {-1.17f, 1.88f}, {-1.39f, 1}, {-1.17f, 0.18f},
           {-0.53f, -0.38f}, {0.51f, -0.34f}, {1.47f, 0.07f}},
          {{1.49f, 2.81f}, {1.49f, 1.66f}, {1.49f, 0.49f}, {1.49f, -0.58f}}}},
        {Category::LOWER, 8,  // i
         {{{0.01f, 1.94f}, {0.01f, 0.36f}, {0.01f, -1.22f}}, {{0.02f, 3.33f}, {0.02f, 3.33f}}}},
        {Category::LOWER, 9,  // j
         {{{0.53f, 2.81f}, {0.53f, 1.64f}, {0.53f, 0.42f}, {0.53f, -0.87f}, {0.24f, -1.76f}, {-0.64f, -1.89f}},
          {{0.53f, 4.12f}, {0.53f, 4.12f}}}},
        {Category::NUMBERS, 0,  // 1
         {{{-0.75f, 1.85f}, {0.09f, 2.39f}, {0.75f, 3.08f}},
          {{0.74f, 3.08f}, {0.74f, 2.12f}, {0.74f, 1.15f}, {0.74f, 0}, {0.74f, -1.05f}}}},
        {Category::NUMBERS, 3,  // 4
         {{{0.77f, 3.29f}, {0.16f, 2.49f}, {-0.45f, 1.67f}, {-1.01f, 0.92f}, {-1.61f, 0.06f}},
          {{0.77f, 3.29f}, {0.79f, 2.17f}, {0.8f, 1.14f}, {0.8f, 0.05f}, {0.8f, -1.05f}},
          {{-1.61f, 0.06f}, {-0.37f, 0.05f}, {0.8f, 0.05f}, {1.67f, 0.05f}}}},
        {Category::NUMBERS, 9,  // 10
         {{{-3.08f, 1.87f}, {-2.18f, 2.33f}, {-1.5f, 3.11f}},
          {{-1.5f, 3.11f}, {-1.5f, 1.8f}, {-1.5f, 0.48f}, {-1.5f, -0.93f}},
          {{1.79f, 3.18f}, {0.83f, 2.77f}, {0.49f, 1.65f}, {0.55f, 0.5f}, {0.84f, -0.55f}, {1.78f, -1.05f},
           {2.76f, -0.57f}, {3.15f, 0.62f}, {3.08f, 1.64f}, {2.73f, 2.75f}, {1.78f, 3.18f}}}},
    };
    return fixed;
}

TEST(StrokeGeometry, FixedCharactersUseTheirPointsExactly) {
    for (const Fixed& f : fixedCharacters()) {
        const LetterStrokes& strokes = letterStrokes(f.category, f.index);
        SCOPED_TRACE(characterName(f.category, f.index));
        ASSERT_EQ(strokes.size(), f.strokes.size());
        for (std::size_t s = 0; s < strokes.size(); ++s) {
            ASSERT_EQ(strokes[s].size(), f.strokes[s].size()) << "stroke " << s;
            for (std::size_t p = 0; p < strokes[s].size(); ++p) {
                engine::Vec3 want{f.strokes[s][p].first, f.strokes[s][p].second, 10};
                EXPECT_EQ(strokes[s][p], want) << "stroke " << s << " point " << p;
            }
        }
    }
}

TEST(StrokeGeometry, SixClosesItsLoopOnItsSixthPoint) {
    Stroke six = DataFeed::six[0];
    EXPECT_EQ(six[5], (engine::Vec3{-1.15f, 0.6f, 10}));
    EXPECT_EQ(six.back(), six[5]);
}

// A mutable copy of a character, to break it.
struct Broken {
    std::vector<std::vector<StrokePoint>> points;
    std::vector<Stroke> strokes;

    Broken(Category category, int index) {
        for (Stroke s : letterStrokes(category, index)) points.emplace_back(s.begin(), s.end());
    }
    LetterStrokes view() {
        strokes.assign(points.begin(), points.end());
        return strokes;
    }
};

struct BreakCase {
    const char* what;
    Category category;
    int index;
    std::function<void(std::vector<std::vector<StrokePoint>>&)> breakIt;
    const char* expected;  // part of the problem text
};

void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.what; }

class StrokeCheckCatches : public ::testing::TestWithParam<BreakCase> {};

TEST_P(StrokeCheckCatches, ABrokenCharacter) {
    const BreakCase& c = GetParam();
    Broken broken(c.category, c.index);
    c.breakIt(broken.points);
    auto problems = strokecheck::checkCharacter(c.category, c.index, broken.view());
    EXPECT_NE(joined(problems).find(c.expected), std::string::npos) << joined(problems);
}

void reverse(std::vector<StrokePoint>& s) { std::reverse(s.begin(), s.end()); }

INSTANTIATE_TEST_SUITE_P(
    Fixtures, StrokeCheckCatches,
    ::testing::Values(
        BreakCase{"missing point", Category::UPPER, 0, [](auto& p) { p[2].pop_back(); }, "points per stroke"},
        BreakCase{"missing stroke", Category::UPPER, 4, [](auto& p) { p.pop_back(); }, "points per stroke"},
        BreakCase{"points too close", Category::UPPER, 7, [](auto& p) { p[2][1].x = p[2][0].x + 0.3f; },
                  "apart"},
        BreakCase{"points too far", Category::NUMBERS, 6, [](auto& p) { p[0][1].y += 1.5f; }, "apart"},
        BreakCase{"wrong depth", Category::UPPER, 4, [](auto& p) { p[1][1].z = 9; }, "z is 9"},
        BreakCase{"out of the frame", Category::LOWER, 11, [](auto& p) { p[0][0].y = 4.5f; }, "outside the frame"},
        BreakCase{"four decimals", Category::UPPER, 8, [](auto& p) { p[0][2].x = 0.0005f; }, "three decimals"},
        BreakCase{"stem drawn upwards", Category::UPPER, 7, [](auto& p) { reverse(p[0]); }, "stroke 0 does not go down"},
        BreakCase{"bar drawn right to left", Category::UPPER, 11, [](auto& p) { reverse(p[1]); }, "does not go right"},
        BreakCase{"O drawn clockwise", Category::UPPER, 14, [](auto& p) { reverse(p[0]); }, "anticlockwise"},
        BreakCase{"o started at the bottom", Category::LOWER, 14,
                  [](auto& p) {  // same loop, rotated to start at its lowest point
                      auto& s = p[0];
                      s.pop_back();
                      auto low = std::min_element(s.begin(), s.end(), [](auto a, auto b) { return a.y < b.y; });
                      std::rotate(s.begin(), low, s.end());
                      s.push_back(s.front());
                  },
                  "top or upper right"},
        BreakCase{"S mirrored", Category::UPPER, 18,
                  [](auto& p) { for (auto& q : p[0]) q.x = -q.x; }, "heading left"},
        BreakCase{"loop left open", Category::NUMBERS, 8, [](auto& p) { p[0].back().x += 0.05f; }, "should meet"},
        BreakCase{"apexes apart", Category::UPPER, 0, [](auto& p) { p[1][0].x = 0.01f; }, "should meet"},
        BreakCase{"dot smeared", Category::LOWER, 8, [](auto& p) { p[1][1].x += 0.7f; }, "is not a dot"},
        BreakCase{"started at the bottom", Category::UPPER, 8, [](auto& p) { reverse(p[0]); }, "lower half"}),
    [](const ::testing::TestParamInfo<BreakCase>& param) {
        std::string name;
        for (char ch : std::string(param.param.what)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

}  // namespace
