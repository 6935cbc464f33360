// Looping attention animations for the object that carries this behaviour: a jump, two
// zooms, a wave, a shake, a squash of another object, a zoom-shake and a repeated hop.
// Each runs as a timed routine until halted; one shared flag halts them all, set by the
// delayed call "StopAnimate". A second start runs a second routine beside the first.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace phonics {

class Animations : public engine::Behaviour {
public:
    bool halt = true;   // tested at the start of every step; set: the routines end
    bool wave = false;  // an animation was started and not halted

    void StartJumpAnimation();        // bobs and breathes, ten steps a second
    void StartZoomInZoomOut();        // shrinks to half and back, in turns
    void StartZoomOutZoomIn();        // grows to 1.18 times and stays grown
    void StartWaveAnimation();        // rocks between +20 and about -13 degrees
    void StartShakeAnimation();       // trembles in place
    void StartScaleInYAnimation(engine::ObjectHandle obj);  // squashes `obj`, not this object
    void StartZoomOutShakeZoomIn();   // grows, wobbles, shrinks towards scale 1
    void StartOneJump();              // hops 0.4 up and down again
    void StopAfterTime(float t);      // halts everything t seconds later

    const engine::MethodTable& methods() const override;

private:
    void StopAnimate();
    void begin();

    engine::Routine Jump();
    engine::Routine ZoomInZoomOut();
    engine::Routine ZoomOutZoomIn();
    engine::Routine Wave();
    engine::Routine Shake();
    engine::Routine ScaleInY(engine::ObjectHandle obj);
    engine::Routine ZoomOutShakeZoomIn();
    engine::Routine OneJumpRoutine();

    engine::Vec3 Initialpos;
    engine::Vec3 InitialScale;
    engine::Vec3 ZoomScale;
    float ZoomFactor = 0.5f;
    float angle = 20;     // degrees, the half swing of Wave
    float speed = 4.5f;   // radians per second, the swing rate of Wave
    engine::Quat qStart, qEnd;
};

}  // namespace phonics
