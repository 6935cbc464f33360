// Calmer screens: the one answer to "is this screen calm?" and what a calm screen
// changes. Every scene asks when it starts (so a change in the grown-ups' corner shows in
// the next scene opened), and the corner shows its setting through the same rule.
//
//   CALM=1 yes, CALM=0 no; absent (or any other value) the device's wish
//   (PlatformServices::prefersReducedMotion: a browser's prefers-reduced-motion), which
//   is never written down as a setting.
//
// A calm screen keeps fewer of every effect's particles, lets its sparkles live a shorter
// time and lets nothing flash, blink or flicker more than three times a second. What the
// child does and when the play moves on stay as they are.
#pragma once

namespace engine {
class Engine;
class ParticleSystem;
class SettingsStore;
}  // namespace engine

namespace app {

inline constexpr const char* kCalmKey = "CALM";

bool calmChosen(const engine::SettingsStore& store);  // a grown-up's CALM (0 or 1) is stored
bool calmScreen(const engine::SettingsStore* store, bool deviceWish);  // the rule
bool deviceWantsCalm(const engine::Engine& engine);  // the platform's wish; no platform: no
bool calmScreen(const engine::Engine& engine);       // the rule on the engine's settings and platform

// What a calm screen changes.
inline constexpr float kCalmParticleShare = 0.4f;  // of every effect's particles, kept
inline constexpr float kCalmLifetimeScale = 0.6f;  // of every particle's life
inline constexpr float kCalmMostChangesPerSecond = 3;  // of a flash, blink or flicker
inline constexpr float kCalmBlinkHold = 0.5f;  // seconds each look of a blinking dot holds: a blink a second

void calmDown(engine::ParticleSystem& system);  // fewer particles, each for a shorter time
float calmRate(float changesPerSecond);         // capped at kCalmMostChangesPerSecond

}  // namespace app
