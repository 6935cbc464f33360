// Handles: references to scene objects and components that read as empty once the
// target is gone. A handle is {world, slot index, generation}; a slot's generation
// changes when its occupant is removed, so stale handles never reach a new occupant.
#pragma once

#include <cstdint>
#include <type_traits>

namespace engine {

class World;
class GameObject;
class Component;

struct SlotId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 is never used by a live slot: the null id

    explicit operator bool() const { return generation != 0; }
    friend bool operator==(SlotId a, SlotId b) { return a.index == b.index && a.generation == b.generation; }
    std::uint64_t key() const { return (std::uint64_t{index} << 32) | generation; }
};

// Resolves through the world on every use; never cache what get() returns across frames.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(World* world, SlotId id) : world_(world), id_(id) {}

    T* get() const;  // nullptr once the target is destroyed
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = Handle(); }

    SlotId id() const { return id_; }
    World* world() const { return world_; }
    friend bool operator==(const Handle& a, const Handle& b) { return a.world_ == b.world_ && a.id_ == b.id_; }

private:
    World* world_ = nullptr;
    SlotId id_;
};

using ObjectHandle = Handle<GameObject>;

}  // namespace engine
