// Tweens: move, scale, rotate, punch and shake a scene object over time.
//   tween::scaleTo(card, 0.75f, {.time = 0.2f, .ease = Ease::Spring});
//   tween::rotateTo(card, {0, -90, 0}, {.time = 0.2f, .onComplete = "OnAnimComplete"});
// Sections: options · game-code API · the system (timing, conflicts, targets: tween.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/tween/ease.h"

namespace engine {

// ---- options

enum class LoopType {
    None,
    Loop,      // rewind to the start (a visible snap), wait the delay again, run again
    PingPong,  // run back and forth, waiting the delay at each end
};

struct TweenOptions {
    float time = 1;                // seconds
    float speed = 0;               // > 0: time = |to - from| / speed, when the tween starts
    float delay = 0;               // seconds before it starts (and before each loop)
    Ease ease = Ease::EaseOutExpo; // ignored by punch and shake
    LoopType loop = LoopType::None;
    bool local = false;            // move / rotate in local space (scale is always local)
    std::string onComplete{};      // method sent to the object's behaviours at each end; checked at the request
    bool ignoreTimeScale = false;  // run on real time

    friend bool operator==(const TweenOptions&, const TweenOptions&) = default;
};

struct TweenId {
    std::uint64_t value = 0;  // 0: no tween
    explicit operator bool() const { return value != 0; }
    friend bool operator==(TweenId, TweenId) = default;
};

// ---- game-code API
// These use the TweenSystem that the object's engine provides (Engine::service<TweenSystem>).
// The app makes one beside its Engine; tests that tween do the same. Tweening on an engine
// without one fails loudly.

namespace tween {

TweenId moveTo(GameObject& object, Vec3 target, TweenOptions options = {});        // world position (local: local)
TweenId scaleTo(GameObject& object, Vec3 target, TweenOptions options = {});       // local scale
TweenId scaleTo(GameObject& object, float uniform, TweenOptions options = {});
TweenId scaleFrom(GameObject& object, Vec3 from, TweenOptions options = {});       // sets `from` now, tweens back
TweenId scaleFrom(GameObject& object, float uniform, TweenOptions options = {});
TweenId rotateTo(GameObject& object, Vec3 eulerDegrees, TweenOptions options = {});  // each angle the shorter way
TweenId rotateAdd(GameObject& object, Vec3 amount, TweenOptions options = {});    // relative, own frame, no wrapping
TweenId punchScale(GameObject& object, Vec3 amount, TweenOptions options = {});   // damped wobble back to rest
TweenId punchPosition(GameObject& object, Vec3 amount, TweenOptions options = {});
TweenId punchRotation(GameObject& object, Vec3 amount, TweenOptions options = {});  // degrees
TweenId shakePosition(GameObject& object, Vec3 amount, TweenOptions options = {});  // random, fading to rest
TweenId shakeRotation(GameObject& object, Vec3 amount, TweenOptions options = {});  // degrees

void stopAll(GameObject& object);         // leaves it where it is; no completion; children untouched
void stop(TweenId id);                    // the same, for one tween
bool isTweening(const GameObject& object);  // waiting or running
int count(const GameObject& object);
bool isAlive(TweenId id);                 // false once ended, stopped, replaced or dropped

}  // namespace tween

// ---- the system

class TweenSystem : public System {
public:
    enum class Method : std::uint8_t {
        MoveTo, ScaleTo, ScaleFrom, RotateTo, RotateAdd,
        PunchScale, PunchPosition, PunchRotation, ShakePosition, ShakeRotation,
    };

    explicit TweenSystem(Engine& engine);  // joins the frame and becomes the engine's tween service
    ~TweenSystem() override;               // leaves both; must go before its engine
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    TweenId add(GameObject& object, Method method, Vec3 value, const TweenOptions& options);
    void stopAll(const GameObject& object);
    void stop(TweenId id);
    int count(const GameObject& object) const;
    bool isAlive(TweenId id) const;
    std::size_t size() const;  // live tweens on all objects

    void run(Phase, Engine&) override;  // Phase::Tweens: every tween one step
    void sceneUnloading(Engine&) override;  // drops every tween

private:
    enum class Stage : std::uint8_t { Waiting, Running };

    struct Tween {
        std::uint64_t id = 0;
        ObjectHandle target;
        Method method = Method::MoveTo;
        Vec3 value;              // target, amount or (scale-from) the from scale
        Vec3 saved;              // scale-from: the scale it returns to
        TweenOptions options;
        std::uint64_t bornFrame = 0;
        Stage stage = Stage::Waiting;
        bool started = false;    // start values read; takes part in conflicts
        bool reverse = false;    // ping-pong on its way back
        bool dead = false;       // swept after the pass
        float delayLeft = 0;
        float elapsed = 0;
        float duration = 0;
        Vec3 from, to;           // endpoints (rotate-add: fractions are used instead)
        Quat restRotation;       // rotations: the rotation at start
        float lastFraction = 0;  // rotate-add: how much of `value` is applied
    };

    void step(std::size_t index);
    bool begin(std::size_t index, GameObject& object);  // false: dropped as a duplicate
    void readStart(Tween& t, GameObject& object);
    void finish(std::size_t index, GameObject& object);
    void applyProgress(Tween& t, GameObject& object, float p);
    void applyEndpoint(Tween& t, GameObject& object, bool atEnd);
    void sweep();
    const Tween* find(TweenId id) const;

    Engine& engine_;
    std::vector<Tween> tweens_;  // request order: later tweens are applied last
    // How many started tweens each target has (dead ones until they are swept): a tween
    // starting on an object with none needs no conflict scan.
    std::unordered_map<std::uint64_t, int> startedPerTarget_;
    std::uint64_t nextId_ = 1;
    bool inPass_ = false;
};

}  // namespace engine
