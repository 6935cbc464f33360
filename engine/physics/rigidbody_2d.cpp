/*
 * Joins a body to its engine's physics when it wakes and takes it out when it is destroyed.
 */
#include "engine/physics/rigidbody_2d.h"

#include "engine/physics/physics_2d.h"

namespace engine {

Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Component(other), velocity(other.velocity), gravityScale(other.gravityScale), simulated(other.simulated) {}

void Rigidbody2D::Awake() {
    // Set even when there is no physics yet, so that one constructed later can adopt this body.
    awake_ = true;
    if (Physics2D* p = Physics2D::of(*this)) p->add(*this);
}

void Rigidbody2D::OnDestroy() {
    if (physics_) physics_->remove(*this);
}

}  // namespace engine
