/*
 * Builds a back-to-front list of the live graphics afresh whenever one is needed, then reads it
 * forwards to paint and backwards to find what lies under the pointer. The run method compares the
 * pointer's state with the hovered and pressed objects kept from earlier frames and sends the
 * events that follow from the difference. Those two are held as handles, because a handler may
 * change the scene between one event and the next.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/graphics.h"

namespace engine {

UISystem::UISystem(Engine& engine) : engine_(engine) {
    engine_.addSystem(*this, {Phase::Interface});
    engine_.provide<UISystem>(*this);
}

UISystem::~UISystem() {
    engine_.removeSystem(*this);
    // Withdraws only its own registration, so a different UISystem that has since been provided
    // stays findable.
    if (engine_.service<UISystem>() == this) engine_.withdraw<UISystem>();
}

// Captures nothing and looks the service up on each call, so the painter may outlive the UISystem;
// with none running it draws nothing.
std::function<void(Engine&, DrawList&)> UISystem::painter() {
    return [](Engine& engine, DrawList& out) {
        if (const UISystem* ui = engine.service<UISystem>()) ui->paint(engine, out);
    };
}

// ---- the tree, in draw order

namespace {


// An object whose destruction has been requested counts as gone at once, even while it still
// exists.
bool isLive(const GameObject& o) { return o.activeInHierarchy() && !o.destroyRequested(); }

// Adds the object's own graphics before going down into its children, which gives the
// parents-first order. The rect and frame passed in are already the object's own; each child's are
// worked out from them.
template <class Out>
void walk(GameObject& o, const Rect& rect, const UIFrame& frame, Out& out) {
    for (Graphic* g : o.GetComponents<Graphic>())
        if (g->isActiveAndEnabled()) out.push_back({g, rect, frame});
    for (GameObject* child : o.children()) {
        if (!isLive(*child) || child->GetComponent<Canvas>()) continue;  // a nested canvas paints on its own
        const UIElement* e = child->GetComponent<UIElement>();
        // A child without an enabled UIElement takes its whole subtree out of both painting and
        // hit testing.
        if (!e || !e->enabled()) continue;
        walk(*child, e->rectIn(rect), e->frameIn(rect, frame), out);
    }
}

}  // namespace

// Nested canvases turn up in this search like any other, so they are sorted by their own order
// rather than their parent's. The result holds plain pointers and is meant for immediate use, not
// for keeping across calls that may change the scene.
std::vector<UISystem::Painted> UISystem::collect(Engine& engine) const {
    std::vector<Canvas*> canvases;
    engine.world().forEachActiveComponent([&](Component& c) {
        if (auto* canvas = dynamic_cast<Canvas*>(&c)) canvases.push_back(canvas);
    });
    // The sort must be stable: canvases with equal sortingOrder keep the order in which the world
    // lists them.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<Painted> out;
    for (Canvas* c : canvases) walk(c->gameObject(), c->localRect(), c->frame(), out);
    return out;
}

// ---- pointer

Graphic* UISystem::graphicAt(Engine& engine, Vec2 screen) const {
    const std::vector<Painted> painted = collect(engine);
    for (auto it = painted.rbegin(); it != painted.rend(); ++it) {
        if (!it->graphic->raycastTarget) continue;
        // The whole element rect takes the hit, even where a picture that keeps its aspect leaves
        // part of it bare.
        const Rect r = it->frame.toScreen(it->local);
        if (!r.empty() && r.contains(screen)) return it->graphic;
    }
    return nullptr;
}

// Also records in overGraphic_ whether any graphic was hit, which pointerOverUI needs when no
// handler is found. Only the top-most graphic is considered: if nothing above it in the hierarchy
// handles events, the result is nullptr and graphics underneath are not tried.
GameObject* UISystem::handlerAt(Engine& engine, Vec2 screen) {
    Graphic* g = graphicAt(engine, screen);
    overGraphic_ = g != nullptr;
    for (GameObject* o = g ? &g->gameObject() : nullptr; o; o = o->parent()) {
        for (PointerHandler* h : o->GetComponents<PointerHandler>())
            if (h->isActiveAndEnabled()) return o;
        // Tested after the handlers, so one on the canvas object itself still counts, but the
        // climb never leaves that canvas.
        if (o->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

void UISystem::send(GameObject* target, PointerEvent event) {
    if (!target || !isLive(*target)) return;
    const ObjectHandle keep = target->handle();
    for (PointerHandler* h : target->GetComponents<PointerHandler>()) {
        // An earlier handler in this loop may have destroyed the object or disabled its neighbour,
        // so the handle is tested before h is touched, and both tests are repeated for each
        // handler.
        if (!keep || !h->isActiveAndEnabled()) continue;
        h->onPointer(event);
    }
}

void UISystem::run(Phase, Engine& engine) {
    engine.world().forEachActiveComponent([](Component& c) {
        if (auto* e = dynamic_cast<UIElement*>(&c)) e->settle();
    });

    const Input& in = engine.input();
    const bool touch = in.isTouchDevice();
    // A mouse is present at all times, a touch pointer only while a finger is reported.
    const bool present = !touch || in.touchCount() > 0;
    const bool cancelled = touch && in.touchCount() > 0 && in.touch(0).phase == TouchPhase::Cancelled;
    const bool pressed = in.pointerPressedThisFrame();
    const bool released = in.pointerReleasedThisFrame() || cancelled;

    // A cancelled touch lets go of what it was on, Up first, as a lifted one does.
    GameObject* hit = !present ? nullptr : cancelled ? hovered_.get() : handlerAt(engine, in.pointerPosition());
    // handlerAt was not called in this case, so the flag would otherwise keep its value from an
    // earlier frame.
    if (!present) overGraphic_ = false;
    // Moving from A to B sends Exit to A, then Enter to B. The new handle is stored in between, so
    // B's Enter handler already finds itself hovered.
    if (hit != hovered_.get()) {
        send(hovered_.get(), PointerEvent::Exit);
        hovered_ = hit ? hit->handle() : ObjectHandle();
        send(hit, PointerEvent::Enter);
    }
    // Decided where the press landed, before any handler below has run: a click that
    // closes a dialog in this same frame must not let its press through to what lay under it.
    pressTaken_ = pressed && present && graphicAt(engine, in.pointerPosition()) != nullptr;
    // A press on no handler clears pressed_, so a later release cannot click something pressed
    // earlier.
    if (pressed) {
        pressed_ = hit ? hit->handle() : ObjectHandle();
        send(hit, PointerEvent::Down);
    }
    // Up goes to the object that took Down, wherever the pointer is now: pressing A and lifting
    // over B gives A its Up and nobody a Click. A cancelled touch needs its own test, since hit is
    // then the hovered object and could well equal the target.
    if (released) {
        GameObject* target = pressed_.get();
        pressed_.reset();
        send(target, PointerEvent::Up);
        if (!cancelled && target && target == hit) send(target, PointerEvent::Click);
    }
    if (touch && released) {  // the finger has left the screen
        send(hovered_.get(), PointerEvent::Exit);
        hovered_.reset();
        overGraphic_ = false;
    }
}

bool pressTakenByInterface(Engine& engine) {
    const UISystem* ui = engine.service<UISystem>();
    return ui && ui->pressTakenThisFrame();
}

// Forgets the old scene's objects without sending Exit or Up to them.
void UISystem::sceneUnloading(Engine&) {
    hovered_.reset();
    pressed_.reset();
    overGraphic_ = false;
    pressTaken_ = false;
}

// ---- paint

namespace {

DrawItem::Align horizontal(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft: case TextAnchor::MiddleLeft: case TextAnchor::LowerLeft: return DrawItem::Align::Left;
        case TextAnchor::UpperRight: case TextAnchor::MiddleRight: case TextAnchor::LowerRight: return DrawItem::Align::Right;
        default: return DrawItem::Align::Center;
    }
}

DrawItem::VAlign vertical(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft: case TextAnchor::UpperCenter: case TextAnchor::UpperRight: return DrawItem::VAlign::Top;
        case TextAnchor::LowerLeft: case TextAnchor::LowerCenter: case TextAnchor::LowerRight: return DrawItem::VAlign::Bottom;
        default: return DrawItem::VAlign::Middle;
    }
}

// The picture's part of the rect is found in element units first and only then converted to
// pixels.
void paintImage(const Image& image, const Rect& local, const UIFrame& frame, DrawList& out) {
    const Rect r = frame.toScreen(image.drawRect(local));
    if (r.empty()) return;
    DrawItem item;
    item.kind = DrawItem::Kind::Quad;
    item.space = DrawSpace::Screen;
    item.object = image.gameObject().handle();
    item.sprite = image.sprite;
    const Color c = image.color;
    // Texture v runs downwards while screen y runs upwards, so the bottom corners get v = 1 and
    // the top ones v = 0.
    const DrawVertex bl{{r.min.x, r.min.y}, c, {0, 1}}, br{{r.max.x, r.min.y}, c, {1, 1}};
    const DrawVertex tr{{r.max.x, r.max.y}, c, {1, 0}}, tl{{r.min.x, r.max.y}, c, {0, 0}};
    item.vertices = {bl, br, tr, bl, tr, tl};
    out.items.push_back(std::move(item));
}

void paintText(const Text& text, const Rect& local, const UIFrame& frame, DrawList& out) {
    const Rect box = frame.toScreen(local);
    // The absolute value keeps the size positive under a mirrored frame. A size of 32 at scale 0.1
    // gives 3.2 and is skipped below; at 0.125 it gives exactly 4 and is drawn. The negated
    // comparison also rejects a NaN size.
    const float fontSize = text.fontSize * std::fabs(frame.scale.y);
    // Text under 4 pixels cannot be read, and a backend's smallest font would show it as a
    // speck (a label shrinking away, say): it is not drawn.
    if (box.empty() || !(fontSize >= 4)) return;
    std::vector<TextRun> runs = text.runs();
    if (runs.empty()) return;
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.space = DrawSpace::Screen;
    item.object = text.gameObject().handle();
    item.runs = std::move(runs);
    item.boxMin = box.min;
    item.boxMax = box.max;
    item.fontSize = fontSize;
    item.outlineWidth = text.outlineWidth * std::fabs(frame.scale.y);
    item.align = horizontal(text.alignment);
    item.valign = vertical(text.alignment);
    out.items.push_back(std::move(item));
}

}  // namespace

// A graphic that is neither an Image nor a Text draws nothing here, though graphicAt can still hit
// it.
void UISystem::paint(Engine& engine, DrawList& out) const {
    for (const Painted& p : collect(engine)) {
        if (const auto* image = dynamic_cast<const Image*>(p.graphic)) paintImage(*image, p.local, p.frame, out);
        else if (const auto* text = dynamic_cast<const Text*>(p.graphic)) paintText(*text, p.local, p.frame, out);
    }
}

}  // namespace engine
