// Runs timed routines and delayed calls by name. Both belong to a component (their
// owner) and end with it. Stopping routines never touches delayed calls, and the
// reverse. Resume order within one pass: the order they were started / scheduled.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"
#include "engine/time/clock.h"
#include "engine/time/routine.h"

namespace engine {

using RoutineId = std::uint64_t;  // 0 = none

class Scheduler : public WorldObserver {
public:
    Scheduler(const Clock& clock, World& world);
    ~Scheduler() override;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // --- timed routines
    RoutineId start(Component& owner, Routine routine);  // runs it now, up to its first wait
    void stop(RoutineId id);
    void stopAll(const Component& owner);
    bool isRunning(RoutineId id) const;
    std::size_t routineCount() const;           // live (not stopped, not finished)

    // --- delayed calls
    void invoke(Component& owner, std::string_view method, float delay);  // unknown name fails
    void cancelInvoke(const Component& owner, std::string_view method);
    void cancelAllInvokes(const Component& owner);
    bool isInvoking(const Component& owner, std::string_view method) const;
    std::size_t pendingCallCount() const;

    // Seconds until the next delayed call or timed routine is due (game time; unscaled
    // waits counted as they are): 0 while a routine resumes every frame or at its end,
    // infinity when nothing waits. A platform may sleep that long when nothing else moves.
    double secondsUntilDue() const;

    // --- frame passes
    void runDelayedCalls();   // after Update
    void resumeRoutines();    // after the delayed calls
    void resumeEndOfFrame();  // after drawing
    void clear();             // scene replacement: drops everything without resuming; between frames only

    void componentDeactivated(Component& c) override { stopAll(c); }
    void componentRemoving(Component& c) override;

private:
    struct Entry {
        RoutineId id;
        SlotId owner;
        Routine::Handle handle;
        WaitState wait;
        double due = 0;                    // seconds waits: when to resume
        std::uint64_t suspendedFrame = 0;  // a wait never ends in the frame it began
        std::uint64_t suspendedPass = 0;
        bool stopped = false;
    };
    struct Call {
        SlotId owner;
        std::string method;
        double due;
        std::uint64_t scheduledFrame;
        bool done = false;
    };

    bool ownerCanRun(SlotId owner) const;
    void resume(Entry& e);
    bool due(const Entry& e) const;
    void sweep();
    void dropAll();

    const Clock& clock_;
    World& world_;
    std::vector<std::unique_ptr<Entry>> routines_;
    std::vector<Call> calls_;
    RoutineId nextId_ = 1;
    std::uint64_t pass_ = 0;
    int depth_ = 0;  // > 0 while a pass or a resume runs: sweeping waits
};

}  // namespace engine
