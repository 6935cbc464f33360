/*
 * Turns what an object draws into one optional box in window pixels. A user-interface element
 * answers with its own rect, while a world object's box is gathered from the vertices its
 * renderers emit into a scratch draw list. Both paths work in pixels with y up, flip to y down as
 * the last step, and give nothing when no area is left.
 */
#include "engine/ui/screen_bounds.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/renderable.h"
#include "engine/ui/graphics.h"

namespace engine {
namespace {

float screenHeight(const GameObject& o) {
    const Engine* e = o.world().engine();
    return static_cast<float>(e ? e->screen().height : Screen{}.height);
}

// y up from the bottom (the engine's pixels) to y down from the top
ScreenBox topDown(const Rect& r, float height) {
    // With a height of 600, a rect from y 100 to y 150 gets y = 600 - 150 = 450 and h = 50.
    return {r.min.x, height - r.max.y, r.max.x - r.min.x, r.max.y - r.min.y};
}

std::optional<ScreenBox> elementBox(const GameObject& o) {
    // One enabled graphic is enough, whatever its colour, but a label with no text does not count.
    bool paints = false;
    for (const Graphic* g : o.GetComponents<Graphic>()) {
        const auto* text = dynamic_cast<const Text*>(g);
        if (g->isActiveAndEnabled() && !(text && text->text.empty())) paints = true;
    }
    const auto* element = o.GetComponent<UIElement>();
    if (!paints || !element || !element->canvas()) return std::nullopt;
    const Rect r = element->screenRect();
    if (r.empty()) return std::nullopt;
    return topDown(r, screenHeight(o));
}

std::optional<ScreenBox> worldBox(const GameObject& o) {
    DrawList drawn;
    for (const Renderable* r : o.GetComponents<Renderable>())
        if (r->isActiveAndEnabled()) r->emit(drawn);
    const GameObject* cameraObject = o.world().mainCamera();
    const Camera* camera = cameraObject ? cameraObject->GetComponent<Camera>() : nullptr;
    // Starts inside out, so the first vertex sets both corners.
    Rect bounds{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    bool any = false;
    for (const DrawItem& item : drawn.items) {
        for (const DrawVertex& v : item.vertices) {
            Vec2 p = v.position;
            if (item.space == DrawSpace::World) {
                // World vertices have no place on the screen without a camera; vertices in other
                // spaces still count, as they stand.
                if (!camera) continue;
                p = camera->worldToScreen({p.x, p.y, 0}).xy();
            }
            bounds.min = {std::min(bounds.min.x, p.x), std::min(bounds.min.y, p.y)};
            bounds.max = {std::max(bounds.max.x, p.x), std::max(bounds.max.y, p.y)};
            any = true;
        }
    }
    // A quad squeezed to nothing (a picture at scale 0, a card edge-on) draws nothing.
    if (!any || bounds.empty()) return std::nullopt;
    return topDown(bounds, screenHeight(o));
}

}  // namespace

std::optional<ScreenBox> screenBounds(const GameObject& object) {
    if (!object.activeInHierarchy() || object.destroyRequested()) return std::nullopt;
    // The element decides alone: if it gives no box, the object's renderers are not asked.
    if (object.GetComponent<UIElement>()) return elementBox(object);
    return worldBox(object);
}

}  // namespace engine
