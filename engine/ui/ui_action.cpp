/*
 * Keeps the bound operations and runs them: a free call directly, a scene call through its world
 * and slot id, looked up anew at each firing.
 */
#include "engine/ui/ui_action.h"

#include <string>

#include "engine/core/failure.h"

namespace engine {

void UIAction::add(std::function<void()> call) {
    Listener l;
    l.free = std::move(call);
    listeners_.push_back(std::move(l));
}

void UIAction::invoke() const {
    // A copy: an operation may rebind this very action.
    const std::vector<Listener> listeners = listeners_;
    for (const Listener& l : listeners) {
        if (l.free) {
            l.free();
        } else if (!l.world || !l.call(*l.world, l.id)) {
            logWarning("ui: an operation bound to a button or pointer event has lost its target");
        }
    }
}

void UIAction::remap(const CloneMap& map) {
    for (Listener& l : listeners_) {
        if (!l.world) continue;
        // The map is asked through a handle of the right kind, which isObject remembers because
        // the slot id alone does not tell.
        l.id = l.isObject ? map.map(ObjectHandle(l.world, l.id)).id()
                          : map.map(Handle<Component>(l.world, l.id)).id();
    }
}

}  // namespace engine
