/*
 * Installs the render system with the UI painter as its overlay, and uninstalls it before any
 * member is destroyed.
 */
#include "engine/platform/standard_systems.h"

namespace engine {

StandardSystems::StandardSystems(Engine& engine)
    : engine_(engine), ui_(engine), tweens_(engine), physics_(engine), pointer_(engine, physics_) {
    render_.install(engine);
    render_.addOverlay(UISystem::painter());
}

StandardSystems::~StandardSystems() { render_.uninstall(engine_); }

}  // namespace engine
