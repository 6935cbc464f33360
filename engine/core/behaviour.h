// Behaviours: the game's components. On top of the lifecycle of Component they start
// timed routines, schedule delayed calls by method name and send messages.
#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/time/routine.h"
#include "engine/time/scheduler.h"

namespace engine {

// A behaviour names the methods it answers to:
//   class Dot : public engine::Behaviour {
//   public:
//       void FadeIn();
//       const engine::MethodTable& methods() const override {
//           static const auto table = engine::MethodTable::of<Dot>({{"FadeIn", &Dot::FadeIn}});
//           return table;
//       }
//   };
class Behaviour : public Component {
public:
    // --- timed routines (owned by this behaviour)
    RoutineId StartRoutine(Routine routine);   // runs it now up to its first wait
    void StopRoutine(RoutineId id);
    void StopAllRoutines();                    // only this behaviour's; never its delayed calls

    // --- delayed calls by registered name
    void Invoke(std::string_view method, float delaySeconds);
    void CancelInvoke(std::string_view method);  // every pending call of that name
    void CancelInvoke();                         // all of them
    bool IsInvoking(std::string_view method) const;

    // Calls `method` on every behaviour of this object that answers to it. A name that
    // none of them answers to is a programming error, like an unknown delayed call.
    void SendMessage(std::string_view method) const;

    Engine& engine() const { return *world().engine(); }
};

void SendMessage(GameObject& target, std::string_view method);  // same, for any object
bool answersTo(const GameObject& target, std::string_view method);  // some component has the name

}  // namespace engine
