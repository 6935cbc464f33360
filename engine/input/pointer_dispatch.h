// Pointer press and release on colliders: OnMouseDown on the object under the pointer
// when it goes down, OnMouseUp on that same object when it comes up.
//   engine::Physics2D physics(engine);
//   engine::PointerDispatch pointer(engine, physics);  // adds itself to the engine's systems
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
