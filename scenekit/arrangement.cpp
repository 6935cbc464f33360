/*
 * Calls a scene's arrange function when the laid-out window size changes, and offers the sums such
 * a function needs to size and place controls. pixelsPerUnit gives the scale that tappable takes,
 * and place applies the result to an element.
 */
#include "scenekit/arrangement.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace scenekit {

void Arrangement::follow() {
    const engine::Screen& screen = engine().screen();
    const WindowShape shape{screen.laidOutWidth(), screen.laidOutHeight()};
    // The stored shape starts at 0 by 0, so the first real size counts as a change. While no
    // function is set the shape is not stored, so one set later still runs at the next update.
    if ((shape.width == arranged_.width && shape.height == arranged_.height) || !arrange) return;
    arranged_ = shape;
    arrange(shape);
}

// A side of 96 with base 40 gives 48 + 6 = 54; a side of 60 gives 36, so the base of 40 stands.
float cornerInset(float base, float side) { return std::max(base, side / 2 + 6); }

// A pixel over the least, so that rounding never takes it under.
engine::Vec2 tappable(engine::Vec2 base, float leastPixels, float unitPixels) {
    const float shorter = std::min(base.x, base.y) * unitPixels;
    // A scale of 0, which pixelsPerUnit returns for a lost canvas, leaves the size alone and
    // avoids a division by zero. For 60 by 40 at scale 1 and a least of 48, the factor is 49 / 40,
    // giving 73.5 by 49.
    if (!(shorter > 0) || shorter >= leastPixels + 1) return base;
    return base * ((leastPixels + 1) / shorter);
}

// In the pixels the layout counts: the canvas's own scale with the screen's height.
float pixelsPerUnit(const engine::ObjectHandle& canvas) {
    const engine::GameObject* o = canvas.get();
    const auto* c = o ? o->GetComponent<engine::Canvas>() : nullptr;
    if (!c) return 0;
    const engine::Engine* e = c->world().engine();
    if (!e) return c->pixelsPerUnit();
    const engine::Screen& screen = e->screen();
    if (screen.height <= 0 || screen.laidOutHeight() == screen.height) return c->pixelsPerUnit();
    return c->pixelsPerUnit() * static_cast<float>(screen.laidOutHeight()) / static_cast<float>(screen.height);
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
