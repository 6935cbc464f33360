#include "tracing/hand_movement.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/clock.h"
#include "tracing/game_controller.h"

namespace tracing {

void HandMovement::Awake() { showHand(false); }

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
    StartRoutine(StartShowingRoutine());
}

engine::Routine HandMovement::StartShowingRoutine() {
    co_await engine::WaitSeconds{3};
    StartShowingPath();
}

void HandMovement::StartShowingPath() {
    startTime = engine().clock().time;
    showPath = true;
    showHand(true);
}

void HandMovement::StopShowingPath() {
    StopAllRoutines();
    showHand(false);
    showPath = false;
}

void HandMovement::Update() {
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
