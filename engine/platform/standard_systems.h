// Every facility of the engine joined to one engine's frame, in frame order:
//   pointer phase: user-interface events, then presses on colliders
//   late update:   tweens, then rigid bodies, then particles and animators
//   draw:          the world, then the canvases over it
// Both the desktop and the headless runs make one beside their Engine.
#pragma once

#include "engine/core/engine.h"
#include "engine/input/pointer_dispatch.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/render_system.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_system.h"

namespace engine {

class StandardSystems {
public:
    explicit StandardSystems(Engine& engine);
    ~StandardSystems();
    StandardSystems(const StandardSystems&) = delete;
    StandardSystems& operator=(const StandardSystems&) = delete;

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
