// Pointer press and release on colliders.
//
//   engine::Physics2D physics(engine);
//   engine::PointerDispatch pointer(engine, physics);  // adds itself to the engine's systems
//
// When the pointer goes down this frame (the first touch began on a touch device, else the
// primary mouse button went down), its screen position is taken through the main camera
// into the world, cast as a point, and OnMouseDown is called on every enabled component of
// the object hit. A miss does nothing.
//
// Release follows the usual component-engine rule: OnMouseUp goes to the object that took
// the press, wherever the pointer is when it comes up (a button pressed and dragged off
// still hears its release), and only if that object is still active. A press that missed
// gets no release. Press and release in the same frame are dispatched in that order.
#pragma once

#include "engine/core/engine.h"
#include "engine/core/handle.h"

namespace engine {

class Physics2D;

class PointerDispatch : public System {
public:
    PointerDispatch(Engine& engine, Physics2D& physics);
    ~PointerDispatch() override;
    PointerDispatch(const PointerDispatch&) = delete;
    PointerDispatch& operator=(const PointerDispatch&) = delete;

    void run(Phase, Engine& engine) override;  // Phase::Colliders
    void sceneUnloading(Engine&) override { pressed_.reset(); }
    ObjectHandle pressedObject() const { return pressed_; }  // empty when nothing is held

private:
    Engine& engine_;
    Physics2D& physics_;
    ObjectHandle pressed_;
};

}  // namespace engine
