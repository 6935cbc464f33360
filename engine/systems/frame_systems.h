// Every facility of the engine joined to one engine's frame. The desktop run, the headless
// run and the game's test fixtures each make one beside their Engine, so all of them step alike.
#pragma once

#include "engine/core/engine.h"
#include "engine/input/pointer_dispatch.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/render_system.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_system.h"

namespace engine {

class FrameSystems {
public:
    explicit FrameSystems(Engine& engine);
    ~FrameSystems();
    FrameSystems(const FrameSystems&) = delete;
    FrameSystems& operator=(const FrameSystems&) = delete;

    RenderSystem& render() { return render_; }
    Physics2D& physics() { return physics_; }
    TweenSystem& tweens() { return tweens_; }
    UISystem& ui() { return ui_; }

private:
    // Each runs in its own phase (Phase, engine/core/engine.h), so the order of these
    // members does not matter.
    Engine& engine_;
    UISystem ui_;              // Interface: user-interface events
    TweenSystem tweens_;       // Tweens: right after the behaviours' Update
    Physics2D physics_;        // Bodies: rigid bodies
    PointerDispatch pointer_;  // Colliders: presses on colliders, after the interface's events
    RenderSystem render_;      // Effects, Draw: particles and animators; the world, then the canvases over it
};

}  // namespace engine
