/*
 * Keeps scenes in registration order, so an index stays valid as more are added.
 */
#include "engine/core/scenes.h"

#include "engine/core/failure.h"

namespace engine {

int SceneList::add(std::string name, Builder build) {
    // A second scene with this name could never be found by it, as indexOf returns the first.
    if (indexOf(name) >= 0) fail("scene registered twice: " + name);
    scenes_.push_back({std::move(name), std::move(build)});
    return count() - 1;
}

int SceneList::indexOf(std::string_view name) const {
    for (std::size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
