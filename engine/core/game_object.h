// Scene objects: name, tag, activation, a transform (local position, rotation as a
// quaternion, local scale; world values through the parents) and components.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

// Keeps one node of the scene tree: it owns its components and holds plain pointers to its world,
// parent and children. Construction is private and open to World, which can also fill in the id
// that handle() pairs with the world pointer. AddComponent builds a component, gives it a cloner
// for its concrete type and passes it to attach. The lookups scan components_ in order, and the
// child searches walk children_ depth first, skipping inactive branches unless told otherwise.
class GameObject {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // --- identity and activation
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool destroyRequested() const { return destroyRequested_; }
    ObjectHandle handle() const { return {world_, id_}; }
    World& world() const { return *world_; }
    std::string path() const;  // names from the root, joined by "/"

    // --- hierarchy
    GameObject* parent() const { return parent_; }
    void setParent(GameObject* parent, bool worldPositionStays = true);
    // Returns the live list, not a snapshot; copy it before a loop that may move children in or
    // out, or its iterators can dangle.
    const std::vector<GameObject*>& children() const { return children_; }
    GameObject* findChild(std::string_view pathBelow) const;  // "a/b" below this object

    // --- transform (local values are stored; world values are computed)
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    Quat localRotation() const { return localRotation_; }
    // Quat::inverse just negates the vector part, which undoes a rotation only at unit length, so
    // the stored value is normalised; an all-zero quaternion becomes identity.
    void setLocalRotation(Quat q) { localRotation_ = q.normalized(); }
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    // The angles are not stored, so reading may give another triple for the same turn: Z -90 reads
    // as 270, and (120, 0, 0) as about (60, 180, 180).
    void setLocalEulerAngles(Vec3 degrees) { localRotation_ = Quat::euler(degrees); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }

    Vec3 position() const;                 // world
    void setPosition(Vec3 world);
    Quat rotation() const;                 // world
    void setRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }
    Vec3 lossyScale() const;               // world scale, ignoring skew
    Vec3 transformPoint(Vec3 local) const;         // local -> world
    Vec3 inverseTransformPoint(Vec3 world) const;  // world -> local

    // --- components
    template <class T, class... Args> T& AddComponent(Args&&... args);
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;  // self first
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    GameObject(World* world, std::string name) : world_(world), name_(std::move(name)) {}
    Component& attach(std::unique_ptr<Component> c);
    template <class T> void collectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    World* world_;
    // Starts as the null id (generation 0), so handle() is of use only after this is assigned.
    SlotId id_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_{1, 1, 1};
    std::vector<std::unique_ptr<Component>> components_;
};

// ---- templates

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    static_assert(std::is_copy_constructible_v<T>, "components must be copyable so templates can be cloned");
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    // The concrete type is known here, so the copy function is fixed now and later code can clone
    // through a plain Component. The static_cast holds only if the source is the type this cloner
    // was made for.
    c->cloner_ = [](const Component& from) -> std::unique_ptr<Component> {
        return std::make_unique<T>(static_cast<const T&>(from));
    };
    // Relies on attach returning the component it was given. The reference survives growth of
    // components_, since the vector moves the unique_ptrs and not the objects.
    return static_cast<T&>(attach(std::move(c)));
}

// Components whose destruction is requested are no longer found.
template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested()) out.push_back(t);
    return out;
}

template <class T>
void GameObject::collectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    // Returning here drops the whole subtree, so descendants of an inactive object are not
    // visited.
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested()) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (GameObject* child : children_) {
        child->collectInChildren(out, includeInactive, firstOnly);
        // The recursion returns nothing, so a filled list is the sign of a hit; this needs out to
        // be empty at the start. With children A and B, a match in A's child comes before one in B
        // itself.
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    collectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    collectInChildren(out, includeInactive, false);
    return out;
}

// Defined here because the body needs the full GameObject. The search includes the calling
// component itself if it is a T.
template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace engine
