// Timed routines: C++20 coroutines owned by the behaviour that starts them, and the
// waits they can co_await. Sections: Routine · waits.
#pragma once

#include "engine/time/coroutine_compat.h"

#include <exception>
#include <utility>

namespace engine {

enum class WaitKind { None, NextFrame, Seconds, SecondsUnscaled, EndOfFrame };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double seconds = 0;
};

//   engine::Routine Blink(float period) {          // parameters by value
//       while (true) { co_await engine::WaitSeconds{period}; ... }
//   }
//   StartRoutine(Blink(0.3f));
//
// Rules that keep them safe: never capture in a coroutine lambda; pass values, not
// references; re-fetch scene objects through handles after every co_await.
class Routine {
public:
    struct promise_type {
        WaitState wait;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    Handle release() { return std::exchange(handle_, {}); }  // the scheduler takes ownership
    bool valid() const { return static_cast<bool>(handle_); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    WaitState state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = state; }
    void await_resume() const noexcept {}
};
}  // namespace detail

// ---- waits

// Resumes after the Updates of the first frame in which `seconds` of game time have run out.
struct WaitSeconds {
    float seconds;
    detail::WaitAwaiter operator co_await() const { return {{WaitKind::Seconds, seconds}}; }
};
// The same in unscaled (real) time.
struct WaitSecondsUnscaled {
    float seconds;
    detail::WaitAwaiter operator co_await() const { return {{WaitKind::SecondsUnscaled, seconds}}; }
};
// Resumes after the Updates of the next frame.
struct NextFrame {
    detail::WaitAwaiter operator co_await() const { return {{WaitKind::NextFrame, 0}}; }
};
// Resumes after this frame has been drawn.
struct EndOfFrame {
    detail::WaitAwaiter operator co_await() const { return {{WaitKind::EndOfFrame, 0}}; }
};

}  // namespace engine
