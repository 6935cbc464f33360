/*
 * Owns the game objects and takes their components through Awake, OnEnable, Start, Update,
 * OnDisable and OnDestroy. Objects and components are reached through slots that carry a
 * generation, while separate order lists keep their ids in order of creation; searches and frame
 * passes look each id up again and skip what is gone. New components wake at once, or at the end
 * of the outermost batch. Destroying only deactivates, marks and queues; removeDestroyed later
 * runs OnDestroy and frees the memory. runUpdates calls only components that runStarts has already
 * started.
 */
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {

// Removal runs here, while the slots, queues and observer list still exist, because OnDestroy
// hooks and observers may call back into the world.
World::~World() { removeAll(); }

// Without an engine the time is 0, so a delayed destroy is then due at its bare delay.
double World::now() const { return engine_ ? engine_->clock().time : 0.0; }

// ---- creation and lookup

SlotId World::allocateObject(std::unique_ptr<GameObject> o) {
    std::uint32_t index;
    if (!freeObjectSlots_.empty()) {
        // A freed slot is reused with the generation its last removal left behind. The id still
        // goes to the end of objectOrder_, so an object in reused slot 7 comes after older objects
        // in higher slots.
        index = freeObjectSlots_.back();
        freeObjectSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(objectSlots_.size());
        objectSlots_.emplace_back();
    }
    SlotId id{index, objectSlots_[index].generation};
    o->id_ = id;
    objectSlots_[index].object = std::move(o);
    objectOrder_.push_back(id);
    return id;
}

SlotId World::registerComponent(Component& c) {
    std::uint32_t index;
    if (!freeComponentSlots_.empty()) {
        index = freeComponentSlots_.back();
        freeComponentSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(componentSlots_.size());
        componentSlots_.emplace_back();
    }
    componentSlots_[index].component = &c;
    SlotId id{index, componentSlots_[index].generation};
    componentOrder_.push_back(id);
    return id;
}

GameObject& World::createObject(std::string name, GameObject* parent) {
    SlotId id = allocateObject(std::unique_ptr<GameObject>(new GameObject(this, std::move(name))));
    GameObject& o = *objectSlots_[id.index].object;
    if (parent) o.setParent(parent, false);
    return o;
}

// Index 0 is refused, so it can stand for "no object". A stale id fails on the generation: once
// slot 7 has gone from generation 3 to 4, the id {7, 3} gives null even if the slot is occupied
// again.
GameObject* World::objectAt(SlotId id) const {
    if (id.index == 0 || id.index >= objectSlots_.size()) return nullptr;
    const ObjectSlot& s = objectSlots_[id.index];
    return s.generation == id.generation ? s.object.get() : nullptr;
}

Component* World::componentAt(SlotId id) const {
    if (id.index == 0 || id.index >= componentSlots_.size()) return nullptr;
    const ComponentSlot& s = componentSlots_[id.index];
    return s.generation == id.generation ? s.component : nullptr;
}

// A plain name matches an active object at any depth, the earliest created first. A path such as
// "Menu/Panel/Title" needs a root named "Menu", which is then asked for "Panel/Title"; if that
// fails, the search goes on to other roots of the same name.
GameObject* World::find(std::string_view nameOrPath) const {
    auto slash = nameOrPath.find('/');
    for (SlotId id : objectOrder_) {
        GameObject* o = objectAt(id);
        if (!o || !o->activeInHierarchy()) continue;
        if (slash == std::string_view::npos) {
            if (o->name() == nameOrPath) return o;
        } else if (!o->parent() && o->name() == nameOrPath.substr(0, slash)) {
            GameObject* hit = o->findChild(nameOrPath.substr(slash + 1));
            if (hit && hit->activeInHierarchy()) return hit;
        }
    }
    return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
    for (SlotId id : objectOrder_) {
        GameObject* o = objectAt(id);
        if (o && o->activeInHierarchy() && o->tag() == tag) return o;
    }
    return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (SlotId id : objectOrder_) {
        GameObject* o = objectAt(id);
        if (o && o->activeInHierarchy() && o->tag() == tag) out.push_back(o);
    }
    return out;
}

std::vector<GameObject*> World::roots() const {
    std::vector<GameObject*> out;
    for (SlotId id : objectOrder_)
        if (GameObject* o = objectAt(id); o && !o->parent()) out.push_back(o);
    return out;
}

std::vector<GameObject*> World::objects() const {
    std::vector<GameObject*> out;
    for (SlotId id : objectOrder_)
        if (GameObject* o = objectAt(id)) out.push_back(o);
    return out;
}

void World::removeObserver(WorldObserver* o) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), o), observers_.end());
}

// ---- lifecycle

void World::onComponentAttached(Component& c) {
    if (batchDepth_ > 0) {
        batchPending_.push_back(&c);
    } else if (c.owner_->activeInHierarchy_) {
        activate(c);
    }
}

void World::endBatch() {
    if (batchDepth_ == 0) fail("endBatch without beginBatch");
    // Only the outermost endBatch wakes anything, so a clone made inside a larger batch stays
    // asleep until that one ends.
    if (--batchDepth_ > 0) return;
    // Pending components are re-checked by id: an Awake may destroy what follows.
    std::vector<SlotId> pending;
    pending.reserve(batchPending_.size());
    for (Component* c : batchPending_) pending.push_back(c->id_);
    // The list is emptied before any hook runs, so a batch opened by an Awake collects its own
    // components and does not wake these a second time.
    batchPending_.clear();
    for (SlotId id : pending) {
        Component* c = componentAt(id);
        if (c && c->owner_->activeInHierarchy_ && !c->owner_->destroyRequested_) activate(*c);
    }
}

void World::activate(Component& c) {
    if (!c.started_) startsPending_ = true;
    if (!c.awoken_) {
        // Set before the call, so that an Awake which leads back here does not run twice.
        c.awoken_ = true;
        c.Awake();
    }
    // Checked after Awake, which may have disabled the component or deactivated its owner. A
    // disabled component still gets its Awake, but no OnEnable.
    if (c.enabled_ && c.owner_->activeInHierarchy_) c.OnEnable();
}

void World::deactivate(Component& c) {
    // Connections go first, so a signal emitted from OnDisable or by an observer no longer reaches
    // this component.
    c.severConnections();
    if (c.enabled_ && c.awoken_) c.OnDisable();
    for (WorldObserver* o : observers_) o->componentDeactivated(c);
}

void World::setComponentEnabled(Component& c, bool enabled) {
    if (c.enabled_ == enabled) return;
    c.enabled_ = enabled;
    if (!enabled) c.severConnections();
    // The flag alone is enough in these cases: a component that has yet to wake, or whose owner is
    // inactive, gets its OnEnable from activate later, which reads enabled_.
    if (batchDepth_ > 0 || !c.awoken_ || !c.owner_->activeInHierarchy_ || c.owner_->destroyRequested_) return;
    if (enabled && !c.started_) startsPending_ = true;
    if (enabled) c.OnEnable(); else c.OnDisable();
}

void World::refreshActivation(GameObject& o) {
    bool parentActive = o.parent_ ? o.parent_->activeInHierarchy_ : true;
    bool now = parentActive && o.activeSelf_;
    // A child's state depends on its own flag and its parent's state, so if this object does not
    // change, nothing below it does. Switching on a child under an inactive parent ends here.
    if (now == o.activeInHierarchy_) return;
    o.activeInHierarchy_ = now;
    // All components are cut off before the first OnDisable, so one component's hook cannot signal
    // a sibling that is about to be disabled. This also happens during a batch, when the hooks
    // below are skipped.
    if (!now)
        for (auto& c : o.components_) c->severConnections();
    if (batchDepth_ == 0 && !o.destroyRequested_) {
        // Index loop: a hook may add components to this object.
        for (std::size_t i = 0; i < o.components_.size(); ++i) {
            Component& c = *o.components_[i];
            if (now) activate(c); else deactivate(c);
            if (o.activeInHierarchy_ != now) return;  // a hook flipped it back; that call did the rest
        }
    }
    // Copied because a hook further down may reparent objects and change children_ during the
    // walk.
    std::vector<GameObject*> children = o.children_;
    for (GameObject* child : children) refreshActivation(*child);
}

// ---- clone

GameObject& World::copyTree(const GameObject& from, GameObject* parent, CloneMap& map) {
    // Call this inside a batch: otherwise attach could wake a component before its siblings, its
    // children and its remapped references are in place.
    GameObject& to = createObject(from.name_);
    map.add(from.id_, to.id_, true);
    to.tag_ = from.tag_;
    to.activeSelf_ = from.activeSelf_;
    to.localPosition_ = from.localPosition_;
    to.localRotation_ = from.localRotation_;
    to.localScale_ = from.localScale_;
    if (parent) {
        // Linked by hand rather than through setParent: the local transform has already been
        // copied, and the active state is worked out just below.
        to.parent_ = parent;
        parent->children_.push_back(&to);
    }
    to.activeInHierarchy_ = to.activeSelf_ && (!parent || parent->activeInHierarchy_);
    for (const auto& c : from.components_) {
        std::unique_ptr<Component> copy = c->cloner_(*c);
        // The copy needs the cloner as well, or it could not itself be cloned.
        copy->cloner_ = c->cloner_;
        Component& attached = to.attach(std::move(copy));
        map.add(c->id_, attached.id_, false);
    }
    for (const GameObject* child : from.children_) copyTree(*child, &to, map);
    return to;
}

GameObject& World::clone(const GameObject& original, GameObject* parent) {
    return clone(original, original.position(), original.rotation(), parent);
}

GameObject& World::clone(const GameObject& original, Vec3 position, Quat rotation, GameObject* parent) {
    beginBatch();
    CloneMap map;
    // Copied without a parent first. If `parent` lies inside the original, linking the root
    // earlier would add it to a child list that copyTree is still walking.
    GameObject& root = copyTree(original, nullptr, map);
    root.name_ += "(Clone)";
    // The parent comes before the position and rotation, so these are applied to the root where it
    // finally hangs.
    if (parent) root.setParent(parent, false);
    root.setPosition(position);
    root.setRotation(rotation);
    // Walk the copy's components (never the template's) to re-point self-references.
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (const auto& c : o->components_) c->remapReferences(map);
        for (GameObject* child : o->children_) stack.push_back(child);
    }
    // endBatch runs hooks that may remove the copy, so the root is looked up again through its
    // handle instead of trusting the reference.
    ObjectHandle handle = root.handle();
    endBatch();
    GameObject* live = handle.get();
    if (!live) fail("clone: the copy was removed during its own Awake");
    announceClone(*live);
    return *live;
}

void World::announceClone(GameObject& root) {
    for (WorldObserver* o : observers_) o->objectCloned(root);
}

// ---- destroy

void World::destroy(GameObject& object, float delay) {
    if (delay > 0) {
        // Held by handle, so a target that is gone before its time is simply skipped. A delay of
        // zero or less takes the immediate path below.
        delayedDestroys_.push_back({object.handle(), now() + static_cast<double>(delay)});
        return;
    }
    if (object.destroyRequested_) return;
    // OnDisable runs within this call, but the object's memory stays valid until removeDestroyed,
    // so code still running on it can finish.
    markDestroyed(object);
    destroyQueue_.push_back(&object);
}

void World::destroy(Component& c) {
    if (c.destroyRequested_) return;
    c.severConnections();
    // Must come before the flag is set. If the owner is inactive or already marked, its components
    // have been through deactivate or never woke, so OnDisable is not repeated.
    if (c.owner_->activeInHierarchy_ && !c.owner_->destroyRequested_) deactivate(c);
    c.destroyRequested_ = true;
    componentDestroyQueue_.push_back(Handle<Component>(this, c.id_));
}

void World::removeComponentNow(Component& c) {
    if (c.awoken_) c.OnDestroy();
    for (WorldObserver* obs : observers_) obs->componentRemoving(c);
    ComponentSlot& slot = componentSlots_[c.id_.index];
    slot.component = nullptr;
    // Raising the generation makes every id handed out for this component stale; a counter that
    // wraps to 0 moves on to 1.
    if (++slot.generation == 0) slot.generation = 1;
    freeComponentSlots_.push_back(c.id_.index);
    auto& list = c.owner_->components_;
    // This frees the component, so `c` must not be used afterwards.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; }), list.end());
}

void World::markDestroyed(GameObject& o) {
    bool wasActive = o.activeInHierarchy_;
    for (auto& c : o.components_) c->severConnections();
    if (wasActive)
        for (std::size_t i = 0; i < o.components_.size(); ++i) deactivate(*o.components_[i]);
    // Set only after the hooks have run, and before the children, which are marked in turn but not
    // queued: removeNow takes them along with their parent.
    o.destroyRequested_ = true;
    for (GameObject* child : o.children_)
        if (!child->destroyRequested_) markDestroyed(*child);
}

void World::removeNow(GameObject& o) {
    // A copy, because each child erases itself from o.children_ while it is being removed.
    std::vector<GameObject*> children = o.children_;
    for (GameObject* child : children) removeNow(*child);
    for (auto& c : o.components_) {
        if (c->awoken_) c->OnDestroy();
        for (WorldObserver* obs : observers_) obs->componentRemoving(*c);
        ComponentSlot& slot = componentSlots_[c->id_.index];
        slot.component = nullptr;
        if (++slot.generation == 0) slot.generation = 1;
        freeComponentSlots_.push_back(c->id_.index);
    }
    for (WorldObserver* obs : observers_) obs->objectRemoving(o);
    if (o.parent_) {
        auto& siblings = o.parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &o), siblings.end());
    }
    ObjectSlot& slot = objectSlots_[o.id_.index];
    // Raised before the object is deleted, so a lookup of the old id from a destructor already
    // gives null.
    if (++slot.generation == 0) slot.generation = 1;
    freeObjectSlots_.push_back(o.id_.index);
    slot.object.reset();  // deletes o and its components
}

void World::removeDestroyed(double time) {
    if (removing_) fail("World: removal started again from inside a removal (from an OnDestroy)");
    removing_ = true;
    struct Done { bool& flag; ~Done() { flag = false; } } done{removing_};
    for (std::size_t i = 0; i < delayedDestroys_.size();) {
        // The small margin absorbs rounding: at time 2.0, a destroy due at 2.0000005 is carried
        // out now.
        if (delayedDestroys_[i].due <= time + 1e-6) {
            // An OnDisable run from here may add further delayed destroys. They go to the end of
            // the list, so index i still names the entry to erase.
            if (GameObject* o = delayedDestroys_[i].target.get()) destroy(*o);
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    // OnDestroy may destroy more: keep going until both queues are empty.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Handle<Component>> components;
        // Swapped out first, so that components destroyed by an OnDestroy land in a fresh queue
        // for the next round.
        components.swap(componentDestroyQueue_);
        for (Handle<Component> h : components)
            if (Component* c = h.get()) removeComponentNow(*c);
        std::vector<ObjectHandle> batch;
        for (GameObject* o : destroyQueue_) batch.push_back(o->handle());
        destroyQueue_.clear();
        for (ObjectHandle h : batch)
            if (GameObject* o = h.get()) removeNow(*o);  // a child may be gone with its parent
    }
    auto dead = [this](SlotId id) { return objectAt(id) == nullptr; };
    // Dead ids are swept only now, after all hooks; until then the loops over the order lists skip
    // them because their lookup gives null.
    objectOrder_.erase(std::remove_if(objectOrder_.begin(), objectOrder_.end(), dead), objectOrder_.end());
    auto deadComponent = [this](SlotId id) { return componentAt(id) == nullptr; };
    componentOrder_.erase(std::remove_if(componentOrder_.begin(), componentOrder_.end(), deadComponent),
                          componentOrder_.end());
}

void World::destroyAll() {
    if (engine_ && engine_->midFrame())
        fail("World::destroyAll: not allowed during a frame (it would free the objects of running code); "
             "destroy them, which takes effect at the end of the frame");
    removeAll();
}

void World::removeAll() {
    if (removing_) fail("World::destroyAll: called while objects are being removed (from an OnDestroy)");
    // Destroying a root marks its whole subtree. The flag is checked because an earlier root's
    // OnDisable may already have destroyed a later one.
    for (GameObject* o : roots())
        if (!o->destroyRequested_) destroy(*o);
    delayedDestroys_.clear();
    removeDestroyed(now());
}

// ---- frame passes

void World::runStarts() {
    startsPending_ = false;  // what wakes from here on starts in the next frame
    // Fixed before the loop, so components registered by a Start are left for a later pass. Each
    // id is looked up again at its turn, since an earlier Start may have disabled or destroyed the
    // component.
    const std::size_t count = componentOrder_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = componentAt(componentOrder_[i]);
        if (!c || c->started_ || !c->awoken_ || !c->enabled_ || c->destroyRequested_) continue;
        if (!c->owner_->activeInHierarchy_ || c->owner_->destroyRequested_) continue;
        // Set before the call, so a Start that leads back into this pass is not repeated.
        c->started_ = true;
        c->Start();
    }
}

void World::runUpdates() {
    const std::size_t count = componentOrder_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = componentAt(componentOrder_[i]);
        // A component that has not been through runStarts is passed over, so its first Update
        // always follows its Start.
        if (!c || !c->started_ || !c->enabled_ || c->destroyRequested_) continue;
        if (!c->owner_->activeInHierarchy_ || c->owner_->destroyRequested_) continue;
        c->Update();
    }
}

}  // namespace engine
