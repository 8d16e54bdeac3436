#pragma once
#include <memory>
#include <vector>

#include "engine/Routine.h"

class Component;

// Owns the running routines and resumes them: once per frame after Update, and at the end of frame
// for those waiting on EndOfFrame. Main thread only.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine up to its first suspension; returns 0 when it finished at once.
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle id);
    void StopOwner(const Component* owner);
    void StopAll();
    bool IsRunning(RoutineHandle id) const;
    std::size_t Count() const;

    // endOfFrame: the pass after LateUpdate; otherwise the pass after Update.
    void Tick(bool endOfFrame);

private:
    struct Entry {
        RoutineHandle id = 0;
        Routine::Handle root;
        Component* owner = nullptr;
        std::shared_ptr<bool> ownerLife;
        bool stopped = false;
        bool running = false;
    };

    // Resumes the entry while its leaf is ready; false once it has finished.
    bool Pump(Entry& entry, bool endOfFrame, bool initial);
    static void DestroyChain(Routine::Handle root);
    void Compact();

    std::vector<std::unique_ptr<Entry>> entries;
    RoutineHandle nextId = 0;
    int ticking = 0;
};
