// Named templates made on request: content registers how to build "sparkles", and the
// game asks for a copy by name wherever it needs one. An unknown name is a programming
// error (a typo in a name must not pass silently).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/math.h"

namespace engine {

class GameObject;
class World;

using ResourceBuilder = std::function<GameObject&(World&)>;  // builds one copy, returns its root

class Resources {
public:
    void add(std::string name, ResourceBuilder builder);  // a later builder replaces an earlier one
    bool has(std::string_view name) const;

    // A new copy named "<name>(Clone)" at the position and rotation; its Awake and
    // OnEnable run inside this call, after it is placed, as for a clone.
    GameObject& instantiate(std::string_view name, World& world, Vec3 position, Quat rotation);

private:
    std::unordered_map<std::string, ResourceBuilder> builders_;
};

Resources& resources();  // the process's resources: registered at start-up, kept for good

}  // namespace engine
