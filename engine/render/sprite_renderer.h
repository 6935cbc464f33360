// A sprite display: one picture, tinted, drawn as a quad of the sprite's world size
// centred on its object and carried by the object's whole transform (a card turned
// edge-on about the vertical axis is drawn as a line).
#pragma once

#include "engine/core/assets.h"
#include "engine/render/renderable.h"

namespace engine {

class SpriteRenderer : public Renderable {
public:
    const Sprite* sprite = nullptr;  // nothing is drawn without one
    Color color;                     // tint, alpha included
    bool flipX = false;              // mirrors the picture, not the quad
    bool flipY = false;

    void corners(Vec2 (&out)[4]) const;  // world x,y of bottom-left, bottom-right, top-right, top-left
    void emit(DrawList& frame) const override;
};

}  // namespace engine
