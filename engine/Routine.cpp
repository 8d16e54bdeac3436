#include "engine/Routine.h"

#include <exception>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"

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
    if (this != &other) {
        if (handle) handle.destroy();
        handle = other.handle;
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
    parent.promise().wait = std::move(wait);
    child.promise().parent = parent;
    return child;  // run the child now, up to its first suspension
}

namespace RoutineWaits {
void Suspend(Routine::Handle h, Routine::Wait wait) {
    wait.frame = Time::frameCount();
    Engine* engine = Engine::Current();
    wait.duringEndOfFrame = engine && engine->InEndOfFrame();
    h.promise().wait = std::move(wait);
}
}  // namespace RoutineWaits

void NextFrame::await_suspend(Routine::Handle h) const {
    Routine::Wait w;
    w.kind = Routine::WaitKind::NextFrame;
    RoutineWaits::Suspend(h, std::move(w));
}

void EndOfFrame::await_suspend(Routine::Handle h) const {
    Routine::Wait w;
    w.kind = Routine::WaitKind::EndOfFrame;
    RoutineWaits::Suspend(h, std::move(w));
}

void Seconds::await_suspend(Routine::Handle h) const {
    Routine::Wait w;
    w.kind = Routine::WaitKind::Seconds;
    w.until = Time::timeAsDouble() + seconds;
    RoutineWaits::Suspend(h, std::move(w));
}

void RealSeconds::await_suspend(Routine::Handle h) const {
    Routine::Wait w;
    w.kind = Routine::WaitKind::RealSeconds;
    w.until = static_cast<double>(Time::realtimeSinceStartup()) + seconds;
    RoutineWaits::Suspend(h, std::move(w));
}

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
