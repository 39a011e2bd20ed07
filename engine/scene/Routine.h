#pragma once
// Routines: game code that runs over several frames, written as C++20
// coroutines. A routine belongs to a component: it stops when the component's
// node is destroyed or deactivated, and a RoutineHandle stops it early.
//
//   Routine Blink() { for (;;) { Toggle(); co_await WaitSeconds{0.5}; } }
//   m_Blink = StartRoutine(Blink());
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

/// Resume after this many seconds of (scaled) game time.
struct WaitSeconds { double seconds; };
/// Resume after this many frames (1 = next frame).
struct WaitFrames { int frames = 1; };
/// Resume on the first frame the predicate holds.
struct WaitUntil { std::function<bool()> predicate; };

class Routine {
public:
    enum class WaitKind { Frames, Seconds, Until };
    /// What a suspended routine waits for; filled by co_await, read by the scheduler.
    struct Wait {
        WaitKind kind = WaitKind::Frames;
        uint64_t frames = 1;
        double wakeTime = 0;  // relative when set, absolute once suspended
        std::function<bool()> until;
        uint64_t suspendFrame = 0;
    };

    struct promise_type {
        Wait wait;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(WaitSeconds w) {
            wait.kind = WaitKind::Seconds;
            wait.wakeTime = w.seconds;
            return {};
        }
        std::suspend_always await_transform(WaitFrames w) {
            wait.kind = WaitKind::Frames;
            wait.frames = w.frames < 1 ? 1 : static_cast<uint64_t>(w.frames);
            return {};
        }
        std::suspend_always await_transform(WaitUntil w) {
            wait.kind = WaitKind::Until;
            wait.until = std::move(w.predicate);
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : m_Handle(std::exchange(o.m_Handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { Destroy(); m_Handle = std::exchange(o.m_Handle, {}); }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    /// Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(m_Handle, {}); }

private:
    explicit Routine(Handle h) : m_Handle(h) {}
    void Destroy() { if (m_Handle) m_Handle.destroy(); m_Handle = {}; }
    Handle m_Handle;
};

/// Names a started routine; empty handles are allowed and do nothing.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(uint64_t id) : m_Id(id) {}
    /// Stops the routine if it is still running.
    void Stop() const;
    /// True until the routine finishes or is stopped.
    bool Running() const;
    bool operator==(const RoutineHandle&) const = default;

private:
    uint64_t m_Id = 0;
};

}  // namespace engine
