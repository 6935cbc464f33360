// Pointer events on user-interface elements. The UI pass finds the top-most graphic
// under the pointer and hands the event to the nearest object at or above it that has
// a PointerHandler. Order for one tap: Enter, Down, Up, Click (touch: then Exit);
// a mouse enters and exits by hovering. Click needs Up over the object that took Down.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/ui/ui_action.h"

namespace engine {

enum class PointerEvent { Enter, Exit, Down, Up, Click };

class PointerHandler : public Component {
public:
    virtual void onPointer(PointerEvent event) = 0;
};

class Button : public PointerHandler {
public:
    bool interactable = true;  // false: still hit (so it shields what is under it), never clicks
    UIAction onClick;

    void onPointer(PointerEvent event) override;
    void remapReferences(const CloneMap& map) override { onClick.remap(map); }
};

// Operations for any of the pointer events (a letter button's enter, exit, down...).
class EventTrigger : public PointerHandler {
public:
    UIAction& on(PointerEvent event);  // the operations for that event, to add to

    void onPointer(PointerEvent event) override;
    void remapReferences(const CloneMap& map) override;

private:
    struct Entry {
        PointerEvent event;
        UIAction action;
    };
    std::vector<Entry> entries_;
};

}  // namespace engine
