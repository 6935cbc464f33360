/*
 * Sets its object drifting at random, then grows it to scale 1 and switches its collider on
 * through delayed calls, which are found by name in methods().
 */
#include "popping/destroy.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/tween/tween.h"

namespace popping {

void Destroy::Start() {
    if (auto* body = GetComponent<engine::Rigidbody2D>()) {
        const float vx = engine::random().range(-1.0f, 1.0f);
        const float vy = engine::random().range(-1.0f, 1.0f);
        body->velocity = {vx, vy};
        body->gravityScale = engine::random().range(-0.1f, 0.1f);  // some sink, some rise
    }
    Invoke("ScaleUp", 0.5f);
    // Growth runs from 0.5 s to 1.5 s after the start, so the collider comes on halfway through
    // it.
    Invoke("EnableCollider", 1);
}

void Destroy::ScaleUp() { engine::tween::scaleTo(gameObject(), engine::Vec3{1, 1, 1}, {.time = 1}); }

void Destroy::EnableCollider() {
    if (auto* box = GetComponent<engine::BoxCollider2D>()) box->setEnabled(true);
}

const engine::MethodTable& Destroy::methods() const {
    static const auto table = engine::MethodTable::of<Destroy>({
        {"ScaleUp", &Destroy::ScaleUp},
        {"EnableCollider", &Destroy::EnableCollider},
    });
    return table;
}

}  // namespace popping
