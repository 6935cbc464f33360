/*
 * Links a component to its owner's world and to the signals it listens to, which it holds weakly
 * and cuts by clearing a flag.
 */
#include "engine/core/component.h"

#include <algorithm>

#include "engine/core/signal.h"
#include "engine/core/world.h"

namespace engine {

Component::~Component() { severConnections(); }

World& Component::world() const { return owner_->world(); }

void Component::setEnabled(bool enabled) {
    // Once attached, the world makes the change; before that there is no world to tell, so only
    // the flag is stored.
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

namespace engine {

void Component::holdConnection(std::weak_ptr<detail::SignalLink> link) {
    // Dropping expired links here keeps the list from growing when a component reconnects
    // repeatedly.
    std::erase_if(connections_, [](const auto& l) { return l.expired(); });
    connections_.push_back(std::move(link));
}

void Component::cutConnections() {
    for (auto& weak : connections_)
        if (auto link = weak.lock()) link->connected = false;
    connections_.clear();
}

}  // namespace engine
