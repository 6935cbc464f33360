/*
 * Each start method clears the shared halt flag and launches a routine that repeats short steps
 * until it finds the flag set. The flag is tested only at the head of the loop, so an animation
 * ends after the waits of its current step, not at once. Steps either write the transform directly
 * or start tweens, and StopAnimate cancels none of the tweens already started.
 */
#include "phonics/animations.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/time/clock.h"
#include "engine/tween/tween.h"

namespace phonics {

using engine::Vec3;

namespace {
float now() { return engine::Time::time(); }
}  // namespace

// halt starts out true, so a routine started without this call would leave its loop at the first
// test.
void Animations::begin() {
    halt = false;
    wave = true;
}

void Animations::StartJumpAnimation() { begin(); StartRoutine(Jump()); }
void Animations::StartZoomInZoomOut() { begin(); StartRoutine(ZoomInZoomOut()); }
void Animations::StartZoomOutZoomIn() { begin(); StartRoutine(ZoomOutZoomIn()); }
void Animations::StartWaveAnimation() { begin(); StartRoutine(Wave()); }
void Animations::StartShakeAnimation() { begin(); StartRoutine(Shake()); }
void Animations::StartScaleInYAnimation(engine::ObjectHandle obj) { begin(); StartRoutine(ScaleInY(obj)); }
void Animations::StartZoomOutShakeZoomIn() { begin(); StartRoutine(ZoomOutShakeZoomIn()); }
void Animations::StartOneJump() { begin(); StartRoutine(OneJumpRoutine()); }

// StopAnimate is found by its name in methods(), so the two spellings must agree.
void Animations::StopAfterTime(float t) { Invoke("StopAnimate", t); }

// A start made before an older routine reaches its test clears halt again, and that routine then
// carries on beside the new one.
void Animations::StopAnimate() {
    halt = true;
    wave = false;
}

engine::Routine Animations::Jump() {
    Initialpos = gameObject().position();
    InitialScale = gameObject().localScale();
    const float k = 4;
    const float t0 = now();
    while (!halt) {
        const float t = now();
        // The two stretches are out of step: when the sine is 1 the height is up by 0.1 and the
        // width by 0, and a little later it is the other way round. At t = t0 both add about 0.07.
        const float a = std::fabs(std::sin(k * (t0 - t) + engine::kPi / 4)) / 10;
        const float b = std::fabs(std::cos(k * (t0 - t) + engine::kPi / 4)) / 10;
        engine::GameObject& o = gameObject();
        o.setLocalScale({InitialScale.x + b, InitialScale.y + a, InitialScale.z});
        // The bob follows absolute time, so it may start below the resting place.
        o.setPosition({Initialpos.x, Initialpos.y + 0.6f * std::fabs(std::sin(k * t)) - 0.3f, Initialpos.z});
        co_await engine::WaitSeconds{0.1f};
    }
}

engine::Routine Animations::ZoomInZoomOut() {
    InitialScale = gameObject().localScale();
    // Computed once from the size at the start, so repeated steps do not shrink it further: from
    // 1.5 the target is 0.75.
    ZoomScale = InitialScale * ZoomFactor;
    bool zoomed = false;
    while (!halt) {
        engine::tween::scaleTo(gameObject(), zoomed ? InitialScale : ZoomScale, {.time = 2});
        zoomed = !zoomed;
        co_await engine::WaitSeconds{0.5f};
    }
}

engine::Routine Animations::ZoomOutZoomIn() {
    InitialScale = gameObject().localScale();
    ZoomScale = InitialScale * 1.18f;
    bool zoomed = false;
    while (!halt) {
        // Every other step only: the object grows and stays grown.
        if (!zoomed) engine::tween::scaleTo(gameObject(), ZoomScale, {.time = 2});
        zoomed = !zoomed;
        co_await engine::WaitSeconds{0.5f};
    }
    co_await engine::WaitSeconds{0.2f};
}

engine::Routine Animations::Wave() {
    qStart = engine::Quat::euler(0, 0, angle);
    qEnd = engine::Quat::euler(0, 0, -angle);
    while (!halt) {
        // f runs from 0 to 2 / 2.42, about 0.83, so the swing reaches roughly 20 - 0.83 * 40 = -13
        // degrees, short of the full -20.
        const float f = (std::sin(speed * now()) + 1) / 2.42f;
        gameObject().setRotation(engine::Quat::lerp(qStart, qEnd, f));
        co_await engine::EndOfFrame{};
    }
    // Turns back by the angles as read in [0, 360): a negative tilt goes almost all the
    // way round to upright.
    const Vec3 tilt = gameObject().eulerAngles();
    engine::tween::rotateAdd(gameObject(), -tilt, {.time = 1.5f});
    co_await engine::WaitSeconds{0.2f};
}

engine::Routine Animations::Shake() {
    Initialpos = gameObject().position();
    while (!halt) {
        // A shake lasts 0.7 s and a new one starts every 0.2 s, so they overlap and the trembling
        // has no gaps.
        engine::tween::shakePosition(gameObject(), {0.1f, 0.1f, 0}, {.time = 0.7f});
        co_await engine::WaitSeconds{0.2f};
    }
    co_await engine::WaitSeconds{0.2f};
}

engine::Routine Animations::ScaleInY(engine::ObjectHandle obj) {
    while (!halt) {
        // Looked up again at each step, as the object may be destroyed during the wait; the
        // routine then ends without being halted.
        engine::GameObject* target = obj.get();
        if (!target) co_return;
        engine::tween::scaleFrom(*target, {1, 1.3f, target->localScale().z},
                                 {.speed = 3, .ease = engine::Ease::EaseInBounce, .loop = engine::LoopType::Loop});
        co_await engine::WaitSeconds{0.4f};
    }
}

engine::Routine Animations::ZoomOutShakeZoomIn() {
    InitialScale = gameObject().localScale();
    ZoomScale = InitialScale * 1.1f;
    while (!halt) {
        engine::tween::scaleTo(gameObject(), ZoomScale, {.time = 2});
        co_await engine::WaitSeconds{1};
        engine::tween::shakeRotation(gameObject(), {0, 0, -2}, {.time = 0.5f});
        co_await engine::WaitSeconds{0.3f};
        engine::tween::scaleTo(gameObject(), Vec3{1, 1, 1}, {.time = 5});
        co_await engine::WaitSeconds{0.5f};
    }
    co_await engine::WaitSeconds{0.2f};
}

engine::Routine Animations::OneJumpRoutine() {
    Initialpos = gameObject().position();
    while (!halt) {
        // Each hop starts from wherever the object stands now. Initialpos keeps the first place
        // apart, so the line after the loop removes any drift.
        const Vec3 p = gameObject().position();
        co_await engine::NextFrame{};
        engine::tween::moveTo(gameObject(), p + Vec3{0, 0.4f, 0}, {.time = 0.25f});
        co_await engine::WaitSeconds{0.1f};
        engine::tween::moveTo(gameObject(), p, {.time = 0.25f});  // while the way up still runs
        co_await engine::WaitSeconds{0.4f};
    }
    gameObject().setPosition(Initialpos);
    co_await engine::WaitSeconds{0.2f};
}

const engine::MethodTable& Animations::methods() const {
    // The listed methods take no arguments, which is why StartScaleInYAnimation and StopAfterTime
    // are not among them.
    static const auto table = engine::MethodTable::of<Animations>({
        {"StopAnimate", &Animations::StopAnimate},
        {"StartJumpAnimation", &Animations::StartJumpAnimation},
        {"StartZoomInZoomOut", &Animations::StartZoomInZoomOut},
        {"StartZoomOutZoomIn", &Animations::StartZoomOutZoomIn},
        {"StartWaveAnimation", &Animations::StartWaveAnimation},
        {"StartShakeAnimation", &Animations::StartShakeAnimation},
        {"StartZoomOutShakeZoomIn", &Animations::StartZoomOutShakeZoomIn},
        {"StartOneJump", &Animations::StartOneJump},
    });
    return table;
}

}  // namespace phonics
