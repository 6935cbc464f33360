// What a button or a pointer event calls: a list of operations, each a member of a
// scene object or component reached through its handle when it fires (never through a
// pointer kept from the binding), with no argument or one argument fixed at binding.
#pragma once

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/world.h"

namespace engine {

//   button.onClick.add(menu.handleAs<MenuController>(), &MenuController::LoadScene, std::string("menu"));
//   button.onClick.add(panel.handle(), &GameObject::SetActive, false);
class UIAction {
public:
    template <class T> void add(Handle<T> target, void (T::*method)());
    template <class T, class A> void add(Handle<T> target, void (T::*method)(A), std::decay_t<A> argument);
    void add(std::function<void()> call);  // for calls that hold no scene reference

    void invoke() const;  // in binding order; a target that is gone is skipped with a warning
    void clear() { listeners_.clear(); }
    std::size_t size() const { return listeners_.size(); }
    void remap(const CloneMap& map);  // a clone's copy: operations bound to the template's own parts now reach the copy's

private:
    struct Listener {
        World* world = nullptr;   // null for a free call
        SlotId id;
        bool isObject = false;
        std::function<bool(World&, SlotId)> call;  // false when the target is gone
        std::function<void()> free;
    };
    template <class T, class F> void bind(Handle<T> target, F&& call);

    std::vector<Listener> listeners_;
};

// ---- templates

template <class T, class F>
void UIAction::bind(Handle<T> target, F&& call) {
    Listener l;
    l.world = target.world();
    l.id = target.id();
    l.isObject = std::is_same_v<T, GameObject>;
    l.call = [call = std::forward<F>(call)](World& w, SlotId id) {
        T* t = Handle<T>(&w, id).get();
        if (!t) return false;
        call(*t);
        return true;
    };
    listeners_.push_back(std::move(l));
}

template <class T>
void UIAction::add(Handle<T> target, void (T::*method)()) {
    bind(target, [method](T& t) { (t.*method)(); });
}

template <class T, class A>
void UIAction::add(Handle<T> target, void (T::*method)(A), std::decay_t<A> argument) {
    bind(target, [method, argument](T& t) { (t.*method)(argument); });
}

}  // namespace engine
