/*
 * Drives coroutines and calls by method name for the components that own them. A routine runs to
 * its first wait inside start, resume records that wait, and the later passes compare the record
 * with the clock. Stopping and cancelling set flags first; sweep frees stopped routines once
 * depth_ is back to 0, and runDelayedCalls erases finished calls at its end. This split lets
 * routines and called methods start, stop or schedule others while a loop is still walking the
 * lists.
 */
#include "engine/time/scheduler.h"

#include <algorithm>
#include <limits>
#include <typeinfo>

#include "engine/core/engine.h"
#include "engine/core/failure.h"
#include "engine/core/scoped_count.h"

namespace engine {

Scheduler::Scheduler(const Clock& clock, World& world) : clock_(clock), world_(world) {
    world_.addObserver(this);
}

Scheduler::~Scheduler() {
    // Unsubscribing first keeps world events caused by destructors in the routine frames from
    // coming back here during dropAll.
    world_.removeObserver(this);
    dropAll();
}

bool Scheduler::ownerCanRun(SlotId owner) const {
    // The owner is looked up by id each time, so no component pointer is held across frames and a
    // null result counts as unable to run.
    Component* c = world_.componentAt(owner);
    return c && c->gameObject().activeInHierarchy() && !c->gameObject().destroyRequested();
}

// ---- routines

RoutineId Scheduler::start(Component& owner, Routine routine) {
    if (!routine.valid()) fail("start: empty routine");
    if (!owner.gameObject().activeInHierarchy()) {
        logWarning("a timed routine cannot start on the inactive object '" + owner.gameObject().name() + "'");
        return 0;
    }
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = owner.id();
    // Ownership moves only after the checks above; a refused routine is still freed by Routine's
    // own destructor.
    entry->handle = routine.release();
    // This reference survives growth of routines_ during resume, because the vector moves the
    // unique_ptrs and not the entries.
    Entry& e = *entry;
    routines_.push_back(std::move(entry));
    RoutineId id = e.id;
    resume(e);
    return id;
}

void Scheduler::resume(Entry& e) {
    {
        const ScopedCount inside(depth_);
        e.handle.resume();
    }
    // The promise can be read even after the routine has finished: final_suspend suspends, so the
    // frame exists until sweep destroys it.
    auto& promise = e.handle.promise();
    if (promise.error) {
        // Set before the rethrow, so a later sweep drops the entry even if fail leaves by an
        // exception.
        e.stopped = true;
        std::exception_ptr error = std::exchange(promise.error, nullptr);
        try {
            std::rethrow_exception(error);
        } catch (const ProgrammingError& err) {
            fail(err.what());
        } catch (const std::exception& err) {
            logWarning(std::string("a timed routine stopped with an error: ") + err.what());
        } catch (...) {
            logWarning("a timed routine stopped with an unknown error");
        }
        return;
    }
    if (e.handle.done()) {
        e.stopped = true;
        return;
    }
    e.wait = promise.wait;
    e.suspendedFrame = clock_.frame;
    e.suspendedPass = pass_;
    // Example: WaitSeconds{0.2} reached at game time 1.0 gives due = 1.2. Waits without a duration
    // carry 0 seconds, and their due is not consulted.
    double base = e.wait.kind == WaitKind::SecondsUnscaled ? clock_.unscaledTime : clock_.time;
    e.due = base + e.wait.seconds;
}

bool Scheduler::due(const Entry& e) const {
    // A wait begun in frame 7 is first considered in frame 8, even WaitSeconds{0}. EndOfFrame
    // waits take the default below, as resumeEndOfFrame has its own test.
    if (e.stopped || e.suspendedFrame >= clock_.frame) return false;
    switch (e.wait.kind) {
        case WaitKind::NextFrame: return true;
        case WaitKind::Seconds: return clock_.time + kTimeEpsilon >= e.due;
        case WaitKind::SecondsUnscaled: return clock_.unscaledTime + kTimeEpsilon >= e.due;
        default: return false;
    }
}

void Scheduler::resumeRoutines() {
    ++pass_;
    {
        const ScopedCount inside(depth_);
        const std::size_t count = routines_.size();  // routines started in this pass wait
        // Walks by index because a resumed routine may grow routines_; depth_ keeps sweep from
        // shrinking it below count meanwhile.
        for (std::size_t i = 0; i < count; ++i) {
            Entry& e = *routines_[i];
            if (e.stopped) continue;
            // An inactive owner ends the routine for good; reactivating the object does not
            // continue it.
            if (!ownerCanRun(e.owner)) { e.stopped = true; continue; }
            if (due(e)) resume(e);
        }
    }
    sweep();
}

void Scheduler::resumeEndOfFrame() {
    ++pass_;
    const std::uint64_t pass = pass_;
    {
        const ScopedCount inside(depth_);
        const std::size_t count = routines_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry& e = *routines_[i];
            // Compares passes, not frames, so a wait begun earlier in this frame can end now. If
            // this is pass 8, a wait recorded in pass 7 resumes; one begun again during this pass
            // records 8 and is left for the next end of frame.
            if (e.stopped || e.wait.kind != WaitKind::EndOfFrame || e.suspendedPass >= pass) continue;
            if (!ownerCanRun(e.owner)) { e.stopped = true; continue; }
            resume(e);
        }
    }
    sweep();
}

void Scheduler::stop(RoutineId id) {
    for (auto& e : routines_)
        if (e->id == id) e->stopped = true;
    sweep();
}

void Scheduler::stopAll(const Component& owner) {
    for (auto& e : routines_)
        if (e->owner == owner.id()) e->stopped = true;
    sweep();
}

bool Scheduler::isRunning(RoutineId id) const {
    for (const auto& e : routines_)
        if (e->id == id) return !e->stopped;
    return false;
}

std::size_t Scheduler::routineCount() const {
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(),
                                                  [](const auto& e) { return !e->stopped; }));
}

// A stopped routine's frame is destroyed only when no routine is running, so a
// routine that stops itself finishes its step first.
void Scheduler::sweep() {
    if (depth_ > 0) return;
    // The stable partition keeps the live routines in start order, which is also their resume
    // order.
    auto firstDead = std::stable_partition(routines_.begin(), routines_.end(),
                                           [](const auto& e) { return !e->stopped; });
    // Dead entries leave routines_ before their frames are destroyed, so a destructor that calls
    // back into the scheduler finds a consistent list.
    std::vector<std::unique_ptr<Entry>> dead;
    for (auto it = firstDead; it != routines_.end(); ++it) dead.push_back(std::move(*it));
    routines_.erase(firstDead, routines_.end());
    for (auto& e : dead) e->handle.destroy();  // may run destructors of the frame's locals
}

// ---- delayed calls

void Scheduler::invoke(Component& owner, std::string_view method, float delay) {
    if (!owner.methods().has(method))
        fail("Invoke: " + std::string(typeid(owner).name()) + " has no method named '" + std::string(method) + "'");
    double seconds = delay < 0 ? 0.0 : static_cast<double>(delay);
    // Storing the current frame makes even a zero delay wait: a call made in frame 10 runs in
    // frame 11 at the earliest.
    calls_.push_back({owner.id(), std::string(method), clock_.time + seconds, clock_.frame});
}

void Scheduler::cancelInvoke(const Component& owner, std::string_view method) {
    // Only flags the calls, since a method run by runDelayedCalls may cancel while that loop is
    // indexing calls_.
    for (Call& c : calls_)
        if (c.owner == owner.id() && c.method == method) c.done = true;
}

void Scheduler::cancelAllInvokes(const Component& owner) {
    for (Call& c : calls_)
        if (c.owner == owner.id()) c.done = true;
}

bool Scheduler::isInvoking(const Component& owner, std::string_view method) const {
    for (const Call& c : calls_)
        if (!c.done && c.owner == owner.id() && c.method == method) return true;
    return false;
}

double Scheduler::secondsUntilDue() const {
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto& e : routines_) {
        if (e->stopped) continue;
        switch (e->wait.kind) {
            case WaitKind::Seconds: soonest = std::min(soonest, e->due - clock_.time); break;
            case WaitKind::SecondsUnscaled: soonest = std::min(soonest, e->due - clock_.unscaledTime); break;
            default: return 0;  // every frame, or at the end of this one
        }
    }
    for (const Call& c : calls_)
        if (!c.done) soonest = std::min(soonest, c.due - clock_.time);
    // An overdue wait gives a negative difference, raised to 0 here. With the clock at 1.2, a
    // routine due at 1.5 and a call due at 1.4 give 0.2.
    return std::max(soonest, 0.0);
}

std::size_t Scheduler::pendingCallCount() const {
    return static_cast<std::size_t>(std::count_if(calls_.begin(), calls_.end(), [](const Call& c) { return !c.done; }));
}

void Scheduler::runDelayedCalls() {
    const std::size_t count = calls_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (calls_[i].done || calls_[i].scheduledFrame >= clock_.frame) continue;
        if (clock_.time + kTimeEpsilon < calls_[i].due) continue;
        // Flagged before the call, so inside the method isInvoking no longer counts this one and
        // the method can schedule itself again.
        calls_[i].done = true;
        Component* target = world_.componentAt(calls_[i].owner);
        // Fires on disabled behaviours and deactivated objects; not on destroyed ones.
        if (!target || target->gameObject().destroyRequested()) continue;
        std::string method = calls_[i].method;  // the call may schedule more and move calls_
        target->methods().call(*target, method);
    }
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.done; }), calls_.end());
}

void Scheduler::componentRemoving(Component& c) {
    stopAll(c);
    cancelAllInvokes(c);
}

void Scheduler::clear() {
    if (depth_ > 0 || (world_.engine() && world_.engine()->midFrame()))
        fail("Scheduler::clear: not allowed during a frame or from a routine (it would free the running "
             "routine's own frame); stop routines instead, or load a scene");
    dropAll();
}

void Scheduler::dropAll() {
    for (auto& e : routines_) e->stopped = true;
    sweep();
    // Emptied after the sweep, so calls queued by destructors of the destroyed frames go too.
    calls_.clear();
}

}  // namespace engine
