#include "engine/core/resources.h"

#include "engine/core/failure.h"
#include "engine/core/world.h"

namespace engine {

void Resources::add(std::string name, ResourceBuilder builder) {
    if (!builder) fail("resources: no builder given for '" + name + "'");
    builders_[std::move(name)] = std::move(builder);
}

bool Resources::has(std::string_view name) const { return builders_.count(std::string(name)) > 0; }

GameObject& Resources::instantiate(std::string_view name, World& world, Vec3 position, Quat rotation) {
    auto it = builders_.find(std::string(name));
    if (it == builders_.end()) fail("resources: no resource named '" + std::string(name) + "'");
    // The batch holds back Awake and OnEnable until the copy stands where it belongs.
    world.beginBatch();
    GameObject& root = it->second(world);
    root.setName(std::string(name) + "(Clone)");
    root.setPosition(position);
    root.setRotation(rotation);
    const ObjectHandle handle = root.handle();
    world.endBatch();
    GameObject* live = handle.get();
    if (!live) fail("resources: the copy of '" + std::string(name) + "' was removed during its own Awake");
    world.announceClone(*live);  // a copy like any clone: observers (the event log) hear of it
    return *live;
}

Resources& resources() {
    // Built on the first call, so it is ready even during static initialisation.
    static Resources store;
    return store;
}

}  // namespace engine
