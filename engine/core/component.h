// Components: everything attached to a scene object. The world calls their lifecycle
// hooks in the frame order (Engine::frame).
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/method_table.h"

namespace engine {

class CloneMap;
namespace detail { struct SignalLink; }

class Component {
public:
    Component() = default;
    virtual ~Component();
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    World& world() const;
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;                 // false once its destruction is requested
    bool destroyRequested() const { return destroyRequested_; }
    SlotId id() const { return id_; }
    template <class T> Handle<T> handleAs() const;  // a handle to this component as T

    template <class T> T* GetComponent() const;     // on the same object

    // --- lifecycle hooks
    virtual void Awake() {}        // once, when the object is first active (inside AddComponent / clone / load)
    virtual void OnEnable() {}     // each time it becomes enabled and active
    virtual void Start() {}        // once, before its first Update (the frame after it was made)
    virtual void Update() {}       // every frame while enabled and active
    virtual void OnMouseDown() {}  // the pointer pressed on the object's collider
    virtual void OnMouseUp() {}    // the pointer released (PointerDispatch says which object hears it)
    virtual void OnDisable() {}    // each time it stops being enabled and active (also when destroyed)
    virtual void OnDestroy() {}    // when the object is really removed, at the end of the frame

    // Called on each component of a fresh clone, before its Awake: map references to
    // the template's own objects and components onto the copy's (CloneMap::map).
    virtual void remapReferences(const CloneMap&) {}

    // Names this component answers to for delayed calls, messages and completions.
    virtual const MethodTable& methods() const;

    // Signal::connect with this component as owner: cut off when it stops being active.
    void holdConnection(std::weak_ptr<detail::SignalLink> link);

protected:
    // Copies the editor-visible state (the enabled flag); a copy is never attached.
    Component(const Component& other) : enabled_(other.enabled_) {}

private:
    friend class World;
    friend class GameObject;
    using Cloner = std::unique_ptr<Component> (*)(const Component&);
    void severConnections() {  // disabled, deactivated or destroyed
        if (!connections_.empty()) cutConnections();
    }
    void cutConnections();

    GameObject* owner_ = nullptr;
    SlotId id_;
    Cloner cloner_ = nullptr;  // set by AddComponent<T>: copy-constructs a T
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyRequested_ = false;
    std::vector<std::weak_ptr<detail::SignalLink>> connections_;  // never copied
};

}  // namespace engine
