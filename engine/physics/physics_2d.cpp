/*
 * Keeps the woken box colliders and bodies of one engine in two lists, answers ray and point casts
 * by testing the enabled colliders in turn, and moves the bodies in fixed steps as game time
 * passes. Membership is recorded twice, in a list here and in the component's physics_ pointer,
 * and add() and remove() change both together. The lists own nothing, so a component must leave
 * before it dies, and the destructor clears the pointer of those still listed. run() works out how
 * many steps the clock owes and step() performs one.
 */
#include "engine/physics/physics_2d.h"

#include <algorithm>

#include "engine/core/failure.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {
namespace {

template <class T>
void eraseOne(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    *it = list.back();  // order does not matter: ties are settled by the enable serial
    list.pop_back();
}

// True if candidate a should be reported before b.
bool before(float distA, const BoxCollider2D& a, float depthA, float distB, const BoxCollider2D& b, float depthB) {
    // Compared exactly, because a tolerance could make the winner depend on the list order, which
    // eraseOne() shuffles. In a point cast every distance is 0, so depth decides.
    if (distA != distB) return distA < distB;
    if (depthA != depthB) return depthA < depthB;
    return a.enableSerial() > b.enableSerial();
}

}  // namespace

GameObject* RaycastHit2D::gameObject() const { return collider ? &collider->gameObject() : nullptr; }

// Colliders and bodies join the list when they first wake and leave it when removed, so
// a cast walks only colliders; objects made before the physics are picked up here.
Physics2D::Physics2D(Engine& engine) : engine_(engine), startTime_(engine.clock().time) {
    engine_.addSystem(*this, {Phase::Bodies});
    engine_.provide<Physics2D>(*this);
    adoptExisting();
}

Physics2D::~Physics2D() {
    for (BoxCollider2D* c : colliders_) c->physics_ = nullptr;
    for (Rigidbody2D* b : bodies_) b->physics_ = nullptr;
    engine_.removeSystem(*this);
    // Withdrawn only while the service is still this object, so that another one provided since
    // then stays.
    if (engine_.service<Physics2D>() == this) engine_.withdraw<Physics2D>();
}

void Physics2D::adoptExisting() {
    for (GameObject* o : engine_.world().objects()) {
        for (BoxCollider2D* c : o->GetComponents<BoxCollider2D>())
            if (c->awake_ && !c->physics_) add(*c);
        for (Rigidbody2D* b : o->GetComponents<Rigidbody2D>())
            if (b->awake_ && !b->physics_) add(*b);
    }
}

Physics2D* Physics2D::of(const Component& c) {
    Engine* e = c.world().engine();
    return e ? e->service<Physics2D>() : nullptr;
}

Physics2D& Physics2D::current() {
    Physics2D* p = Engine::current().service<Physics2D>();
    if (!p) fail("Physics2D: the running engine has no physics installed");
    return *p;
}

// ---- membership

void Physics2D::add(BoxCollider2D& c) {
    if (c.physics_) return;
    c.physics_ = this;
    colliders_.push_back(&c);
}

void Physics2D::remove(BoxCollider2D& c) {
    if (c.physics_ != this) return;
    c.physics_ = nullptr;
    eraseOne(colliders_, &c);
}

void Physics2D::add(Rigidbody2D& b) {
    if (b.physics_) return;
    b.physics_ = this;
    bodies_.push_back(&b);
}

void Physics2D::remove(Rigidbody2D& b) {
    if (b.physics_ != this) return;
    b.physics_ = nullptr;
    eraseOne(bodies_, &b);
}

// ---- casts

RaycastHit2D Physics2D::raycast(Vec2 origin, Vec2 direction) const {
    float length = direction.length();
    bool pointCast = length == 0;
    // A zero direction cannot be normalised; unit stays zero, so the hit point below comes out as
    // the origin itself.
    Vec2 unit = pointCast ? Vec2{} : direction * (1 / length);
    RaycastHit2D best;
    float bestDepth = 0;
    for (BoxCollider2D* c : colliders_) {
        if (!c->isActiveAndEnabled()) continue;
        const BoxCollider2D::WorldBox box = c->worldBox();
        float distance = 0;
        bool hit = pointCast ? box.contains(origin) : box.intersectRay(origin, unit, distance);
        if (!hit) continue;
        const float depth = box.depth;
        if (best.collider && !before(distance, *c, depth, best.distance, *best.collider, bestDepth)) continue;
        best = {c, origin + unit * distance, distance};
        bestDepth = depth;
    }
    return best;
}

GameObject* Physics2D::raycastPoint(Vec2 world) const { return raycast(world).gameObject(); }

// ---- stepping

void Physics2D::run(Phase, Engine& engine) {
    // Steps are counted against the game clock (a double), so frame lengths that are not
    // multiples of the step never drift.
    const double now = engine.clock().time;
    // The epsilon lets a step run when rounding leaves now a hair short of its due time. With
    // frames of 1/60 s from time 0, frame 1 runs no step, and the steps due at 0.02, 0.04 and 0.06
    // run in frames 2, 3 and 4.
    while (startTime_ + static_cast<double>(steps_ + 1) * static_cast<double>(kFixedStep) <= now + kTimeEpsilon) {
        step(kFixedStep);
        ++steps_;
    }
}

void Physics2D::step(float dt) {
    for (Rigidbody2D* b : bodies_) {
        if (!b->simulated || !b->isActiveAndEnabled()) continue;
        // The new velocity, not the old one, moves the body: from rest with default gravity and
        // scale 1, a step of 0.02 s gives -0.1962 units per second and a move of -0.003924.
        b->velocity = b->velocity + gravity * (b->gravityScale * dt);
        GameObject& o = b->gameObject();
        Vec3 p = o.position();
        o.setPosition({p.x + b->velocity.x * dt, p.y + b->velocity.y * dt, p.z});
    }
}

}  // namespace engine
