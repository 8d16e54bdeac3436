#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>

// Routines are C++20 coroutines that the engine resumes once per frame. A routine starts on a
// component (Component::StartRoutine) and runs at once up to its first co_await. It stops when it
// returns, when stopped by handle, or when its component is disabled or destroyed.
//
// Write routines as member functions or free functions taking their inputs by value; a lambda
// coroutine must not capture anything it uses after its first suspension.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, NextFrame, EndOfFrame, Seconds, RealSeconds, Until, While, Child };

    struct Wait {
        WaitKind kind = WaitKind::None;
        double until = 0.0;           // Seconds: scaled time; RealSeconds: real time
        std::function<bool()> predicate;
        int frame = 0;                // frame in which the routine suspended
        bool duringEndOfFrame = false;
        Handle child;
    };

    struct promise_type {
        Wait wait;
        Handle parent;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Frames come from the routine frame pool (RoutineFramePool).
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle Release() {
        Handle h = handle;
        handle = {};
        return h;
    }
    bool Valid() const { return static_cast<bool>(handle); }

    // co_await of another routine runs it as a child; the parent resumes when it finishes.
    bool await_ready() const noexcept { return !handle; }
    std::coroutine_handle<> await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    Handle handle;
};

using RoutineHandle = std::uint64_t;

namespace RoutineWaits {
void Suspend(Routine::Handle h, Routine::Wait wait);
}

// Resumes in the next frame, after Update.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes at the end of the current frame, after LateUpdate.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes once the scaled time has advanced by the given seconds (never in the same frame).
struct Seconds {
    float seconds;
    explicit Seconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes once real (unscaled) time has advanced by the given seconds.
struct RealSeconds {
    float seconds;
    explicit RealSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes in the first later frame in which the predicate holds.
struct Until {
    std::function<bool()> predicate;
    explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes in the first later frame in which the predicate no longer holds.
struct While {
    std::function<bool()> predicate;
    explicit While(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
