/*
 * Hooks rendering into the engine, with the interface's painter as an overlay, and unhooks it on
 * destruction.
 */
#include "engine/systems/frame_systems.h"

namespace engine {

FrameSystems::FrameSystems(Engine& engine)
    : engine_(engine), ui_(engine), tweens_(engine), physics_(engine), pointer_(engine, physics_) {
    render_.install(engine);
    render_.addOverlay(UISystem::painter());
}

FrameSystems::~FrameSystems() { render_.uninstall(engine_); }

}  // namespace engine
