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

// Triangles from the centre of a stop over an arc of its half width: joins and ends. The
// arc starts and ends exactly on `from` and `to` (offsets from the centre), the corners of
// the segments it meets, so no hairline opens between them.
void appendFan(std::vector<DrawVertex>& out, const Stop& s, Vec2 from, float sweep, int extraPoints, Vec2 to) {
    const float r = s.width * 0.5f, fromAngle = std::atan2(from.y, from.x);
    const int steps = extraPoints + 1;
    Vec2 previous = s.point + from;
    for (int i = 1; i <= steps; ++i) {
        float a = fromAngle + sweep * static_cast<float>(i) / static_cast<float>(steps);
        Vec2 next = i == steps ? s.point + to : s.point + unitAt(a) * r;
        out.push_back({s.point, s.color, {}});
        out.push_back({previous, s.color, {}});
        out.push_back({next, s.color, {}});
        previous = next;
    }
}

// A quad between two stops; `from` and `to` are the left offsets at each end (the right
// side is their mirror), shared with the neighbouring segment where the line bends gently.
void appendSegment(std::vector<DrawVertex>& out, const Stop& a, const Stop& b, Vec2 from, Vec2 to) {
    const Vec2 quad[4] = {a.point - from, b.point - to, b.point + to, a.point + from};
    const Color colors[4] = {a.color, b.color, b.color, a.color};
    static constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
    for (int i : kOrder) out.push_back({quad[i], colors[i], {}});
}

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
        const Vec2 right{stops[0].width * 0.5f, 0};
        if (style.capVertices > 0) appendFan(out, stops[0], right, 2 * kPi, 2 * style.capVertices + 1, right);
        return;
    }
    const std::size_t n = stops.size();
    std::vector<Vec2> normals(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        Vec2 d = stops[i + 1].point - stops[i].point;
        normals[i] = leftNormal(d * (1.0f / d.length()));
    }
    // Left offsets at both ends of every segment. Where the line bends by less than 60
    // degrees the two segments share one mitred pair of corners, so the strip has no seam;
    // at a sharper bend each keeps its own square end and a fan fills the outer side (the
    // inner side is covered by both).
    std::vector<Vec2> from(n - 1), to(n - 1);
    std::vector<bool> sharp(n, false);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        from[i] = normals[i] * (stops[i].width * 0.5f);
        to[i] = normals[i] * (stops[i + 1].width * 0.5f);
    }
    for (std::size_t j = 1; j + 1 < n; ++j) {
        const Vec2 n0 = normals[j - 1], n1 = normals[j];
        const float cosTurn = n0.x * n1.x + n0.y * n1.y;
        if (cosTurn > 0.5f) {
            Vec2 m = n0 + n1;
            m = m * (1.0f / m.length());
            const float half = stops[j].width * 0.5f / (m.x * n1.x + m.y * n1.y);
            to[j - 1] = from[j] = m * half;
        } else {
            sharp[j] = true;
        }
    }
    for (std::size_t i = 0; i + 1 < n; ++i) appendSegment(out, stops[i], stops[i + 1], from[i], to[i]);
    for (std::size_t j = 1; j + 1 < n; ++j) {
        if (!sharp[j]) continue;
        const Vec2 n0 = normals[j - 1], n1 = normals[j];
        const float cross = n0.x * n1.y - n0.y * n1.x, dot = n0.x * n1.x + n0.y * n1.y;
        const float turn = std::atan2(cross, dot);
        const float side = cross > 0 ? -1.0f : 1.0f;  // the outer side of the bend
        appendFan(out, stops[j], to[j - 1] * side, turn, style.cornerVertices, from[j] * side);
    }
    if (style.capVertices > 0) {
        appendFan(out, stops.front(), from.front(), kPi, style.capVertices, from.front() * -1.0f);
        appendFan(out, stops.back(), to.back() * -1.0f, kPi, style.capVertices, to.back());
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
