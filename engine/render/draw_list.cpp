/*
 * Looks up an item's object path through its handle each time it is asked.
 */
#include "engine/render/draw_list.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

std::string DrawItem::sourcePath() const {
    const GameObject* o = object.get();
    return o ? o->path() : std::string();
}

}  // namespace engine
