#include "engine/core/engine.h"

#include <algorithm>

#include "engine/core/failure.h"
#include "engine/core/scoped_count.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
}

// Engines nest like a stack: each remembers the one before it and restores it when destroyed, so
// they must be destroyed in reverse order of creation.
Engine::Engine() : previous_(g_current) { g_current = this; }

Engine::~Engine() {
    // Members are destroyed in reverse order, the scheduler before the world, so the objects are
    // removed here while the scheduler and the current engine still exist.
    world_.destroyAll();
    scheduler_.clear();
    g_current = previous_;
}

Engine& Engine::current() {
    if (!g_current) fail("no engine is running");
    return *g_current;
}

bool Engine::hasCurrent() { return g_current != nullptr; }

void Engine::addSystem(System& s, std::initializer_list<Phase> phases) {
    if (std::find(systems_.begin(), systems_.end(), &s) != systems_.end()) fail("addSystem: the system is added already");
    systems_.push_back(&s);
    for (Phase p : phases) phases_[static_cast<std::size_t>(p)].push_back(&s);
}

void Engine::removeSystem(System& s) {
    std::erase(systems_, &s);
    for (auto& list : phases_) std::erase(list, &s);
}

void Engine::requireUnlocked(const char* operation) const {
    if (frameLock_ > 0)
        fail(std::string(operation) + ": not allowed during a frame (it would free running routines and objects); "
             "use loadScene, which replaces the scene at the end of the frame");
}

void Engine::startAt(int index) {
    requireUnlocked("startAt");
    replaceScene(index);
}

void Engine::loadScene(int index) {
    if (index < 0 || index >= scenes_.count()) fail("loadScene: no scene at index " + std::to_string(index));
    // A later request before the swap overwrites this one, so the last scene asked for wins.
    pendingScene_ = index;
}

void Engine::loadScene(std::string_view name) {
    int index = scenes_.indexOf(name);
    if (index < 0) fail("loadScene: no scene named '" + std::string(name) + "'");
    pendingScene_ = index;
}

void Engine::replaceScene(int index) {
    if (index < 0 || index >= scenes_.count()) fail("no scene at index " + std::to_string(index));
    for (System* s : systems_) s->sceneUnloading(*this);
    world_.destroyAll();
    // Clearing after the objects are gone also drops whatever their removal left in the scheduler.
    scheduler_.clear();
    activeIndex_ = index;
    activeName_ = scenes_.nameAt(index);
    // Taken only now because the clearing above is refused under the lock. It also covers the
    // loaded callbacks below, so they can use loadScene but not startAt.
    const ScopedCount locked(frameLock_);  // the new scene's Awake and OnEnable run in here
    world_.beginBatch();
    scenes_.builderAt(index)(world_);
    world_.endBatch();
    for (auto& f : sceneLoaded_) f(activeName_, activeIndex_);
}

void Engine::runPhase(Phase phase) {
    const auto& list = phases_[static_cast<std::size_t>(phase)];
    // Indexing and rereading the size keep the loop valid if a system joins this phase while it
    // runs; an iterator could dangle.
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->run(phase, *this);
}

// One frame, in this order (systems run in the phases they joined):
//   0. the clock advances by the frame's step; input starts a new frame and the
//      platform pumps its events into it
//   1. Start of every enabled behaviour that has not started yet
//   2. Phase::Interface, Phase::Colliders: user-interface pointer events, then the
//      pointer pressed / released on the collider under it
//   3. Update of every enabled behaviour, in creation order; then Phase::Tweens (a
//      tween belongs to its object and steps in the update pass)
//   4. delayed calls that are due, then timed routines that are due
//   5. Phase::Bodies, Phase::Effects: rigid bodies integrate; particles and animators
//   6. Phase::Draw
//   7. routines waiting for the end of the frame resume
//   8. destroyed objects are removed; a requested scene load replaces the scene
// From 1 until the removal in 8 is done the frame is locked (requireUnlocked).
void Engine::frame(float step) {
    clock_.advance(step);
    input_.beginFrame();
    if (pump_) pump_(input_);
    {
        // The lock's scope closes before the scene swap below, which would otherwise fail.
        const ScopedCount locked(frameLock_);
        world_.runStarts();
        runPhase(Phase::Interface);
        runPhase(Phase::Colliders);
        world_.runUpdates();
        runPhase(Phase::Tweens);
        scheduler_.runDelayedCalls();
        scheduler_.resumeRoutines();
        runPhase(Phase::Bodies);
        runPhase(Phase::Effects);
        runPhase(Phase::Draw);
        scheduler_.resumeEndOfFrame();
        world_.removeDestroyed(clock_.time);
    }
    if (pendingScene_ >= 0 && (!sceneGate_ || sceneGate_(pendingScene_))) {
        int index = pendingScene_;
        // Reset before the swap, so a loadScene made while the new scene is being built stays
        // pending for a later frame.
        pendingScene_ = -1;
        replaceScene(index);
    }
}

int Engine::tick(double elapsedSeconds, const std::function<bool()>& stopAfter, int maxSteps) {
    fixedStep_.addElapsed(elapsedSeconds, maxSteps);
    int frames = 0;
    // Quit is tested first, so no pending step is used up after it. From an empty remainder, 0.05
    // s at a step of 0.02 gives two frames and leaves about 0.01.
    while (!quitRequested_ && fixedStep_.takeStep()) {
        frame(fixedStep_.step());
        ++frames;
        if (stopAfter && stopAfter()) break;
    }
    return frames;
}

// ---- Time: read access for behaviours

float Time::time() { return static_cast<float>(Engine::current().clock().time); }
float Time::unscaledTime() { return static_cast<float>(Engine::current().clock().unscaledTime); }
float Time::deltaTime() { return Engine::current().clock().deltaTime; }
float Time::unscaledDeltaTime() { return Engine::current().clock().unscaledDeltaTime; }
float Time::timeScale() { return Engine::current().clock().timeScale; }
// A negative scale becomes 0, which stops game time instead of reversing it.
void Time::setTimeScale(float scale) { Engine::current().clock().timeScale = scale < 0 ? 0 : scale; }
std::uint64_t Time::frameCount() { return Engine::current().clock().frame; }

}  // namespace engine
