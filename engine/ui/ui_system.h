// The user-interface pass: pointer events on UI elements in the pointer phase of the
// frame, and the canvases painted over the world into the draw list.
//   UISystem ui(engine);                    // joins the frame, findable as a service
//   render.addOverlay(UISystem::painter());  // draws the canvases after the world
#pragma once

#include <functional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/draw_list.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class Graphic;

class UISystem : public System {
public:
    explicit UISystem(Engine& engine);
    ~UISystem() override;
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    void run(Phase, Engine& engine) override;  // Phase::Interface: pointer events
    void sceneUnloading(Engine&) override;
    // Canvases in sorting order (then creation order), each in hierarchy order: images as
    // Screen-space textured quads, labels as Text items with their colour runs.
    void paint(Engine& engine, DrawList& out) const;
    static std::function<void(Engine&, DrawList&)> painter();  // finds the running UISystem

    // The top-most graphic that takes pointer hits at a screen point, or nullptr.
    Graphic* graphicAt(Engine& engine, Vec2 screen) const;
    bool pointerOverUI() const { return static_cast<bool>(hovered_) || overGraphic_; }
    // The pointer went down this frame on a graphic that takes hits: the interface holds
    // that press, and nothing under it (a world collider) hears of it.
    bool pressTakenThisFrame() const { return pressTaken_; }

private:
    struct Painted {
        Graphic* graphic;
        Rect local;     // the element's rect in its own units
        UIFrame frame;  // its units -> pixels
    };
    std::vector<Painted> collect(Engine& engine) const;  // draw order, back to front
    GameObject* handlerAt(Engine& engine, Vec2 screen);
    static void send(GameObject* target, PointerEvent event);

    Engine& engine_;
    ObjectHandle hovered_;   // the handler object under the pointer
    ObjectHandle pressed_;   // the handler object that took Down
    bool overGraphic_ = false;
    bool pressTaken_ = false;
};

// For code that casts the pointer into the world itself: true when the running interface
// took this frame's press (false where no UISystem runs).
bool pressTakenByInterface(Engine& engine);

}  // namespace engine
