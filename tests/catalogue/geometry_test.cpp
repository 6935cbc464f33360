/*
 * Checks the stroke points of the characters in several ways. The rule checker runs over the whole
 * catalogue, some characters are compared with fixed coordinates, and round pieces are fitted with
 * an ellipse to show that their points lie on a smooth curve. The last part turns to the checker
 * itself: it copies a good character, breaks one thing and expects a problem text that names it.
 * The catalogue needs no filling here, because the strokes are static data that do not depend on
 * the table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <vector>

#include "catalogue/data_feed.h"
#include "catalogue/stroke_check.h"

namespace {

// Puts one problem on each line, for failure messages and for searching; no problems give an empty
// string.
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
    // Strokes in drawing order, each a list of (x, y) in drawing direction; both orders are part
    // of the comparison.
    std::vector<std::vector<std::pair<float, float>>> strokes;
};

const std::vector<Fixed>& fixedCharacters() {
    // Built on the first call and kept, so the returned reference stays valid.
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
         {{{1.638f, 2.414f}, {0.855f, 3.194f}, {-0.224f, 3.405f}, {-1.218f, 2.932f}, {-1.831f, 2.009f}, {-1.996f, 0.91f},
           {-1.711f, -0.163f}, {-0.982f, -0.996f}, {0.075f, -1.298f}, {1.104f, -0.908f}, {1.775f, -0.027f}, {2, 1.06f}},
          {{0.6f, 1.06f}, {2, 1.06f}}}},
        {Category::UPPER, 14,  // O
         {{{0, 3.58f}, {-1.132f, 3.216f}, {-1.898f, 2.299f}, {-2.16f, 1.13f}, {-1.898f, -0.039f}, {-1.132f, -0.956f},
           {0, -1.32f}, {1.132f, -0.956f}, {1.898f, -0.039f}, {2.16f, 1.13f}, {1.898f, 2.299f}, {1.132f, 3.216f},
           {0, 3.58f}}}},
        {Category::LOWER, 0,  // a
         {{{1.471f, 2.07f}, {0.648f, 2.516f}, {-0.289f, 2.478f}, {-1.07f, 1.963f}, {-1.39f, 1.09f}, {-1.07f, 0.217f},
           {-0.289f, -0.298f}, {0.648f, -0.336f}, {1.471f, 0.11f}},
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
          {{2.231f, 3.076f}, {1.409f, 3.076f}, {0.744f, 2.308f}, {0.49f, 1.065f}, {0.744f, -0.178f}, {1.409f, -0.946f},
           {2.231f, -0.946f}, {2.896f, -0.178f}, {3.15f, 1.065f}, {2.896f, 2.308f}, {2.231f, 3.076f}}}},
    };
    return fixed;
}

TEST(StrokeGeometry, FixedCharactersUseTheirPointsExactly) {
    for (const Fixed& f : fixedCharacters()) {
        const LetterStrokes& strokes = letterStrokes(f.category, f.index);
        SCOPED_TRACE(characterName(f.category, f.index));
        // The sizes are asserted before indexing, so a character with a stroke or point missing
        // fails here instead of reading out of bounds. ASSERT leaves the whole test, so the
        // characters after it are not compared in that run.
        ASSERT_EQ(strokes.size(), f.strokes.size());
        for (std::size_t s = 0; s < strokes.size(); ++s) {
            ASSERT_EQ(strokes[s].size(), f.strokes[s].size()) << "stroke " << s;
            for (std::size_t p = 0; p < strokes[s].size(); ++p) {
                engine::Vec3 want{f.strokes[s][p].first, f.strokes[s][p].second, 10};
                // Compared without tolerance, so moving a point even by a thousandth means
                // changing the table above too.
                EXPECT_EQ(strokes[s][p], want) << "stroke " << s << " point " << p;
            }
        }
    }
}

// How far the worst of the points lies from the upright ellipse that fits them best
// (least squares on a x^2 + b y^2 + c x + d y = 1, distance to first order).
float offEllipse(const std::vector<StrokePoint>& points) {
    // Holds the normal equations of the fit: four columns for a, b, c and d and a fifth for the
    // right-hand side. The equation with 1 on the right cannot describe a curve through the
    // origin, so a piece passing through it would not suit this test.
    double m[4][5] = {};
    for (StrokePoint p : points) {
        const double row[4] = {double(p.x) * p.x, double(p.y) * p.y, p.x, p.y};
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) m[i][j] += row[i] * row[j];
            // The target value is 1 for each point, so the right-hand side is just the sum of the
            // row.
            m[i][4] += row[i];
        }
    }
    for (int i = 0; i < 4; ++i)  // Gauss-Jordan; the matrix is symmetric positive definite
        for (int r = 0; r < 4; ++r) {
            // The pivot row is left as it is; subtracting it from itself would wipe it out.
            if (r == i) continue;
            // No row exchange is needed, since the pivots of a positive definite matrix are
            // positive. That requires points that determine the four unknowns; with fewer than
            // four the matrix is singular and the division breaks down.
            const double f = m[r][i] / m[i][i];
            // Starts at column i because the pivot row is already zero to the left of it.
            for (int k = i; k < 5; ++k) m[r][k] -= f * m[i][k];
        }
    double c[4];
    // After the elimination only the diagonal is left, so each unknown takes one division.
    for (int i = 0; i < 4; ++i) c[i] = m[i][4] / m[i][i];
    double worst = 0;
    for (StrokePoint p : points) {
        // Zero on the curve and otherwise a value without a length unit; dividing by the gradient
        // turns it into a distance. For a circle of radius 2 around the origin a and b are 0.25,
        // so the point (2.1, 0) gives 0.1025 / 1.05, about 0.098, close to the true 0.1.
        const double value = c[0] * p.x * p.x + c[1] * p.y * p.y + c[2] * p.x + c[3] * p.y - 1;
        const double slope = std::hypot(2 * c[0] * p.x + c[2], 2 * c[1] * p.y + c[3]);
        worst = std::max(worst, std::fabs(value) / slope);
    }
    return static_cast<float>(worst);
}

// The round characters have their dots on smooth curves: every round piece of them (a
// loop, an arc, half of an S or of an 8) is an ellipse to within the three decimals of the
// coordinates, so the pictures drawn through the dots have no lumps.
TEST(StrokeGeometry, RoundCharactersHaveTheirDotsOnEllipses) {
    // Copies the points from index from up to, but not including, to. The end is limited to the
    // stroke's length, but from is not checked and must lie within the stroke.
    auto part = [](const LetterStrokes& c, std::size_t stroke, std::size_t from, std::size_t to) {
        Stroke s = c[stroke];
        return std::vector<StrokePoint>(s.begin() + static_cast<std::ptrdiff_t>(from),
                                        s.begin() + static_cast<std::ptrdiff_t>(std::min(to, s.size())));
    };
    auto join = [](std::vector<StrokePoint> a, const std::vector<StrokePoint>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // Means "to the end of the stroke" and works as long as no stroke has more than 99 points.
    constexpr std::size_t all = 99;
    // The ranges follow how each character is drawn. The halves of S leave out points 5 and 6,
    // where the curve changes direction, and those of s leave out point 5. Stem and loop of 6
    // share point 5, where the loop closes. Each loop of 8 takes its points from both strokes,
    // because each stroke runs through both loops.
    const struct { const char* name; std::vector<StrokePoint> points; } pieces[] = {
        {"O", part(DataFeed::O, 0, 0, all)},
        {"C", part(DataFeed::C, 0, 0, all)},
        {"G", part(DataFeed::G, 0, 0, all)},
        {"Q", part(DataFeed::Q, 0, 0, all)},
        {"S, upper half", part(DataFeed::S, 0, 0, 5)},
        {"S, lower half", part(DataFeed::S, 0, 7, all)},
        {"a, bowl", part(DataFeed::la, 0, 0, all)},
        {"c", part(DataFeed::lc, 0, 0, all)},
        {"o", part(DataFeed::lo, 0, 0, all)},
        {"s, upper half", part(DataFeed::ls, 0, 0, 5)},
        {"s, lower half", part(DataFeed::ls, 0, 6, all)},
        {"6, stem", part(DataFeed::six, 0, 0, 6)},
        {"6, loop", part(DataFeed::six, 0, 5, all)},
        {"8, upper loop", join(part(DataFeed::eight, 0, 0, 4), part(DataFeed::eight, 1, 4, all))},
        {"8, lower loop", join(part(DataFeed::eight, 0, 4, all), part(DataFeed::eight, 1, 0, 4))},
        {"9, loop", part(DataFeed::nine, 0, 0, all)},
        {"0 of 10", part(DataFeed::ten, 2, 0, all)},
    };
    // Rounding to three decimals moves a coordinate by up to 0.0005, or about 0.0007 diagonally,
    // so 0.002 leaves room for rounding while a visible lump still fails.
    for (const auto& piece : pieces) EXPECT_LT(offEllipse(piece.points), 0.002f) << piece.name;
}

TEST(StrokeGeometry, SixClosesItsLoopOnItsSixthPoint) {
    Stroke six = DataFeed::six[0];
    // Index 5 is the sixth point; the stroke runs down the stem to it, goes round the loop and
    // ends on it again.
    EXPECT_EQ(six[5], (engine::Vec3{-1.15f, 0.17f, 10}));
    EXPECT_EQ(six.back(), six[5]);
}

// A mutable copy of a character, to break it.
struct Broken {
    // Owned copies, so the edits do not reach the shared catalogue.
    std::vector<std::vector<StrokePoint>> points;
    std::vector<Stroke> strokes;

    Broken(Category category, int index) {
        for (Stroke s : letterStrokes(category, index)) points.emplace_back(s.begin(), s.end());
    }
    // Rebuilds the strokes from the points at each call, so it has to be called after the edits;
    // an earlier result would not reflect points or strokes that were removed.
    LetterStrokes view() {
        strokes.assign(points.begin(), points.end());
        return strokes;
    }
};

struct BreakCase {
    // Also becomes the test name, so it must differ from the other cases even after punctuation is
    // replaced.
    const char* what;
    Category category;
    int index;
    // Edits the copied points in place: the outer index is the stroke, the inner one the point.
    std::function<void(std::vector<std::vector<StrokePoint>>&)> breakIt;
    const char* expected;  // part of the problem text
};

// Prints the short description on failure, since a std::function has no readable form.
void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.what; }

class StrokeCheckCatches : public ::testing::TestWithParam<BreakCase> {};

TEST_P(StrokeCheckCatches, ABrokenCharacter) {
    const BreakCase& c = GetParam();
    Broken broken(c.category, c.index);
    c.breakIt(broken.points);
    // The broken strokes are checked under the original category and index, so they are measured
    // against the rules for that character.
    auto problems = strokecheck::checkCharacter(c.category, c.index, broken.view());
    // Looks for one expected text among the problems. One edit can break several rules at once, so
    // further problems do not fail the case.
    EXPECT_NE(joined(problems).find(c.expected), std::string::npos) << joined(problems);
}

// Keeps the points and their spacing and changes only the direction and the starting end, so a
// case using it is caught by the rules on drawing order.
void reverse(std::vector<StrokePoint>& s) { std::reverse(s.begin(), s.end()); }

// Each case makes a small change to a good character. Both slanted strokes of A start at (0,
// 3.73), for example, so moving one start to x = 0.01 is enough to break the shared apex. O is
// stored running from the top to the left, so reversing it gives the clockwise loop.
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
                      // The last point repeats the first to close the loop. It is removed before
                      // rotating, or the duplicate would end up in the middle of the stroke.
                      s.pop_back();
                      auto low = std::min_element(s.begin(), s.end(), [](auto a, auto b) { return a.y < b.y; });
                      std::rotate(s.begin(), low, s.end());
                      // Closes the loop at its new start, so that the starting place is wrong but
                      // the loop still meets.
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
        // googletest accepts only letters, digits and underscores here, so "missing point" becomes
        // missing_point.
        for (char ch : std::string(param.param.what)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

}  // namespace
