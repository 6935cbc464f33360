// A body moved by its velocity and by gravity (times `gravityScale`) in the fixed physics
// steps of Physics2D. Bodies do not collide with each other.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Physics2D;

class Rigidbody2D : public Component {
public:
    Vec2 velocity;            // world units per second
    float gravityScale = 1;   // negative falls upwards
    bool simulated = true;    // false (or a disabled component) leaves the body where it is

    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D& other);  // a copy is not registered anywhere yet
    Rigidbody2D& operator=(const Rigidbody2D&) = delete;

    void Awake() override;
    void OnDestroy() override;

private:
    friend class Physics2D;
    Physics2D* physics_ = nullptr;
    bool awake_ = false;
};

}  // namespace engine
