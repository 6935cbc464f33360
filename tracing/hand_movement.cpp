#include "tracing/hand_movement.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/clock.h"
#include "tracing/game_controller.h"

namespace tracing {

void HandMovement::Awake() { showHand(false); }

void HandMovement::setLeftHanded(bool left) {
    leftHanded_ = left;
    engine::Vec3 scale = gameObject().localScale();
    scale.x = left ? -std::fabs(scale.x) : std::fabs(scale.x);
    gameObject().setLocalScale(scale);  // the pivot, the fingertip, stays on the path
}

void HandMovement::showHand(bool shown) {
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->setEnabled(shown);
}

void HandMovement::InitiateShowingPath() {
    if (waypoints.empty()) return;
    engine::GameObject* camera = world().mainCamera();
    auto* controller = camera ? camera->GetComponent<GameController>() : nullptr;
    if (!controller) return;
    startIndex = controller->currentDotIndex;
    // Checked before the waypoint is read: an index past the end must not be followed.
    if (startIndex < 0 || static_cast<int>(waypoints.size()) - startIndex < 1) {
        engine::logInfo("No waypoints found");
        setEnabled(false);
        return;
    }
    const auto start = static_cast<std::size_t>(startIndex);
    startPoint = waypoints[start];
    gameObject().setPosition(waypoints[start]);
    targetwaypoint = startIndex;
    endPoint = waypoints[start];
    StartRoutine(leftHanded_ ? EnterAndShowRoutine() : StartShowingRoutine());
}

engine::Routine HandMovement::StartShowingRoutine() {
    co_await engine::WaitSeconds{kWait};
    StartShowingPath();
}

// Two plain waits, no branch between them: some compilers' coroutine splitting trips on one.
engine::Routine HandMovement::EnterAndShowRoutine() {
    co_await engine::WaitSeconds{kWait - kEntryTime};
    StartEntry();
    co_await engine::WaitSeconds{kEntryTime};
    StartShowingPath();
}

void HandMovement::StartEntry() {
    entryFrom = entryPoint();
    entryStart = engine().clock().time;
    entering_ = true;
    gameObject().setPosition(entryFrom);
    showHand(true);
}

// Out of sight at first: the mirrored picture reaches past the fingertip to the right by
// the share of it left of the pivot.
engine::Vec3 HandMovement::entryPoint() const {
    const engine::Camera* camera = engine::Camera::main();
    const float edge = camera ? camera->viewportToWorld({1, 0.5f, 0}).x : startPoint.x + 10;
    float reach = 0;
    if (const auto* sprite = GetComponent<engine::SpriteRenderer>(); sprite && sprite->sprite)
        reach = sprite->sprite->worldWidth() * sprite->sprite->pivot.x * std::fabs(gameObject().localScale().x);
    return {std::max(edge + reach, startPoint.x), startPoint.y, startPoint.z};
}

void HandMovement::StartShowingPath() {
    entering_ = false;
    startTime = engine().clock().time;
    showPath = true;
    showHand(true);
}

void HandMovement::StopShowingPath() {
    StopAllRoutines();
    showHand(false);
    showPath = false;
    entering_ = false;
}

void HandMovement::Update() {
    if (entering_) {
        // Slowing as it arrives, so the hand settles on the start dot rather than lands.
        const double t = std::clamp((engine().clock().time - entryStart) / kEntryTime, 0.0, 1.0);
        const auto eased = static_cast<float>(1 - (1 - t) * (1 - t));
        gameObject().setPosition(engine::Vec3::lerp(entryFrom, startPoint, eased));
        return;
    }
    if (!showPath || waypoints.empty()) return;
    const double now = engine().clock().time;
    const double elapsed = now - startTime;
    const auto t = static_cast<float>(elapsed / static_cast<double>(duration));
    gameObject().setPosition(engine::Vec3::lerp(startPoint, endPoint, std::clamp(t, 0.0f, 1.0f)));
    if (elapsed + engine::kTimeEpsilon < static_cast<double>(duration)) return;  // 18 frames make 0.3 s
    startTime = now;
    targetwaypoint = (targetwaypoint + 1) % static_cast<int>(waypoints.size());
    if (targetwaypoint == 0) {
        targetwaypoint = startIndex;
        showHand(false);  // the way back is not shown
    } else if (targetwaypoint == startIndex + 1) {
        showHand(true);
    }
    startPoint = endPoint;
    endPoint = waypoints[static_cast<std::size_t>(targetwaypoint)];
}

const engine::MethodTable& HandMovement::methods() const {
    static const auto table = engine::MethodTable::of<HandMovement>({
        {"InitiateShowingPath", &HandMovement::InitiateShowingPath},
        {"StopShowingPath", &HandMovement::StopShowingPath},
        {"StartShowingPath", &HandMovement::StartShowingPath},
    });
    return table;
}

}  // namespace tracing
