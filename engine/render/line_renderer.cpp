#include "engine/render/line_renderer.h"

#include <cmath>
#include <string>

#include "engine/core/failure.h"
#include "engine/core/game_object.h"

namespace engine {
namespace {

constexpr float kSamePoint = 1e-6f;

struct Stop {
    Vec2 point;
    float width;
    Color color;
};

Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Vec2 unitAt(float radians) { return {std::cos(radians), std::sin(radians)}; }
Vec2 leftNormal(Vec2 d) { return {-d.y, d.x}; }

// Triangles from the centre of a stop over an arc of its half width: joins and ends.
void appendFan(std::vector<DrawVertex>& out, const Stop& s, float fromAngle, float sweep, int extraPoints) {
    const float r = s.width * 0.5f;
    const int steps = extraPoints + 1;
    Vec2 previous = s.point + unitAt(fromAngle) * r;
    for (int i = 1; i <= steps; ++i) {
        float a = fromAngle + sweep * static_cast<float>(i) / static_cast<float>(steps);
        Vec2 next = s.point + unitAt(a) * r;
        out.push_back({s.point, s.color, {}});
        out.push_back({previous, s.color, {}});
        out.push_back({next, s.color, {}});
        previous = next;
    }
}

void appendSegment(std::vector<DrawVertex>& out, const Stop& a, const Stop& b, Vec2 normal) {
    Vec2 na = normal * (a.width * 0.5f), nb = normal * (b.width * 0.5f);
    const Vec2 quad[4] = {a.point - na, b.point - nb, b.point + nb, a.point + na};
    const Color colors[4] = {a.color, b.color, b.color, a.color};
    static constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
    for (int i : kOrder) out.push_back({quad[i], colors[i], {}});
}

float angleOf(Vec2 v) { return std::atan2(v.y, v.x); }

// Distinct consecutive points with the width and colour of their place along the line.
std::vector<Stop> stopsOf(const std::vector<Vec2>& points, const LineStyle& style) {
    std::vector<float> along(points.size(), 0.0f);
    for (std::size_t i = 1; i < points.size(); ++i) along[i] = along[i - 1] + (points[i] - points[i - 1]).length();
    const float total = points.empty() ? 0.0f : along.back();
    std::vector<Stop> stops;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!stops.empty() && (points[i] - stops.back().point).length() <= kSamePoint) continue;
        float t = total > 0 ? along[i] / total : 0.0f;
        stops.push_back({points[i], style.startWidth + (style.endWidth - style.startWidth) * t,
                         Color::lerp(style.startColor, style.endColor, t)});
    }
    return stops;
}

}  // namespace

void appendPolyline(std::vector<DrawVertex>& out, const std::vector<Vec2>& points, const LineStyle& style) {
    if (points.size() < 2) return;
    const std::vector<Stop> stops = stopsOf(points, style);
    if (stops.size() < 2) {
        // A finger pressed without moving yet: a dot, if the ends are round.
        if (style.capVertices > 0) appendFan(out, stops[0], 0, 2 * kPi, 2 * style.capVertices + 1);
        return;
    }
    std::vector<Vec2> dirs(stops.size() - 1);
    for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
        Vec2 d = stops[i + 1].point - stops[i].point;
        dirs[i] = d * (1.0f / d.length());
        appendSegment(out, stops[i], stops[i + 1], leftNormal(dirs[i]));
    }
    // Joins: fill the outer side of each bend; the inner side is covered by both segments.
    for (std::size_t j = 1; j + 1 < stops.size(); ++j) {
        Vec2 d0 = dirs[j - 1], d1 = dirs[j];
        float cross = d0.x * d1.y - d0.y * d1.x, dot = d0.x * d1.x + d0.y * d1.y;
        float turn = std::atan2(cross, dot);
        if (std::fabs(turn) < 1e-4f) continue;
        Vec2 outer = leftNormal(d0) * (cross > 0 ? -1.0f : 1.0f);
        appendFan(out, stops[j], angleOf(outer), turn, style.cornerVertices);
    }
    if (style.capVertices > 0) {
        appendFan(out, stops.front(), angleOf(leftNormal(dirs.front())), kPi, style.capVertices);
        appendFan(out, stops.back(), angleOf(leftNormal(dirs.back()) * -1.0f), kPi, style.capVertices);
    }
}

void LineRenderer::setPositionCount(int count) { positions.resize(count < 0 ? 0 : static_cast<std::size_t>(count)); }

Vec3 LineRenderer::getPosition(int index) const {
    if (index < 0 || index >= positionCount()) fail("LineRenderer::getPosition: index " + std::to_string(index) + " out of range");
    return positions[static_cast<std::size_t>(index)];
}

void LineRenderer::setPosition(int index, Vec3 point) {
    if (index < 0 || index >= positionCount()) fail("LineRenderer::setPosition: index " + std::to_string(index) + " out of range");
    positions[static_cast<std::size_t>(index)] = point;
}

std::vector<Vec2> LineRenderer::worldPoints() const {
    std::vector<Vec2> out;
    out.reserve(positions.size());
    for (Vec3 p : positions) out.push_back(useWorldSpace ? p.xy() : gameObject().transformPoint(p).xy());
    return out;
}

LineStyle LineRenderer::style() const {
    return {startWidth, endWidth, multiply(startColor, materialColor), multiply(endColor, materialColor),
            numCapVertices, numCornerVertices};
}

float LineRenderer::depth() const {
    if (positions.empty()) return gameObject().position().z;
    float sum = 0;
    for (Vec3 p : positions) sum += useWorldSpace ? p.z : gameObject().transformPoint(p).z;
    return sum / static_cast<float>(positions.size());
}

void LineRenderer::emit(DrawList& frame) const {
    DrawItem item;
    appendPolyline(item.vertices, worldPoints(), style());
    if (item.vertices.empty()) return;
    item.object = gameObject().handle();
    frame.items.push_back(std::move(item));
}

}  // namespace engine
