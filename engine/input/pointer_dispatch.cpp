#include "engine/input/pointer_dispatch.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

// A hook may add components or switch its neighbours off: walk a snapshot and re-check
// each one just before its call. Nothing is deleted before the end of the frame.
void callOnEnabled(GameObject& o, void (Component::*hook)()) {
    std::vector<Component*> targets;
    targets.reserve(o.components().size());
    for (const auto& c : o.components()) targets.push_back(c.get());
    for (Component* c : targets)
        if (c->isActiveAndEnabled()) (c->*hook)();
}

GameObject* objectUnderPointer(Engine& engine, Physics2D& physics) {
    GameObject* cameraObject = engine.world().mainCamera();
    Camera* camera = cameraObject ? cameraObject->GetComponent<Camera>() : nullptr;
    if (!camera) return nullptr;
    Vec2 screen = engine.input().pointerPosition();
    Vec3 world = camera->screenToWorld({screen.x, screen.y, 0});
    return physics.raycastPoint(world.xy());
}

}  // namespace

PointerDispatch::PointerDispatch(Engine& engine, Physics2D& physics) : engine_(engine), physics_(physics) {
    engine_.addSystem(*this, {Phase::Colliders});
}

PointerDispatch::~PointerDispatch() { engine_.removeSystem(*this); }

// When the pointer goes down this frame (the first touch began on a touch device, else the
// primary mouse button went down), its screen position is taken through the main camera
// into the world, cast as a point, and OnMouseDown is called on every enabled component of
// the object hit. A miss does nothing.
//
// Release follows the usual component-engine rule: OnMouseUp goes to the object that took
// the press, wherever the pointer is when it comes up (a button pressed and dragged off
// still hears its release), and only if that object is still active. A press that missed
// gets no release. Press and release in the same frame are dispatched in that order.
//
// A press the user interface took (it landed on a button, a panel or a dialog's shade: the
// interface pass runs first) is not cast into the world: a tap on a control never also
// presses the card or the fruit behind it, and an open dialog holds every tap.
void PointerDispatch::run(Phase, Engine& engine) {
    const Input& input = engine.input();
    if (input.pointerPressedThisFrame()) {
        pressed_.reset();
        if (GameObject* hit = pressTakenByInterface(engine) ? nullptr : objectUnderPointer(engine, physics_)) {
            pressed_ = hit->handle();
            callOnEnabled(*hit, &Component::OnMouseDown);
        }
    }
    if (input.pointerReleasedThisFrame()) {
        ObjectHandle released = pressed_;
        pressed_.reset();
        if (GameObject* o = released.get()) callOnEnabled(*o, &Component::OnMouseUp);
    }
}

}  // namespace engine
