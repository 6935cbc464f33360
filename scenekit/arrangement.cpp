#include "scenekit/arrangement.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace scenekit {

void Arrangement::follow() {
    const engine::Screen& screen = engine().screen();
    const WindowShape shape{screen.width, screen.height};
    if ((shape.width == arranged_.width && shape.height == arranged_.height) || !arrange) return;
    arranged_ = shape;
    arrange(shape);
}

float cornerInset(float base, float side) { return std::max(base, side / 2 + 6); }

// A pixel over the least, so that rounding never takes it under.
engine::Vec2 tappable(engine::Vec2 base, float leastPixels, float unitPixels) {
    const float shorter = std::min(base.x, base.y) * unitPixels;
    if (!(shorter > 0) || shorter >= leastPixels + 1) return base;
    return base * ((leastPixels + 1) / shorter);
}

float pixelsPerUnit(const engine::ObjectHandle& canvas) {
    const engine::GameObject* o = canvas.get();
    const auto* c = o ? o->GetComponent<engine::Canvas>() : nullptr;
    return c ? c->pixelsPerUnit() : 0;
}

void place(const engine::ObjectHandle& element, const Placement& where) {
    engine::GameObject* o = element.get();
    auto* e = o ? o->GetComponent<engine::UIElement>() : nullptr;
    if (!e) return;
    e->anchorMin = e->anchorMax = where.anchor;
    e->sizeDelta = where.size;
    e->setAnchoredPosition(where.position);
}

Arrangement& addArrangement(engine::GameObject& camera) { return camera.AddComponent<Arrangement>(); }

}  // namespace scenekit
