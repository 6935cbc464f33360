// Small behaviours that give the tracing scenes their life. Each works on its own
// object only and acts when the object is created, before its first frame, or every frame.
#pragma once

#include "engine/core/behaviour.h"

// Removes its object 1 s after the object's first frame.
class FlareSelfDestroy : public engine::Behaviour {
public:
    void Start() override;

private:
    engine::Routine DestroyRoutine();
};

// Puts two emitters 0.5 units in from the bottom corners of the screen.
class Sparklesbursts : public engine::Behaviour {
public:
    engine::ObjectHandle leftObject, rightObject;
    void Start() override;
    void remapReferences(const engine::CloneMap& map) override;
};

// Puts two emitters on the top corners of the screen.
class SparklesTopFlow : public engine::Behaviour {
public:
    engine::ObjectHandle leftObject, rightObject;
    void Start() override;
    void remapReferences(const engine::CloneMap& map) override;
};
