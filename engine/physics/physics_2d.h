// 2D physics: ray casts against box colliders and the fixed-step motion of rigid bodies.
//
//   engine::Physics2D physics(engine);   // after the engine, one per engine
//   if (auto hit = engine::Physics2D::Raycast(point)) hit.gameObject()->name() ...
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace engine {

class BoxCollider2D;
class Rigidbody2D;

struct RaycastHit2D {
    BoxCollider2D* collider = nullptr;  // valid for the current call only; null on a miss
    Vec2 point;                         // where the ray meets the box (the origin for a point cast)
    float distance = 0;                 // from the origin along the ray

    GameObject* gameObject() const;     // the collider's object, or null
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D : public System {
public:
    static constexpr float kFixedStep = 0.02f;  // seconds of game time

    Vec2 gravity{0, -9.81f};  // world units per second squared

    explicit Physics2D(Engine& engine);  // joins Phase::Bodies and becomes the engine's Physics2D service
    ~Physics2D() override;
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    // --- casts
    // The first collider along the ray; for a point cast (zero direction) every collider
    // containing the point is first, and among those the nearest the camera (lowest world z
    // of the box centre) wins, then the most recently enabled. Disabled colliders and
    // colliders of inactive or destroyed objects are never reported.
    RaycastHit2D raycast(Vec2 origin, Vec2 direction = {0, 0}) const;
    GameObject* raycastPoint(Vec2 world) const;  // the object a point cast hits, or null

    // --- the running engine's physics, for game code
    static Physics2D& current();  // fails if the running engine has none
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction = {0, 0}) { return current().raycast(origin, direction); }

    // --- stepping: semi-implicit Euler (velocity, then position) in kFixedStep steps, as
    // many as the game time that has passed needs; a frame of 1/60 s runs zero or one step.
    void run(Phase, Engine&) override;  // Phase::Bodies
    std::uint64_t stepCount() const { return steps_; }  // fixed steps run so far

    // --- membership (called by the components when they first wake and when removed)
    static Physics2D* of(const Component& c);  // the physics of c's engine, or null
    void add(BoxCollider2D& c);
    void remove(BoxCollider2D& c);
    void add(Rigidbody2D& b);
    void remove(Rigidbody2D& b);
    std::size_t colliderCount() const { return colliders_.size(); }

private:
    void step(float dt);
    void adoptExisting();

    Engine& engine_;
    std::vector<BoxCollider2D*> colliders_;  // woken and not yet removed; enabled or not
    std::vector<Rigidbody2D*> bodies_;
    double startTime_;         // game time when stepping began
    std::uint64_t steps_ = 0;
};

}  // namespace engine
