// The engine: one world, its clock, scheduler, random source, input and scene list,
// and the frame that runs them (its order is written above Engine::frame, engine.cpp).
// Sections: Phase · System · Engine (services, scenes, frames).
#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/scenes.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/time/clock.h"
#include "engine/time/fixed_step.h"
#include "engine/time/scheduler.h"

namespace engine {

class Engine;

// The places in the frame where systems run, in the order Engine::frame runs them.
// Each standard system has a phase of its own, so the order never depends on the
// order in which systems were made; systems sharing a phase run in the order added.
enum class Phase {
    Interface,  // user-interface pointer events (canvases)
    Colliders,  // pointer pressed / released on the collider under the pointer
    Tweens,     // right after the behaviours' Update
    Bodies,     // after delayed calls and routines: rigid bodies integrate
    Effects,    // particles and frame animators advance
    Draw,       // the world, then the canvases over it
};
inline constexpr int kPhaseCount = 6;

// A facility that takes part in the frame (pointer dispatch, tweens, physics, drawing).
class System {
public:
    virtual ~System() = default;
    virtual void run(Phase phase, Engine&) = 0;  // once a frame in each phase it joined
    virtual void sceneUnloading(Engine&) {}     // before the old scene's objects go
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();            // the engine being run; fails if there is none
    static bool hasCurrent();

    World& world() { return world_; }
    const World& world() const { return world_; }
    const Clock& clock() const { return clock_; }
    Clock& clock() { return clock_; }
    Scheduler& scheduler() { return scheduler_; }
    Random& random() { return random_; }
    Input& input() { return input_; }
    SceneList& scenes() { return scenes_; }
    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }

    // Facilities reachable from game code through the running engine (tweens, physics,
    // rendering, audio...): provide<T>(x) registers x as the T; service<T>() finds it.
    template <class T> void provide(T& service) { services_[std::type_index(typeid(T))] = &service; }
    template <class T> void withdraw() { services_.erase(std::type_index(typeid(T))); }
    template <class T> T* service() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }

    void addSystem(System& s, std::initializer_list<Phase> phases);  // after those already in each phase
    void removeSystem(System& s);
    void setEventPump(std::function<void(Input&)> pump) { pump_ = std::move(pump); }

    // --- scenes
    void startAt(int index);                   // load now, before the first frame
    void loadScene(int index);                 // at the end of this frame
    void loadScene(std::string_view name);
    const std::string& activeSceneName() const { return activeName_; }
    int activeSceneIndex() const { return activeIndex_; }
    void onSceneLoaded(std::function<void(const std::string& name, int index)> f) { sceneLoaded_.push_back(std::move(f)); }
    // A platform whose content arrives while the game runs (a web page) may hold a scene
    // load until what the scene needs is there: while the gate says false, the frames go
    // on in the current scene and the load stays pending.
    void setSceneGate(std::function<bool(int index)> gate) { sceneGate_ = std::move(gate); }

    // --- frames
    void frame(float step);  // one whole frame
    // From Start until the removal of destroyed objects, and while a scene is being built,
    // the frame is locked: what would free running routines or objects under their feet
    // (startAt, World::destroyAll, Scheduler::clear) fails instead; loadScene is the way mid-frame.
    bool midFrame() const { return frameLock_ > 0; }  // inside a frame or a scene build

    // The frame a platform calls: `elapsedSeconds` of real (or virtual) time have passed
    // since its last call; runs the whole fixed steps that this and the remainder of
    // earlier calls hold, each one frame(fixedStep()), at most kMaxCatchUpSteps of them,
    // none once the game has quit. `stopAfter` is asked after each step and may end the
    // call there (the rest stays pending). Returns how many frames ran: 0 means it was
    // not yet time, and nothing needs drawing.
    // A platform that slept through an idle time (nothing due, nothing moving) passes a
    // larger `maxSteps`, so that the game's time keeps up with the clock.
    int tick(double elapsedSeconds, const std::function<bool()>& stopAfter = {}, int maxSteps = kMaxCatchUpSteps);
    float fixedStep() const { return fixedStep_.step(); }
    void setFixedStep(float seconds) { fixedStep_.setStep(seconds); }
    double secondsToNextStep() const { return fixedStep_.untilNextStep(); }  // 0: a step is due
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    void replaceScene(int index);
    void runPhase(Phase phase);
    void requireUnlocked(const char* operation) const;

    Clock clock_;
    World world_{this};
    Scheduler scheduler_{clock_, world_};
    Random random_;
    Input input_;
    SceneList scenes_;
    Screen screen_;
    FixedStep fixedStep_;
    std::vector<System*> systems_;                          // every system once, in the order added
    std::array<std::vector<System*>, kPhaseCount> phases_;  // the systems of each phase
    std::unordered_map<std::type_index, void*> services_;
    std::function<void(Input&)> pump_;
    std::function<bool(int)> sceneGate_;
    std::vector<std::function<void(const std::string&, int)>> sceneLoaded_;
    std::string activeName_;
    int activeIndex_ = -1;
    int pendingScene_ = -1;
    bool quitRequested_ = false;
    int frameLock_ = 0;
    Engine* previous_ = nullptr;
};

}  // namespace engine
