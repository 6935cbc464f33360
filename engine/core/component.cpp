#include "engine/core/component.h"

#include "engine/core/world.h"

namespace engine {

World& Component::world() const { return owner_->world(); }

void Component::setEnabled(bool enabled) {
    if (owner_) owner_->world().setComponentEnabled(*this, enabled);
    else enabled_ = enabled;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyRequested_ && owner_ && owner_->activeInHierarchy() && !owner_->destroyRequested();
}

const MethodTable& Component::methods() const {
    static const MethodTable none;
    return none;
}

}  // namespace engine
