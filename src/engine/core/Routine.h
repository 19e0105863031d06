#pragma once
// Routine: a timed routine written as a C++20 coroutine. A component starts it with StartRoutine;
// it runs at once up to its first wait, then resumes once per frame in the routine phase:
//
//   Routine Component::Blink() {
//       for (int i = 0; i < 3; ++i) {
//           Show(false);
//           co_await Wait{0.25};   // a quarter of a second of game time
//           Show(true);
//           co_await NextFrame{};  // the next frame
//       }
//       co_await OtherRoutine();   // runs the other one to its end, then goes on
//   }
//
// A routine is owned by its component and stops when the component's node is hidden or
// destroyed. A failure inside a routine is logged and ends it (and every routine awaiting it).
// Mind lifetimes as with any coroutine: parameters are copied into the routine, but a lambda
// coroutine's captures are not; prefer member functions and free functions.

#include "engine/core/Time.h"

#include <exception>
#include <limits>
#include <utility>

// libc++ 13 (the browser build's library) has the coroutine types only in std::experimental, where
// the compiler then looks for them too.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
} // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
} // namespace engine::coro
#endif

namespace engine {

struct NextFrame {};
struct Wait {
    double seconds;
};

class Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct promise_type {
        enum class WaitKind { None, NextFrame, Seconds, Child };

        const Time* time = nullptr;
        WaitKind waitKind = WaitKind::None;
        int64_t fromFrame = 0;
        double until = 0;
        Handle child{};
        std::exception_ptr failure;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }

        coro::suspend_always await_transform(NextFrame) {
            waitKind = WaitKind::NextFrame;
            fromFrame = time->frameCount;
            return {};
        }
        coro::suspend_always await_transform(Wait wait) {
            waitKind = WaitKind::Seconds;
            fromFrame = time->frameCount;
            until = time->time + wait.seconds;
            return {};
        }
        auto await_transform(Routine childRoutine);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Done() const { return !handle || handle.done(); }

    // Resumes the routine if what it waits for has come; returns true while it still runs.
    // A failure inside it is passed on once it has ended.
    bool Step(const Time& now);

    // The game time of the routine's next step: the end of its wait, or lowest() when it waits
    // for the next frame; infinity once it has ended. The frame loop sleeps until the earliest.
    double WakeTime() const { return Done() ? std::numeric_limits<double>::infinity() : WakeTime(handle); }

private:
    explicit Routine(Handle h) : handle(h) {}
    static double WakeTime(Handle h);
    void Reset() {
        if (handle) handle.destroy();
        handle = {};
    }
    static bool Resume(Handle h, const Time& now);

    Handle handle{};
};

inline auto Routine::promise_type::await_transform(Routine childRoutine) {
    struct ChildAwaiter {
        Routine routine;
        promise_type& parent;

        bool await_ready() const { return routine.Done(); }
        bool await_suspend(Handle) {
            // The child starts at once, as if it stood inline; if it ends without waiting, so
            // does the wait.
            if (!Routine::Resume(routine.handle, *parent.time)) return false;
            parent.waitKind = WaitKind::Child;
            parent.child = routine.handle;
            return true;
        }
        void await_resume() {
            parent.child = {};
            if (routine.handle && routine.handle.promise().failure)
                std::rethrow_exception(routine.handle.promise().failure);
        }
    };
    if (childRoutine.handle) childRoutine.handle.promise().time = time;
    return ChildAwaiter{std::move(childRoutine), *this};
}

inline bool Routine::Resume(Handle h, const Time& now) {
    promise_type& p = h.promise();
    p.time = &now;
    switch (p.waitKind) {
    case promise_type::WaitKind::None:
        break;
    case promise_type::WaitKind::NextFrame:
        if (now.frameCount <= p.fromFrame) return true;
        break;
    case promise_type::WaitKind::Seconds:
        if (now.frameCount <= p.fromFrame || now.time < p.until) return true;
        break;
    case promise_type::WaitKind::Child:
        if (Resume(p.child, now)) return true;
        break;
    }
    p.waitKind = promise_type::WaitKind::None;
    h.resume();
    return !h.done();
}

inline double Routine::WakeTime(Handle h) {
    const promise_type& p = h.promise();
    switch (p.waitKind) {
    case promise_type::WaitKind::Seconds:
        return p.until;
    case promise_type::WaitKind::Child:
        return WakeTime(p.child);
    default:
        return std::numeric_limits<double>::lowest();
    }
}

inline bool Routine::Step(const Time& now) {
    if (Done()) return false;
    if (Resume(handle, now)) return true;
    if (handle.promise().failure) std::rethrow_exception(handle.promise().failure);
    return false;
}

} // namespace engine
