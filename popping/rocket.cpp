#include "popping/rocket.h"

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/animator.h"

namespace popping {

// The animator may sit on a child (the flame below the rocket) as well as on the rocket.
void Rocket::Awake() {
    if (auto* animator = gameObject().GetComponentInChildren<engine::Animator>(true)) animator->setEnabled(false);
}

void Rocket::Start() {
    if (auto* body = GetComponent<engine::Rigidbody2D>()) body->velocity = engine::Vec2{0, 1.5f} * 1.5f;
}

}  // namespace popping
