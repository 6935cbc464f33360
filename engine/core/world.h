// The world: every live scene object and component, their lifecycle, cloning and
// deferred destruction. Sections: creation and lookup · clone · destroy · frame passes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace engine {

class Engine;

// Told about lifecycle events (the scheduler, event logs). Called synchronously.
class WorldObserver {
public:
    virtual ~WorldObserver() = default;
    virtual void componentDeactivated(Component&) {}  // its object left the active hierarchy or is being destroyed
    virtual void componentRemoving(Component&) {}     // about to be deleted
    virtual void objectCloned(GameObject&) {}         // the root of a fresh clone, after its Awake
    virtual void objectRemoving(GameObject&) {}       // about to be deleted
};

// Maps a template's own objects and components onto those of its copy.
class CloneMap {
public:
    template <class T> Handle<T> map(Handle<T> h) const;  // unchanged if it points outside the template
    void add(SlotId from, SlotId to, bool isObject) { (isObject ? objects_ : components_)[from.key()] = to; }

private:
    std::unordered_map<std::uint64_t, SlotId> objects_, components_;
};

class World {
public:
    explicit World(Engine* engine = nullptr) : engine_(engine) {}
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- creation and lookup
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    GameObject* find(std::string_view nameOrPath) const;  // active objects; "a/b" is a path from a root
    GameObject* findWithTag(std::string_view tag) const;  // first active object with the tag
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    GameObject* mainCamera() const { return findWithTag("MainCamera"); }
    template <class T> T* findObjectOfType() const;        // on active objects, creation order
    std::vector<GameObject*> roots() const;                 // creation order
    std::vector<GameObject*> objects() const;               // all live objects, creation order
    std::size_t objectCount() const { return objectOrder_.size(); }
    std::size_t slotCapacity() const { return objectSlots_.size() + componentSlots_.size(); }  // grows only with the peak

    GameObject* objectAt(SlotId id) const;
    Component* componentAt(SlotId id) const;

    // --- clone: copies the object, its children and all components; Awake and
    // OnEnable of the copy run inside this call. The root is named "<name>(Clone)".
    GameObject& clone(const GameObject& original, GameObject* parent = nullptr);
    GameObject& clone(const GameObject& original, Vec3 position, Quat rotation, GameObject* parent = nullptr);

    // --- destroy: deferred to the end of the frame (or after `delay` seconds of game time)
    void destroy(GameObject& object, float delay = 0);
    void destroy(Component& component);  // one component, at the end of the frame
    void destroyAll();  // everything, now (between frames only: scene replacement and shutdown)

    // --- batches: while building a scene, Awake/OnEnable wait until the batch ends
    void beginBatch() { ++batchDepth_; }
    void endBatch();

    // --- frame passes (called by Engine in frame order)
    void runStarts();
    void runUpdates();
    // A component has been woken or enabled since the last runStarts and may not have
    // started yet: the next frame runs its Start, so that frame is not idle.
    bool startsPending() const { return startsPending_; }
    template <class F> void forEachActiveComponent(F&& f) const;  // creation order, snapshot
    void removeDestroyed(double now);

    void addObserver(WorldObserver* o) { observers_.push_back(o); }
    // Tells the observers that `root` was made at run time (a clone, a resource's copy).
    void announceClone(GameObject& root);
    void removeObserver(WorldObserver* o);
    Engine* engine() const { return engine_; }

private:
    friend class GameObject;
    friend class Component;
    struct ObjectSlot { std::unique_ptr<GameObject> object; std::uint32_t generation = 1; };
    struct ComponentSlot { Component* component = nullptr; std::uint32_t generation = 1; };
    struct DelayedDestroy { ObjectHandle target; double due; };

    SlotId allocateObject(std::unique_ptr<GameObject> o);
    SlotId registerComponent(Component& c);
    void onComponentAttached(Component& c);
    void refreshActivation(GameObject& o);
    void activate(Component& c);
    void deactivate(Component& c);
    void setComponentEnabled(Component& c, bool enabled);
    void markDestroyed(GameObject& o);
    void removeNow(GameObject& o);
    void removeComponentNow(Component& c);
    GameObject& copyTree(const GameObject& from, GameObject* parent, CloneMap& map);
    double now() const;
    void removeAll();

    Engine* engine_;
    std::vector<ObjectSlot> objectSlots_{1};        // slot 0 stays empty
    std::vector<std::uint32_t> freeObjectSlots_;
    std::vector<ComponentSlot> componentSlots_{1};
    std::vector<std::uint32_t> freeComponentSlots_;
    std::vector<SlotId> objectOrder_;               // creation order, swept after removals
    std::vector<SlotId> componentOrder_;
    std::vector<Component*> batchPending_;
    int batchDepth_ = 0;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Handle<Component>> componentDestroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<WorldObserver*> observers_;
    bool removing_ = false;  // inside removeDestroyed: OnDestroy hooks run
    bool startsPending_ = false;
};

// ---- templates

template <class T>
T* Handle<T>::get() const {
    if (!world_) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
        return world_->objectAt(id_);
    } else {
        return static_cast<T*>(world_->componentAt(id_));
    }
}

template <class T>
Handle<T> CloneMap::map(Handle<T> h) const {
    const auto& table = std::is_same_v<T, GameObject> ? objects_ : components_;
    auto it = table.find(h.id().key());
    return it == table.end() ? h : Handle<T>(h.world(), it->second);
}

template <class T>
Handle<T> Component::handleAs() const {
    if (!dynamic_cast<const T*>(this)) fail("handleAs: component is not of the requested type");
    return Handle<T>(owner_ ? &owner_->world() : nullptr, id_);
}

template <class F>
void World::forEachActiveComponent(F&& f) const {
    const std::size_t count = componentOrder_.size();  // components made during the pass wait
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = componentAt(componentOrder_[i]);
        if (c && c->enabled_ && !c->destroyRequested_ && c->owner_->activeInHierarchy_ && !c->owner_->destroyRequested_)
            f(*c);
    }
}

template <class T>
T* World::findObjectOfType() const {
    for (SlotId id : objectOrder_) {
        GameObject* o = objectAt(id);
        if (o && o->activeInHierarchy()) {
            if (T* t = o->GetComponent<T>()) return t;
        }
    }
    return nullptr;
}

}  // namespace engine
