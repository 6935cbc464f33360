// On every balloon: it drifts off slowly in a random direction, grows to full size from
// half a second on, and can be tapped only after its first second.
#pragma once

#include "engine/core/behaviour.h"

namespace popping {

class Destroy : public engine::Behaviour {
public:
    void Start() override;  // drift, float, and the two delayed calls below
    void ScaleUp();         // "ScaleUp": to full size over 1 s
    void EnableCollider();  // "EnableCollider": tappable from now on

    const engine::MethodTable& methods() const override;
};

}  // namespace popping
