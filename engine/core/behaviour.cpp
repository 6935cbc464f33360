/*
 * Hands a behaviour's routines and delayed calls to its engine's scheduler, while messages go
 * directly to the components of one object. A message is first checked against the registered
 * names, then delivered by slot id.
 */
#include "engine/core/behaviour.h"

namespace engine {

RoutineId Behaviour::StartRoutine(Routine routine) { return engine().scheduler().start(*this, std::move(routine)); }
void Behaviour::StopRoutine(RoutineId id) { engine().scheduler().stop(id); }
void Behaviour::StopAllRoutines() { engine().scheduler().stopAll(*this); }
void Behaviour::Invoke(std::string_view method, float delay) { engine().scheduler().invoke(*this, method, delay); }
void Behaviour::CancelInvoke(std::string_view method) { engine().scheduler().cancelInvoke(*this, method); }
void Behaviour::CancelInvoke() { engine().scheduler().cancelAllInvokes(*this); }
bool Behaviour::IsInvoking(std::string_view method) const { return engine().scheduler().isInvoking(*this, method); }
void Behaviour::SendMessage(std::string_view method) const { engine::SendMessage(gameObject(), method); }

bool answersTo(const GameObject& target, std::string_view method) {
    // A component already marked for destruction does not count as answering.
    for (const auto& c : target.components())
        if (!c->destroyRequested() && c->methods().has(method)) return true;
    return false;
}

void SendMessage(GameObject& target, std::string_view method) {
    // This check precedes the activity test, so an unknown name fails even on an inactive object,
    // where a known one is silently dropped.
    if (!answersTo(target, method))
        fail("SendMessage: nothing on '" + target.path() + "' answers to '" + std::string(method) + "'");
    if (!target.activeInHierarchy()) return;
    std::vector<SlotId> ids;  // a receiver may add or remove components
    for (const auto& c : target.components()) ids.push_back(c->id());
    World& world = target.world();
    // Each id is looked up just before its call and a null result is skipped; components added by
    // a receiver miss this message.
    for (SlotId id : ids)
        if (Component* c = world.componentAt(id)) c->methods().call(*c, method);
}

}  // namespace engine
