// A line through a list of points, drawn like a child's marker: thick, with round
// joins and round ends, its colour and width blending from start to end along its
// length. Points are world positions, or the object's local ones when
// `useWorldSpace` is off.
#pragma once

#include <vector>

#include "engine/render/renderable.h"

namespace engine {

struct LineStyle {
    float startWidth = 0.1f, endWidth = 0.1f;  // world units
    Color startColor, endColor;                // already multiplied by the material colour
    int capVertices = 6;                       // extra points on each round end; 0: flat ends
    int cornerVertices = 6;                    // extra points on each round join; 0: bevelled
};

// Appends the triangles of a polyline in the x,y plane. Repeated points are skipped;
// a line whose points all coincide draws a round dot when it has round ends, nothing otherwise.
void appendPolyline(std::vector<DrawVertex>& out, const std::vector<Vec2>& points, const LineStyle& style);

class LineRenderer : public Renderable {
public:
    std::vector<Vec3> positions;
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor, endColor;
    Color materialColor;          // multiplies both colours
    bool useWorldSpace = true;
    int numCapVertices = 6;       // round ends by default: the lines are drawn by a finger
    int numCornerVertices = 6;

    void setPositions(std::vector<Vec3> points) { positions = std::move(points); }
    int positionCount() const { return static_cast<int>(positions.size()); }
    void setPositionCount(int count);               // new points start at the origin
    Vec3 getPosition(int index) const;
    void setPosition(int index, Vec3 point);        // index must be below positionCount()

    std::vector<Vec2> worldPoints() const;          // projected on x,y
    LineStyle style() const;
    float depth() const override;                   // mean z of the points
    void emit(DrawList& frame) const override;
};

}  // namespace engine
