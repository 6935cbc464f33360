// The guide hand: after 3 s without a touch it shows up on the dot the child must start
// from and glides from dot to dot to the end of the stroke, 0.3 s a segment, then returns
// hidden and starts over, until a touch stops it. Left-handed, the hand is a mirrored
// (left) hand and glides in from the right edge of the view during the last second of
// the wait; its run and the path it shows are the same.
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

    void setLeftHanded(bool left);  // mirrors the hand's object about the fingertip
    bool leftHanded() const { return leftHanded_; }
    bool entering() const { return entering_; }

    void Awake() override;
    void Update() override;
    const engine::MethodTable& methods() const override;

    int targetWaypoint() const { return targetwaypoint; }

private:
    engine::Routine StartShowingRoutine();
    engine::Routine EnterAndShowRoutine();  // left-handed: the glide in fills the wait's last second
    void StartShowingPath();
    void StartEntry();
    engine::Vec3 entryPoint() const;  // beyond the view's right edge, level with the start
    void showHand(bool shown);

    static constexpr float kWait = 3;        // seconds idle before the run
    static constexpr float kEntryTime = 1;   // seconds of the left-handed glide in, within the wait

    float duration = 0.3f;  // seconds a segment
    engine::Vec3 startPoint;
    engine::Vec3 endPoint;
    double startTime = 0;  // game time; double so that long sessions keep whole frames exact
    int targetwaypoint = 0;
    bool leftHanded_ = false;
    bool entering_ = false;
    engine::Vec3 entryFrom;
    double entryStart = 0;
};

}  // namespace tracing
