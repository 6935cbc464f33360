/*
 * Keeps the scene tree and its transforms. Each object stores values relative to its parent, and
 * world values are worked out by walking up the parents at every call. Changes of parent or active
 * flag end by having the world refresh activation.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/world.h"

namespace engine {

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_->refreshActivation(*this);
}

std::string GameObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

void GameObject::setParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // The walk starts at the new parent itself, so making an object its own parent is caught too.
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) fail("setParent: an object cannot become its own descendant");
    // World values are read before relinking; afterwards they would be computed through the new
    // parent.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        // The setters convert through parent_, so they must follow its reassignment.
        setPosition(worldPos);
        setRotation(worldRot);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        // World scale 2 under a parent of scale 4 becomes local 0.5; under a parent of scale 0 it
        // stays 2.
        auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
        localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
    }
    world_->refreshActivation(*this);
}

GameObject* GameObject::findChild(std::string_view pathBelow) const {
    auto slash = pathBelow.find('/');
    std::string_view head = pathBelow.substr(0, slash);
    for (GameObject* child : children_) {
        if (child->name_ != head) continue;
        if (slash == std::string_view::npos) return child;
        // Siblings may share a name, so a failed search below one moves on to the next.
        if (GameObject* hit = child->findChild(pathBelow.substr(slash + 1))) return hit;
    }
    return nullptr;
}

// World transform: T(parent) * R(parent) * S(parent) applied to the local values.
Vec3 GameObject::transformPoint(Vec3 local) const {
    // Scale, then rotate, then move: with scale 2, no rotation and position 3, local x 1 becomes 5
    // in the parent's space.
    Vec3 p = localPosition_ + localRotation_ * Vec3::scaled(local, localScale_);
    return parent_ ? parent_->transformPoint(p) : p;
}

Vec3 GameObject::inverseTransformPoint(Vec3 world) const {
    // Undoes the transforms from the root down, each in reverse order: 5 less position 3, divided
    // by scale 2, gives 1 again.
    Vec3 inParent = parent_ ? parent_->inverseTransformPoint(world) : world;
    Vec3 unrotated = localRotation_.inverse() * (inParent - localPosition_);
    // An axis scaled to 0 has no inverse, so its coordinate comes back as 0.
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
            safeDiv(unrotated.z, localScale_.z)};
}

Vec3 GameObject::position() const {
    return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

void GameObject::setPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world;
}

Quat GameObject::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void GameObject::setRotation(Quat world) {
    // Normalizing keeps rounding errors from building up over repeated changes.
    localRotation_ = (parent_ ? parent_->rotation().inverse() * world : world).normalized();
}

Vec3 GameObject::lossyScale() const {
    return parent_ ? Vec3::scaled(parent_->lossyScale(), localScale_) : localScale_;
}

Component& GameObject::attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    // Owner and id are set before the world is told, since Awake may run inside that call and use
    // them.
    ref.owner_ = this;
    ref.id_ = world_->registerComponent(ref);
    components_.push_back(std::move(c));
    world_->onComponentAttached(ref);
    return ref;
}

}  // namespace engine
