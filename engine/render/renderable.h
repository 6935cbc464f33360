// What every drawn component shares: a sorting order, a depth, and the triangles it
// adds to the frame. The render system walks these in the order of drawing.
#pragma once

#include "engine/core/component.h"
#include "engine/render/draw_list.h"

namespace engine {

class Renderable : public Component {
public:
    int sortingOrder = 0;  // lower is drawn first; depth only breaks ties

    virtual float depth() const;                    // world z; larger is farther, drawn first
    virtual void emit(DrawList& frame) const = 0;   // appends this frame's items, back to front

protected:
    Renderable() = default;
    Renderable(const Renderable&) = default;
};

// One quad as two triangles: corners in the order bottom-left, bottom-right,
// top-right, top-left, with the matching texture coordinates.
void appendQuad(std::vector<DrawVertex>& out, const Vec2 (&corners)[4], const Vec2 (&uvs)[4], Color color);

}  // namespace engine
