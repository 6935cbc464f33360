/*
 * Checks the triangles that a polyline is turned into, then the renderer component that submits
 * them. The geometry tests call appendPolyline directly and probe the result with points just
 * inside and just outside the expected outline, so they do not depend on how the shape is cut into
 * triangles. The last test runs a frame and inspects what the recorder received for the object.
 */
#include "render_fixture.h"

#include <algorithm>

#include "engine/render/line_renderer.h"

using namespace testing_support;
using engine::Color;
using engine::DrawVertex;
using engine::LineStyle;
using engine::Vec2;

namespace {

// Cross product of a->b and a->p: positive when p lies to the left of the edge, negative to the
// right, near zero on its line.
float crossAt(Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Takes the vertices three at a time. A point is inside a triangle when the three cross products
// do not have mixed signs, so either winding works and a point on an edge counts as covered.
bool covered(const std::vector<DrawVertex>& tris, Vec2 p) {
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        Vec2 a = tris[i].position, b = tris[i + 1].position, c = tris[i + 2].position;
        float d1 = crossAt(a, b, p), d2 = crossAt(b, c, p), d3 = crossAt(c, a, p);
        bool hasNeg = d1 < -1e-6f || d2 < -1e-6f || d3 < -1e-6f, hasPos = d1 > 1e-6f || d2 > 1e-6f || d3 > 1e-6f;
        if (!(hasNeg && hasPos)) return true;
    }
    return false;
}

std::vector<DrawVertex> polyline(const std::vector<Vec2>& points, LineStyle style) {
    std::vector<DrawVertex> out;
    engine::appendPolyline(out, points, style);
    return out;
}

// A line of even width. Zero caps give flat ends and zero corners give bevelled joins.
LineStyle marker(float width, int caps = 5, int corners = 8) {
    LineStyle s;
    s.startWidth = s.endWidth = width;
    s.capVertices = caps;
    s.cornerVertices = corners;
    return s;
}

bool sameColor(Color a, Color b) {
    return std::fabs(a.r - b.r) < 1e-5f && std::fabs(a.g - b.g) < 1e-5f && std::fabs(a.b - b.b) < 1e-5f &&
           std::fabs(a.a - b.a) < 1e-5f;
}

TEST(LineGeometry, ThickLineCoversItsPointsAndItsWidthAndNoMore) {
    // An L: along x, then up; width 0.4.
    const std::vector<Vec2> points{{0, 0}, {2, 0}, {2, 2}};
    auto tris = polyline(points, marker(0.4f));
    ASSERT_EQ(tris.size() % 3, 0u);
    for (Vec2 p : points) EXPECT_TRUE(covered(tris, p));
    // Half the width is 0.2, so 0.19 and 0.21 from the centre line bracket the edge on both sides
    // of each leg.
    const Vec2 inside[] = {{1, 0.19f}, {1, -0.19f}, {2.19f, 1}, {1.81f, 1}};
    for (Vec2 p : inside) EXPECT_TRUE(covered(tris, p)) << p.x << "," << p.y;
    const Vec2 outside[] = {{1, 0.21f}, {1, -0.21f}, {2.21f, 1}, {1.79f, 1}, {1, 1}};
    for (Vec2 p : outside) EXPECT_FALSE(covered(tris, p)) << p.x << "," << p.y;
}

TEST(LineGeometry, JoinsAreRoundedOnTheOuterSide) {
    const std::vector<Vec2> points{{0, 0}, {2, 0}, {2, 2}};
    // The outer corner of the bend lies towards (+x, -y) from the bend point.
    const Vec2 outerBisector{2 + 0.2f * 0.95f * 0.7071f, -0.2f * 0.95f * 0.7071f};
    // The probe is 0.19 from the bend, inside the 0.2 radius of a round join. A bevel cuts
    // straight from (2, -0.2) to (2.2, 0) and reaches only about 0.141 in that direction, so it
    // misses the point.
    EXPECT_TRUE(covered(polyline(points, marker(0.4f, 0, 8)), outerBisector));
    EXPECT_FALSE(covered(polyline(points, marker(0.4f, 0, 0)), outerBisector));  // bevelled
    // A right turn bends the other way.
    const std::vector<Vec2> right{{0, 0}, {2, 0}, {2, -2}};
    EXPECT_TRUE(covered(polyline(right, marker(0.4f, 0, 8)), {outerBisector.x, -outerBisector.y}));
}

TEST(LineGeometry, RoundEndsReachHalfTheWidthBeyondTheEnds) {
    auto xExtent = [](const std::vector<DrawVertex>& tris) {
        auto [lo, hi] = std::minmax_element(tris.begin(), tris.end(), [](const DrawVertex& a, const DrawVertex& b) {
            return a.position.x < b.position.x;
        });
        return std::pair<float, float>{lo->position.x, hi->position.x};
    };
    auto [lo, hi] = xExtent(polyline({{0, 0}, {2, 0}}, marker(0.4f, 5)));
    // The cap adds half of 0.4 at each end: 0 - 0.2 and 2 + 0.2.
    EXPECT_NEAR(lo, -0.2f, 1e-5f);
    EXPECT_NEAR(hi, 2.2f, 1e-5f);
    // Each end of a tapering line is as round as its own width.
    LineStyle taper = marker(0.4f, 7);
    // The far end now has a radius of 0.5 and reaches 2.5, while the near end keeps its 0.2.
    taper.endWidth = 1.0f;
    std::tie(lo, hi) = xExtent(polyline({{0, 0}, {2, 0}}, taper));
    EXPECT_NEAR(lo, -0.2f, 1e-5f);
    EXPECT_NEAR(hi, 2.5f, 1e-5f);
    std::tie(lo, hi) = xExtent(polyline({{0, 0}, {2, 0}}, marker(0.4f, 0)));
    EXPECT_NEAR(lo, 0.0f, 1e-6f);
    EXPECT_NEAR(hi, 2.0f, 1e-6f);
}

TEST(LineGeometry, ColourAndWidthBlendByLengthFromStartToEnd) {
    LineStyle s = marker(0.2f, 3, 3);
    s.endWidth = 0.6f;
    s.startColor = {1, 0, 0, 1};
    s.endColor = {0, 0, 1, 0};
    // The middle point is a quarter of the way along, not half.
    auto tris = polyline({{0, 0}, {1, 0}, {4, 0}}, s);
    // A flag stays false if no vertex lands on its point, so a missing edge vertex fails the test
    // as a wrong colour does.
    bool sawStart = false, sawQuarter = false, sawEnd = false;
    auto at = [](const DrawVertex& v, Vec2 p) { return (v.position - p).length() < 1e-5f; };
    for (const DrawVertex& v : tris) {  // the upper edge, half the width above each point
        if (at(v, {0, 0.1f})) sawStart = sameColor(v.color, s.startColor);
        // The point is 1 along a length of 4, so the blend is 0.25. The width there is 0.2 + 0.25
        // * 0.4 = 0.3, which puts the upper edge at 0.15.
        if (at(v, {1, 0.15f})) sawQuarter = sameColor(v.color, Color::lerp(s.startColor, s.endColor, 0.25f));
        if (at(v, {4, 0.3f})) sawEnd = sameColor(v.color, s.endColor);
    }
    EXPECT_TRUE(sawStart);
    EXPECT_TRUE(sawQuarter);
    EXPECT_TRUE(sawEnd);
}

TEST(LineGeometry, DegenerateLinesStayFinite) {
    struct Case { const char* what; std::vector<Vec2> points; bool drawn; };
    const Case cases[] = {
        {"no points", {}, false},
        {"one point", {{1, 1}}, false},  // a line needs two points, as in the usual engines
        {"two equal points", {{1, 1}, {1, 1}}, true},
        {"repeated middle point", {{0, 0}, {1, 0}, {1, 0}, {2, 0}}, true},
        {"straight back", {{0, 0}, {1, 0}, {0, 0}}, true},
        {"all the same", {{3, 3}, {3, 3}, {3, 3}, {3, 3}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto tris = polyline(c.points, marker(0.4f));
        EXPECT_EQ(!tris.empty(), c.drawn);
        // Must come before the coverage check: comparisons with NaN are false, so covered() would
        // accept a triangle made of NaN. The ASSERT leaves the test at the first bad vertex.
        for (const DrawVertex& v : tris) ASSERT_TRUE(isFinite(v));
        if (!c.drawn) continue;
        for (Vec2 p : c.points) EXPECT_TRUE(covered(tris, p));
    }
    // A finger that has not moved yet leaves a round dot, as wide as the line.
    auto dot = polyline({{1, 1}, {1, 1}}, marker(0.4f));
    EXPECT_TRUE(covered(dot, {1.19f, 1}));
    EXPECT_TRUE(covered(dot, {1, 0.81f}));
    EXPECT_FALSE(covered(dot, {1.21f, 1}));
    // With no length and no caps there is no area to draw.
    EXPECT_TRUE(polyline({{1, 1}, {1, 1}}, marker(0.4f, 0)).empty());  // flat ends: nothing to show
}

TEST_F(RenderTest, LineRendererDrawsItsPositionsInItsMaterialColour) {
    auto& o = world().createObject("Line_L0_D0");
    o.setPosition({5, 0, 0});
    auto& line = o.AddComponent<engine::LineRenderer>();
    line.startWidth = line.endWidth = 0.2f;
    line.startColor = {1, 1, 1, 1};
    line.endColor = {0.5f, 0.5f, 0.5f, 1};
    line.materialColor = {1, 0, 0, 1};
    line.setPositionCount(2);
    line.setPosition(0, {0, 0, 10});
    line.setPosition(1, {2, 0, 10});
    // The count is 2, so index 2 is one past the end.
    EXPECT_THROW(line.setPosition(2, {}), engine::ProgrammingError);
    platform.runFrames(1);
    auto items = recorder.itemsFrom("Line_L0_D0");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->sprite, nullptr);
    EXPECT_TRUE(covered(items[0]->vertices, {1, 0}));  // world points: the object's place does not count
    // The material colour multiplies the line's own: red goes from 1 * 1 at the start to 0.5 * 1
    // at the end, and green and blue are multiplied by 0.
    for (const DrawVertex& v : items[0]->vertices) {
        EXPECT_EQ(v.color.g, 0);
        EXPECT_EQ(v.color.b, 0);
        if (v.position.x < 0.01f) {
            EXPECT_EQ(v.color.r, 1);
        } else if (v.position.x > 1.99f) {
            EXPECT_EQ(v.color.r, 0.5f);
        }
    }

    line.useWorldSpace = false;  // now the points are the object's own
    platform.runFrames(1);
    const auto& local = recorder.itemsFrom("Line_L0_D0")[0]->vertices;
    // The object stands at x = 5, so its points now span 5 to 7: x = 6 is the middle, and the old
    // middle at x = 1 is empty.
    EXPECT_TRUE(covered(local, {6, 0}));
    EXPECT_FALSE(covered(local, {1, 0}));
}

}  // namespace
