// Every facility of the engine joined to one engine's frame. Each runs in its own
// phase (engine/core/engine.h), so the order of the members below does not matter:
//   Interface, Colliders: user-interface events, then presses on colliders
//   Tweens:               right after the behaviours' Update
//   Bodies, Effects:      rigid bodies, then particles and animators
//   Draw:                 the world, then the canvases over it
// The desktop run, the headless run and the game's test fixtures each make one
// beside their Engine, so all of them step alike.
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
    Engine& engine_;
    UISystem ui_;
    TweenSystem tweens_;
    Physics2D physics_;
    PointerDispatch pointer_;
    RenderSystem render_;
};

}  // namespace engine
