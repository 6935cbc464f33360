#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/behaviour.h"
#include "engine/core/failure.h"
#include "engine/core/world.h"

namespace engine {
namespace {

using Method = TweenSystem::Method;

// Tolerance for the delay and end tests in step, so that rounding in summed frame times does not
// cost a tween one extra frame.
constexpr float kEpsilon = static_cast<float>(kTimeEpsilon);

bool isPunch(Method m) { return m == Method::PunchScale || m == Method::PunchPosition || m == Method::PunchRotation; }
bool isShake(Method m) { return m == Method::ShakePosition || m == Method::ShakeRotation; }

Vec3 readPosition(const GameObject& o, bool local) { return local ? o.localPosition() : o.position(); }
void writePosition(GameObject& o, bool local, Vec3 p) { local ? o.setLocalPosition(p) : o.setPosition(p); }
Quat readRotation(const GameObject& o, bool local) { return local ? o.localRotation() : o.rotation(); }
void writeRotation(GameObject& o, bool local, Quat q) { local ? o.setLocalRotation(q) : o.setRotation(q); }

// The angle equal to `to` (mod 360) that lies within 180 degrees of `from`.
float shorterArc(float from, float to) {
    // Turning from 350 to 10 gives a difference of -340, whose remainder is 20, so the result is
    // 370. The blend then runs 350 to 370 instead of back through 180.
    float d = std::remainder(to - from, 360.0f);  // in [-180, 180]
    return from + d;
}

// All axes share one p, so the wobble runs along the line of `amount`, each axis scaled by its own
// component.
Vec3 punchOffset(Vec3 amount, float p) { return {punch(amount.x, p), punch(amount.y, p), punch(amount.z, p)}; }

Vec3 shakeOffset(Random& random, Vec3 amount, float amplitude) {
    Vec3 a = amount * amplitude;
    // The draws are separate statements in x, y, z order; reordering them changes which random
    // number lands on which axis.
    float x = random.range(-a.x, a.x);
    float y = random.range(-a.y, a.y);
    float z = random.range(-a.z, a.z);
    return {x, y, z};
}

TweenSystem& systemOf(const GameObject& object) {
    // A world may have no engine, so that case ends in the same failure as an engine without the
    // service.
    Engine* engine = object.world().engine();
    TweenSystem* system = engine ? engine->service<TweenSystem>() : nullptr;
    if (!system) fail("tween of '" + object.name() + "': its engine has no TweenSystem");
    return *system;
}

// Used by the calls that take just a TweenId: an id carries no object to find an engine through,
// so these act on the engine that is current.
TweenSystem& currentSystem() {
    TweenSystem* system = Engine::current().service<TweenSystem>();
    if (!system) fail("the running engine has no TweenSystem");
    return *system;
}

}  // namespace

// ---- game-code API

namespace tween {

TweenId moveTo(GameObject& o, Vec3 target, TweenOptions opt) { return systemOf(o).add(o, Method::MoveTo, target, opt); }
TweenId scaleTo(GameObject& o, Vec3 target, TweenOptions opt) { return systemOf(o).add(o, Method::ScaleTo, target, opt); }
TweenId scaleTo(GameObject& o, float uniform, TweenOptions opt) { return scaleTo(o, Vec3{uniform, uniform, uniform}, std::move(opt)); }
TweenId scaleFrom(GameObject& o, Vec3 from, TweenOptions opt) { return systemOf(o).add(o, Method::ScaleFrom, from, opt); }
TweenId scaleFrom(GameObject& o, float uniform, TweenOptions opt) { return scaleFrom(o, Vec3{uniform, uniform, uniform}, std::move(opt)); }
TweenId rotateTo(GameObject& o, Vec3 degrees, TweenOptions opt) { return systemOf(o).add(o, Method::RotateTo, degrees, opt); }
TweenId rotateAdd(GameObject& o, Vec3 amount, TweenOptions opt) { return systemOf(o).add(o, Method::RotateAdd, amount, opt); }
TweenId punchScale(GameObject& o, Vec3 amount, TweenOptions opt) { return systemOf(o).add(o, Method::PunchScale, amount, opt); }
TweenId punchPosition(GameObject& o, Vec3 amount, TweenOptions opt) { return systemOf(o).add(o, Method::PunchPosition, amount, opt); }
TweenId punchRotation(GameObject& o, Vec3 amount, TweenOptions opt) { return systemOf(o).add(o, Method::PunchRotation, amount, opt); }
TweenId shakePosition(GameObject& o, Vec3 amount, TweenOptions opt) { return systemOf(o).add(o, Method::ShakePosition, amount, opt); }
TweenId shakeRotation(GameObject& o, Vec3 amount, TweenOptions opt) { return systemOf(o).add(o, Method::ShakeRotation, amount, opt); }

void stopAll(GameObject& o) { systemOf(o).stopAll(o); }
void stop(TweenId id) { currentSystem().stop(id); }
bool isTweening(const GameObject& o) { return systemOf(o).count(o) > 0; }
int count(const GameObject& o) { return systemOf(o).count(o); }
bool isAlive(TweenId id) { return currentSystem().isAlive(id); }

}  // namespace tween

// ---- the system: bookkeeping

TweenSystem::TweenSystem(Engine& engine) : engine_(engine) {
    engine_.addSystem(*this, {Phase::Tweens});
    engine_.provide<TweenSystem>(*this);
}

TweenSystem::~TweenSystem() {
    // Withdraws the service only while it is still this system, so that another one provided in
    // the meantime stays registered.
    if (engine_.service<TweenSystem>() == this) engine_.withdraw<TweenSystem>();
    engine_.removeSystem(*this);
}

// Completion names are checked when the tween is requested: a name that nothing on the
// object answers to fails here, like an unknown delayed call. (Should the receiver be
// gone by the end, as with a delayed call whose owner went, nothing is called.)
TweenId TweenSystem::add(GameObject& object, Method method, Vec3 value, const TweenOptions& options) {
    // Checked before anything changes: a failed request leaves no tween behind and, for
    // scale-from, leaves the object's scale alone.
    if (!options.onComplete.empty() && !answersTo(object, options.onComplete))
        fail("tween: nothing on '" + object.path() + "' answers to the completion '" + options.onComplete + "'");
    Tween t;
    t.id = nextId_++;
    t.target = object.handle();
    t.method = method;
    t.value = value;
    t.options = options;
    // step compares this with the clock to skip the frame of the request, whether the request came
    // before the pass or during it.
    t.bornFrame = engine_.clock().frame;
    t.delayLeft = std::max(options.delay, 0.0f);
    if (method == Method::ScaleFrom) {  // the one tween that acts at once
        // The current scale has to be saved before it is overwritten, because it becomes the end
        // value in readStart.
        t.saved = object.localScale();
        object.setLocalScale(value);
    }
    // This may reallocate the list and invalidate any Tween reference held by a caller further up,
    // such as finish while its message is being handled.
    tweens_.push_back(std::move(t));
    return TweenId{tweens_.back().id};
}

// Marks instead of erasing, since a completion message can call this in the middle of the pass. A
// marked tween that the pass has not reached yet is skipped by step.
void TweenSystem::stopAll(const GameObject& object) {
    const ObjectHandle h = object.handle();
    for (Tween& t : tweens_)
        if (t.target == h) t.dead = true;
}

void TweenSystem::stop(TweenId id) {
    // Ids start at 1 and are not reused, so a default TweenId with value 0 matches nothing here.
    for (Tween& t : tweens_)
        if (t.id == id.value) t.dead = true;
}

int TweenSystem::count(const GameObject& object) const {
    const ObjectHandle h = object.handle();
    int n = 0;
    for (const Tween& t : tweens_)
        if (!t.dead && t.target == h) ++n;
    return n;
}

bool TweenSystem::isAlive(TweenId id) const {
    const Tween* t = find(id);
    // A tween whose object was destroyed stays in the list until step next reaches it, so the
    // handle is checked as well as the dead flag.
    return t && t->target.get() != nullptr;
}

std::size_t TweenSystem::size() const {
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return !t.dead; }));
}

const TweenSystem::Tween* TweenSystem::find(TweenId id) const {
    for (const Tween& t : tweens_)
        if (t.id == id.value && !t.dead) return &t;
    return nullptr;
}

void TweenSystem::sceneUnloading(Engine&) {
    // Outside the pass the list and the per-target counts can be emptied together. Inside it, run
    // still holds an index and a length, so the tweens are just marked and the sweep at the end of
    // run clears both.
    if (!inPass_) {
        tweens_.clear();
        startedPerTarget_.clear();
        return;
    }
    for (Tween& t : tweens_) t.dead = true;
}

void TweenSystem::sweep() {
    for (const Tween& t : tweens_) {
        // Only started tweens were counted by begin, so only those are subtracted. The counts must
        // be corrected before the erase below, while the dead entries can still be read.
        if (!t.dead || !t.started) continue;
        auto it = startedPerTarget_.find(t.target.id().key());
        if (it != startedPerTarget_.end() && --it->second <= 0) startedPerTarget_.erase(it);
    }
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return t.dead; }), tweens_.end());
}

// ---- the system: the frame pass

// Completion messages may request, stop or replace tweens: the pass goes by index up to
// the length the list had when it began, never keeps a reference across a message, and
// removes ended tweens only afterwards.
void TweenSystem::run(Phase, Engine&) {
    inPass_ = true;
    // Tweens added by messages land beyond n and wait for the next pass.
    const std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) step(i);
    inPass_ = false;
    sweep();
}

// Timing. A tween requested in frame N starts in frame N + 1, or in the frame its delay
// ends; only then does it read its start values (scale-from excepted: it sets its from
// value at once). Its time runs from the request (or the end of the delay): without a
// delay its first frame already shows one frame step of progress, with one it shows the
// start value. It lands in the first frame at or after request + delay + time, applying
// the end exactly, and sends its completion message. Tweens step right after the
// behaviours' Update (Phase::Tweens), so a delayed call or routine due in the same frame
// sees the tween landed.
//
// Targets are handles: a destroyed object's tweens end silently. An inactive object's
// tweens pause (neither delay nor progress advance) and resume where they were.
// A scene load drops every tween (sceneUnloading).
void TweenSystem::step(std::size_t index) {
    Tween& t = tweens_[index];
    const Clock& clock = engine_.clock();
    if (t.dead || t.bornFrame == clock.frame) return;  // requested this frame: starts next frame
    GameObject* object = t.target.get();
    if (!object) {
        t.dead = true;
        return;
    }
    if (!object->activeInHierarchy()) return;  // paused
    const float dt = t.options.ignoreTimeScale ? clock.unscaledDeltaTime : clock.deltaTime;
    if (t.stage == Stage::Waiting) {
        // A tween's time runs from its request (or the end of its delay or last loop): the
        // frame step that has passed since then already counts.
        float run = dt;
        // The part of the step that overshoots the delay counts as running time: with 0.010 s left
        // and a step of 0.016 s, delayLeft becomes -0.006 and the run starts at 0.006 s. Without a
        // delay the whole step counts.
        if (t.delayLeft > kEpsilon) {
            t.delayLeft -= dt;
            if (t.delayLeft > kEpsilon) return;
            run = std::max(-t.delayLeft, 0.0f);
        }
        // begin runs once per tween. Later loops come back through Waiting with `started` set, so
        // they keep their first endpoints and duration and skip the conflict check.
        if (!t.started && !begin(index, *object)) return;
        t.stage = Stage::Running;
        t.elapsed = run;
    } else {
        t.elapsed += dt;
    }
    // A duration of zero always ends here, in the frame the tween starts, which also keeps the
    // division below from dividing by zero.
    if (t.elapsed >= t.duration - kEpsilon) {
        finish(index, *object);
        return;
    }
    applyProgress(t, *object, t.elapsed / t.duration);
}

// Conflicts, checked when a tween starts: a started tween of the same method on the same
// object (move-to, scale-to, scale-from, rotate-to, rotate-add, punch-*, shake-*) is removed
// if its arguments differ; if they are identical the new tween is dropped instead.
bool TweenSystem::begin(std::size_t index, GameObject& object) {
    Tween& t = tweens_[index];
    auto rival = [&](const Tween& o) {
        // A looping tween that is waiting out its delay still counts as a rival, because `started`
        // stays true between runs. Requests that have not started are ignored.
        return &o != &t && !o.dead && o.started && o.method == t.method && o.target == t.target;
    };
    // Creates the entry at zero if needed. The reference stays valid to the end of the method,
    // since nothing here inserts into or erases from the map.
    int& startedOnTarget = startedPerTarget_[t.target.id().key()];
    if (startedOnTarget > 0) {
        for (const Tween& o : tweens_) {
            // `saved` matters only for scale-from; the other methods leave it at its default, so
            // it compares equal.
            if (rival(o) && o.value == t.value && o.saved == t.saved && o.options == t.options) {
                t.dead = true;  // already running exactly as asked
                return false;
            }
        }
        // Rivals stop where they are, without a completion message. A move-to, scale-to or
        // rotate-to then reads that spot as its start and continues from it without a jump.
        for (Tween& o : tweens_)
            if (rival(o)) o.dead = true;
    }
    readStart(t, object);
    t.started = true;
    ++startedOnTarget;
    return true;
}

void TweenSystem::readStart(Tween& t, GameObject& object) {
    const bool local = t.options.local;
    // The default for punch, shake and rotate-add; methods with two endpoints replace it below.
    float distance = t.value.length();  // relative tweens: the size of the amount
    switch (t.method) {
        case Method::MoveTo:
            t.from = readPosition(object, local);
            t.to = t.value;
            break;
        case Method::ScaleTo:
            t.from = object.localScale();
            t.to = t.value;
            break;
        case Method::ScaleFrom:
            t.from = t.value;
            t.to = t.saved;
            break;
        case Method::RotateTo:
            t.from = local ? object.localEulerAngles() : object.eulerAngles();
            // Has to come before the distance is taken: 350 to 10 on one axis then measures 20
            // degrees, not 340.
            t.to = {shorterArc(t.from.x, t.value.x), shorterArc(t.from.y, t.value.y), shorterArc(t.from.z, t.value.z)};
            break;
        case Method::RotateAdd:
            // Rotate-add works on the local rotation whatever `local` says. This copy is what a
            // loop rewinds to.
            t.restRotation = object.localRotation();
            t.lastFraction = 0;
            break;
        case Method::PunchScale:
            t.from = object.localScale();
            break;
        case Method::PunchPosition:
        case Method::ShakePosition:
            t.from = readPosition(object, local);
            break;
        case Method::PunchRotation:
        case Method::ShakeRotation:
            t.restRotation = readRotation(object, local);
            break;
    }
    if (t.method == Method::MoveTo || t.method == Method::ScaleTo || t.method == Method::ScaleFrom ||
        t.method == Method::RotateTo)
        distance = Vec3::distance(t.from, t.to);
    // A positive speed wins over `time`: 10 units at speed 5 take 2 seconds. A negative time
    // counts as zero.
    t.duration = t.options.speed > 0 ? distance / t.options.speed : std::max(t.options.time, 0.0f);
}

void TweenSystem::finish(std::size_t index, GameObject& object) {
    Tween& t = tweens_[index];
    // A ping-pong leg on its way back ends at the start value, hence the negation.
    applyEndpoint(t, object, !t.reverse);
    const LoopType loop = t.options.loop;
    if (loop == LoopType::None) {
        // Set before the message goes out, so a receiver asking isTweening or count no longer sees
        // this tween.
        t.dead = true;
    } else {
        t.stage = Stage::Waiting;
        t.delayLeft = std::max(t.options.delay, 0.0f);
        t.elapsed = 0;
        if (loop == LoopType::PingPong) t.reverse = !t.reverse;
    }
    // Copied because the message may reallocate the list, after which `t` must not be used; the
    // object may be gone as well. Below, the tween is fetched again by index and the object
    // through its handle.
    const ObjectHandle target = t.target;
    if (!t.options.onComplete.empty() && answersTo(object, t.options.onComplete)) {
        const std::string method = t.options.onComplete;  // the receivers may grow the list
        SendMessage(object, method);
    }
    if (loop != LoopType::Loop) return;
    Tween& again = tweens_[index];
    GameObject* still = target.get();
    if (again.dead || !still) return;  // stopped by its own completion
    if (again.method == Method::RotateAdd) {
        // Restores the stored rotation, since turning by the negated Euler angles does not in
        // general undo a turn about several axes.
        still->setLocalRotation(again.restRotation);
        again.lastFraction = 0;
    } else {
        applyEndpoint(again, *still, false);  // the rewind: a visible snap to the start
    }
}

// ---- the system: values

void TweenSystem::applyProgress(Tween& t, GameObject& object, float p) {
    const bool local = t.options.local;
    // On the way back the same curve is read from its end to its beginning.
    const float at = t.reverse ? 1 - p : p;
    if (isPunch(t.method) || isShake(t.method)) {
        // Shake strength falls in a straight line: a quarter of the way in, offsets reach up to
        // 0.75 of `amount`.
        Vec3 offset = isPunch(t.method) ? punchOffset(t.value, at) : shakeOffset(engine_.random(), t.value, 1 - at);
        switch (t.method) {
            case Method::PunchScale: object.setLocalScale(t.from + offset); break;
            case Method::PunchPosition:
            case Method::ShakePosition: writePosition(object, local, t.from + offset); break;
            default: writeRotation(object, local, t.restRotation * Quat::euler(offset)); break;
        }
        return;
    }
    const float s = ease01(t.options.ease, at);
    if (t.method == Method::RotateAdd) {
        // Turns by just the share added since the last frame: for 90 degrees, going from 0.2 to
        // 0.5 adds 27. Rotation applied by other code in between is kept, and a falling `s` turns
        // back.
        object.setLocalRotation(object.localRotation() * Quat::euler(t.value * (s - t.lastFraction)));
        t.lastFraction = s;
        return;
    }
    const Vec3 v = t.from + (t.to - t.from) * s;
    switch (t.method) {
        case Method::MoveTo: writePosition(object, local, v); break;
        case Method::RotateTo: writeRotation(object, local, Quat::euler(v)); break;
        default: object.setLocalScale(v); break;  // scale-to, scale-from
    }
}

// The exact value at one end of the run: the target (atEnd) or the start.
void TweenSystem::applyEndpoint(Tween& t, GameObject& object, bool atEnd) {
    const bool local = t.options.local;
    const Vec3 v = atEnd ? t.to : t.from;
    switch (t.method) {
        case Method::MoveTo: writePosition(object, local, v); break;
        case Method::ScaleTo:
        case Method::ScaleFrom: object.setLocalScale(v); break;
        case Method::RotateTo: writeRotation(object, local, Quat::euler(v)); break;
        case Method::RotateAdd: {
            const float s = atEnd ? 1.0f : 0.0f;
            // Applies whatever share is still missing, so the fractions add up to exactly 1, or to
            // 0 on the way back.
            object.setLocalRotation(object.localRotation() * Quat::euler(t.value * (s - t.lastFraction)));
            t.lastFraction = s;
            break;
        }
        // Punch and shake have the same rest value at both ends, so `atEnd` makes no difference
        // from here on.
        case Method::PunchScale: object.setLocalScale(t.from); break;
        case Method::PunchPosition:
        case Method::ShakePosition: writePosition(object, local, t.from); break;
        case Method::PunchRotation:
        case Method::ShakeRotation: writeRotation(object, local, t.restRotation); break;
    }
}

}  // namespace engine
