// 2D physics: ray casts against box colliders and the fixed-step motion of rigid bodies.
//
//   engine::Physics2D physics(engine);   // after the engine, one per engine
//
// Constructing it adds it to the engine's systems (bodies step in Phase::Bodies) and provides
// it as the engine's Physics2D service; that is how game code reaches it from anywhere:
//   if (auto hit = engine::Physics2D::Raycast(point)) hit.gameObject()->name() ...
//
// Colliders and bodies join its list when they first wake and leave it when removed, so
// a cast walks only colliders; objects made before the physics are picked up when it is
// constructed.
//
// Which collider a cast reports: the first one along the ray; for a point cast (zero
// direction) every collider containing the point is first, and among those the nearest
// the camera (lowest world z of the box centre) wins, then the most recently enabled. Disabled colliders and
// colliders of inactive or destroyed objects are never reported.
//
// Bodies: semi-implicit Euler (velocity, then position) in fixed 0.02 s steps, as many as
// the game time that has passed needs; a frame of 1/60 s runs zero or one step.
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

    explicit Physics2D(Engine& engine);
    ~Physics2D() override;
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    // --- casts
    RaycastHit2D raycast(Vec2 origin, Vec2 direction = {0, 0}) const;
    GameObject* raycastPoint(Vec2 world) const;  // the object a point cast hits, or null

    // --- the running engine's physics, for game code
    static Physics2D& current();  // fails if the running engine has none
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction = {0, 0}) { return current().raycast(origin, direction); }

    // --- stepping
    void run(Phase, Engine&) override;  // Phase::Bodies
    std::uint64_t stepCount() const { return steps_; }  // fixed steps run so far

    // --- membership (called by the components)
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
