/*
 * Computes where user-interface elements lie, both in canvas units and in screen pixels. Layout
 * starts at a Canvas, which supplies a rect centred on the screen and a frame mapping units to
 * pixels; each UIElement derives its own rect and frame from its parent's. Queries climb the
 * parents to the canvas and compute on the way back down. The object's local position is shared
 * with outside code: settle writes it, and a later difference is read as a move.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace engine {

Rect UIFrame::toScreen(const Rect& local) const {
    Vec2 a = toScreen(local.min), b = toScreen(local.max);
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

// ---- Canvas

static Screen screenOf(const Component& c) {
    // Without an engine the layout uses a default Screen.
    const Engine* e = c.world().engine();
    return e ? e->screen() : Screen{};
}

float Canvas::pixelsPerUnit() const {
    const float height = static_cast<float>(screenOf(*this).height);
    if (mode == Mode::Camera) {
        GameObject* camObject = world().mainCamera();
        const Camera* cam = camObject ? camObject->GetComponent<Camera>() : nullptr;
        // With a screen 900 pixels high, a half height of 5 and 45 units per world unit, this
        // gives 900 / (2 * 5 * 45) = 2 pixels per unit.
        if (cam && cam->halfHeight() > 0 && unitsPerWorldUnit > 0)
            return height / (2 * cam->halfHeight() * unitsPerWorldUnit);
    }
    return referenceHeight > 0 ? height / referenceHeight : 1.0f;
}

Vec2 Canvas::size() const {
    const Screen s = screenOf(*this);
    const float ppu = pixelsPerUnit();
    return {static_cast<float>(s.width) / ppu, static_cast<float>(s.height) / ppu};
}

Rect Canvas::localRect() const {
    const Vec2 half = size() * 0.5f;
    return {{-half.x, -half.y}, half};
}

UIFrame Canvas::frame() const {
    const Screen s = screenOf(*this);
    const float ppu = pixelsPerUnit();
    return {{static_cast<float>(s.width) * 0.5f, static_cast<float>(s.height) * 0.5f}, {ppu, ppu}};
}

// ---- UIElement

bool UIElement::layoutOf(const GameObject& object, Rect& rect, UIFrame& frame) {
    // A Canvas ends the climb, so its own parents have no influence on the layout.
    if (const Canvas* c = object.GetComponent<Canvas>()) {
        rect = c->localRect();
        frame = c->frame();
        return true;
    }
    const UIElement* e = object.GetComponent<UIElement>();
    Rect parentRect;
    UIFrame parentFrame;
    // The outputs are written only after the whole chain has resolved; on false they keep the
    // caller's values.
    if (!e || !object.parent() || !layoutOf(*object.parent(), parentRect, parentFrame)) return false;
    rect = e->rectIn(parentRect);
    frame = e->frameIn(parentRect, parentFrame);
    return true;
}

bool UIElement::parentRect(Rect& out) const {
    UIFrame unused;
    const GameObject* p = gameObject().parent();
    return p && layoutOf(*p, out, unused);
}

Vec2 UIElement::anchorReference(const Rect& parent) const {
    const Vec2 ps = parent.size();
    const Vec2 boxMin{parent.min.x + anchorMin.x * ps.x, parent.min.y + anchorMin.y * ps.y};
    const Vec2 boxMax{parent.min.x + anchorMax.x * ps.x, parent.min.y + anchorMax.y * ps.y};
    // For a parent spanning -400 to 400 with anchors 0.25 and 0.75, the box runs from -200 to 200,
    // and a pivot of 0 picks -200.
    return {boxMin.x + pivot.x * (boxMax.x - boxMin.x), boxMin.y + pivot.y * (boxMax.y - boxMin.y)};
}

Vec2 UIElement::anchoredPositionIn(const Rect& parent) const {
    const Vec3 local = gameObject().localPosition();
    // A local position that differs from the last one written means something else moved the
    // object. With the reference at 400 and a move to 300, the anchored position becomes -100.
    if (placed_ && !(local == written_)) return local.xy() - anchorReference(parent);
    return anchoredPosition_;
}

Vec2 UIElement::anchoredPosition() const {
    Rect parent;
    return parentRect(parent) ? anchoredPositionIn(parent) : anchoredPosition_;
}

void UIElement::setAnchoredPosition(Vec2 position) {
    anchoredPosition_ = position;
    // Makes settle use the new value instead of deriving one from the old local position. Without
    // a canvas the value is simply kept for a later settle.
    placed_ = false;
    settle();
}

void UIElement::settle() {
    Rect parent;
    if (!parentRect(parent)) return;
    // Must run before `written_` is replaced, or an outside move would be lost. If nothing moved,
    // the offset stays and the local position follows the new reference.
    anchoredPosition_ = anchoredPositionIn(parent);
    const Vec2 pivotAt = anchorReference(parent) + anchoredPosition_;
    written_ = {pivotAt.x, pivotAt.y, gameObject().localPosition().z};
    gameObject().setLocalPosition(written_);
    placed_ = true;
}

Rect UIElement::rectIn(const Rect& parent) const {
    const Vec2 ps = parent.size();
    // Stretched across a parent 800 wide with a sizeDelta of -20, the element is 780 wide.
    const Vec2 s{(anchorMax.x - anchorMin.x) * ps.x + sizeDelta.x, (anchorMax.y - anchorMin.y) * ps.y + sizeDelta.y};
    return {{-pivot.x * s.x, -pivot.y * s.y}, {(1 - pivot.x) * s.x, (1 - pivot.y) * s.y}};
}

UIFrame UIElement::frameIn(const Rect& parent, const UIFrame& parentFrame) const {
    const Vec2 pivotAt = anchorReference(parent) + anchoredPositionIn(parent);
    const Vec3 s = gameObject().localScale();
    // Scales multiply down the tree; rotation plays no part in the frame.
    return {parentFrame.toScreen(pivotAt), {parentFrame.scale.x * s.x, parentFrame.scale.y * s.y}};
}

Vec2 UIElement::size() const { return rect().size(); }

Rect UIElement::rect() const {
    Rect parent;
    if (parentRect(parent)) return rectIn(parent);
    // With no canvas above there is no anchor box to add, so sizeDelta alone is the size.
    return {{-pivot.x * sizeDelta.x, -pivot.y * sizeDelta.y}, {(1 - pivot.x) * sizeDelta.x, (1 - pivot.y) * sizeDelta.y}};
}

Rect UIElement::screenRect() const {
    Rect local;
    UIFrame frame;
    if (!layoutOf(gameObject(), local, frame)) return {};
    return frame.toScreen(local);
}

Canvas* UIElement::canvas() const {
    for (const GameObject* o = &gameObject(); o; o = o->parent()) {
        if (Canvas* c = o->GetComponent<Canvas>()) return c;
        // The same rule as in layoutOf: an object that is neither canvas nor element breaks the
        // chain, even if a canvas lies above it.
        if (!o->GetComponent<UIElement>()) return nullptr;
    }
    return nullptr;
}

}  // namespace engine
