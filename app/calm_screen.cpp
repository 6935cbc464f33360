/*
 * Settles whether a screen is calm by taking a stored 0 or 1 first and the device's wish
 * otherwise, and holds the particle factors and rate cap that a calm screen applies.
 */
#include "app/calm_screen.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/platform_services.h"
#include "engine/render/particle_system.h"
#include "engine/settings/settings_store.h"

namespace app {

bool calmChosen(const engine::SettingsStore& store) {
    if (!store.hasKey(kCalmKey)) return false;
    const int value = store.getInt(kCalmKey, -1);
    // The -1 fallback lies outside both values, so a stored 2 counts as no choice.
    return value == 0 || value == 1;
}

bool calmScreen(const engine::SettingsStore* store, bool deviceWish) {
    // A stored 0 wins even when the device asks for calm.
    if (store && calmChosen(*store)) return store->getInt(kCalmKey, 0) == 1;
    return deviceWish;
}

bool deviceWantsCalm(const engine::Engine& engine) {
    const auto* platform = engine.service<engine::PlatformServices>();
    return platform && platform->prefersReducedMotion();
}

bool calmScreen(const engine::Engine& engine) {
    return calmScreen(engine.service<engine::SettingsStore>(), deviceWantsCalm(engine));
}

void calmDown(engine::ParticleSystem& system) {
    // Assigned, not multiplied in, so a second call changes nothing more.
    system.keepShare = kCalmParticleShare;
    system.lifetimeScale = kCalmLifetimeScale;
}

float calmRate(float changesPerSecond) { return std::min(changesPerSecond, kCalmMostChangesPerSecond); }

}  // namespace app
