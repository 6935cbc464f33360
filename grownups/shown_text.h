// The corner's pages change their words in place: the text of an object that may be gone.
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/graphics.h"

namespace grownups {

inline void setText(const engine::ObjectHandle& h, const std::string& text) {
    if (engine::GameObject* o = h.get())
        if (auto* t = o->GetComponent<engine::Text>()) t->text = text;
}

}  // namespace grownups
