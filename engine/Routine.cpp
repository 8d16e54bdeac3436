/*
 * The suspension side of coroutine routines. Awaiting something stores a Wait in the routine's
 * promise, saying what it waits for and in which frame it began; the routine then stays suspended
 * until it is resumed from outside. Awaiting another Routine instead links parent and child and
 * runs the child at once. A Routine object owns its coroutine frame and destroys it, and frames
 * come from RoutineFramePool.
 */
#include "engine/Routine.h"

#include <exception>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/RoutineFramePool.h"
#include "engine/Time.h"

void* Routine::promise_type::operator new(std::size_t size) { return RoutineFramePool::Allocate(size); }

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept { RoutineFramePool::Free(frame, size); }

// Rethrowing is how the current exception's type is found. Nothing leaves this handler, so the
// coroutine goes on to its final suspension as if it had finished.
void Routine::promise_type::unhandled_exception() {
    // Game logic does not throw; a routine that does ends here with a log line.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine: stopped by exception: ") + e.what());
    } catch (...) {
        Log::Error("Routine: stopped by unknown exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    // Without this check a self move would destroy the frame it is about to keep.
    if (this != &other) {
        if (handle) handle.destroy();
        handle = other.handle;
        // Leaves a single owner, so the frame is not destroyed twice.
        other.handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) {
    Handle child = Release();
    Wait wait;
    wait.kind = WaitKind::Child;
    wait.child = child;
    wait.frame = Time::frameCount();
    // Both links must be in place before the child runs, which happens as soon as this function
    // returns its handle.
    parent.promise().wait = std::move(wait);
    child.promise().parent = parent;
    return child;  // run the child now, up to its first suspension
}

namespace RoutineWaits {
// Overwrites the frame and end-of-frame marks, so callers fill in only the kind and its data. With
// no current engine the mark is false.
void Suspend(Routine::Handle h, Routine::Wait wait) {
    wait.frame = Time::frameCount();
    Engine* engine = Engine::Current();
    wait.duringEndOfFrame = engine && engine->InEndOfFrame();
    h.promise().wait = std::move(wait);
}
}  // namespace RoutineWaits

namespace {
// Fills the promise's wait in place: the common waits carry no predicate to move.
void SuspendFor(Routine::Handle h, Routine::WaitKind kind, double until = 0.0) {
    Routine::Wait& w = h.promise().wait;
    w.kind = kind;
    w.until = until;
    if (w.predicate) w.predicate = nullptr;
    w.child = {};
    w.frame = Time::frameCount();
    Engine* engine = Engine::Current();
    w.duringEndOfFrame = engine && engine->InEndOfFrame();
}
}  // namespace

void NextFrame::await_suspend(Routine::Handle h) const { SuspendFor(h, Routine::WaitKind::NextFrame); }

void EndOfFrame::await_suspend(Routine::Handle h) const { SuspendFor(h, Routine::WaitKind::EndOfFrame); }

void Seconds::await_suspend(Routine::Handle h) const {
    // Stored as a deadline, not a countdown: 2.5 seconds awaited at time 10 gives 12.5.
    SuspendFor(h, Routine::WaitKind::Seconds, Time::timeAsDouble() + seconds);
}

// Same deadline scheme, measured on the real time clock instead.
void RealSeconds::await_suspend(Routine::Handle h) const {
    SuspendFor(h, Routine::WaitKind::RealSeconds, Time::realtimeSinceStartupAsDouble() + seconds);
}

// Goes through Suspend because it carries a predicate, which SuspendFor would clear.
void Until::await_suspend(Routine::Handle h) const {
    Routine::Wait w;
    w.kind = Routine::WaitKind::Until;
    w.predicate = predicate;
    RoutineWaits::Suspend(h, std::move(w));
}

void While::await_suspend(Routine::Handle h) const {
    Routine::Wait w;
    w.kind = Routine::WaitKind::While;
    w.predicate = predicate;
    RoutineWaits::Suspend(h, std::move(w));
}
