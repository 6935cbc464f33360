// The guide hand: after 3 s without a touch it shows up on the dot the child must start
// from and glides from dot to dot to the end of the stroke, 0.3 s a segment, then returns
// hidden and starts over, until a touch stops it.
#pragma once

#include "catalogue/strokes.h"
#include "engine/core/math.h"
#include "roles/scene_roles.h"

namespace tracing {

class HandMovement : public roles::GuideHand {
public:
    Stroke waypoints;    // the controller's current stroke (the same points, never copied)
    int startIndex = 1;  // each run starts here; taken from the controller's currentDotIndex
    bool showPath = false;  // running: moved every frame

    void InitiateShowingPath() override;  // to the current dot; the run starts 3 s later
    void StopShowingPath() override;      // hidden, stopped, and a pending start cancelled

    void Awake() override;
    void Update() override;
    const engine::MethodTable& methods() const override;

    int targetWaypoint() const { return targetwaypoint; }

private:
    engine::Routine StartShowingRoutine();
    void StartShowingPath();
    void showHand(bool shown);

    float duration = 0.3f;  // seconds a segment
    engine::Vec3 startPoint;
    engine::Vec3 endPoint;
    double startTime = 0;  // game time; double so that long sessions keep whole frames exact
    int targetwaypoint = 0;
};

}  // namespace tracing
