/*
 * Turns pointer events into calls of bound operations: a button answers clicks alone, a trigger
 * keeps one entry per event, made on first request.
 */
#include "engine/ui/pointer_events.h"

namespace engine {

void Button::onPointer(PointerEvent event) {
    if (event == PointerEvent::Click && interactable) onClick.invoke();
}

UIAction& EventTrigger::on(PointerEvent event) {
    for (Entry& e : entries_)
        if (e.event == event) return e.action;
    // Growing the vector can move its entries, so a reference returned earlier must not be used
    // after this.
    entries_.push_back({event, {}});
    return entries_.back().action;
}

void EventTrigger::onPointer(PointerEvent event) {
    for (const Entry& e : entries_)
        if (e.event == event) e.action.invoke();
}

void EventTrigger::remapReferences(const CloneMap& map) {
    for (Entry& e : entries_) e.action.remap(map);
}

}  // namespace engine
