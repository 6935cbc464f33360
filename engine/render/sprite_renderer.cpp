#include "engine/render/sprite_renderer.h"

#include <cmath>

#include "engine/core/game_object.h"

namespace engine {
namespace {

// The corners (bottom-left, bottom-right, top-right, top-left before any transform) still
// stand upright: the bottom edge horizontal and the right edge vertical, to a ten-thousandth
// of a world unit (well under a hundredth of a pixel at any size the game is drawn).
bool upright(const Vec2 (&c)[4]) {
    auto same = [](float p, float q) { return std::fabs(p - q) <= 1e-4f; };
    return same(c[0].y, c[1].y) && same(c[1].x, c[2].x) && same(c[2].y, c[3].y) && same(c[3].x, c[0].x);
}

}  // namespace

void SpriteRenderer::corners(Vec2 (&out)[4]) const {
    float w = sprite ? sprite->worldWidth() : 0.0f;
    float h = sprite ? sprite->worldHeight() : 0.0f;
    Vec2 pivot = sprite ? sprite->pivot : Vec2{0.5f, 0.5f};
    float left = -w * pivot.x, right = w * (1 - pivot.x), bottom = -h * pivot.y, top = h * (1 - pivot.y);
    const Vec3 local[4] = {{left, bottom, 0}, {right, bottom, 0}, {right, top, 0}, {left, top, 0}};
    const GameObject& o = gameObject();
    for (int i = 0; i < 4; ++i) out[i] = o.transformPoint(local[i]).xy();
}

void SpriteRenderer::emit(DrawList& frame) const {
    if (!sprite) return;
    Vec2 quad[4];
    corners(quad);
    // v runs down the picture: the top of the quad shows row 0.
    float u0 = flipX ? 1.0f : 0.0f, u1 = 1.0f - u0;
    float vTop = flipY ? 1.0f : 0.0f, vBottom = 1.0f - vTop;
    const Vec2 uvs[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
    DrawItem item;
    item.kind = upright(quad) ? DrawItem::Kind::Quad : DrawItem::Kind::Triangles;
    item.object = gameObject().handle();
    item.sprite = sprite;
    item.vertices.reserve(6);
    appendQuad(item.vertices, quad, uvs, color);
    frame.items.push_back(std::move(item));
}

}  // namespace engine
