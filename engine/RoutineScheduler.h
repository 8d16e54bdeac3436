#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Routine.h"

class Component;

// Owns the running routines and resumes them: once per frame after Update, and at the end of frame
// for those waiting on EndOfFrame, in the order they were started. Entries live in reused slots and a
// handle names its slot and the slot's generation, so stopping and looking up take constant time;
// finished entries leave the frame order in one sweep after the pass. Main thread only.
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
    std::size_t Count() const { return live; }

    // endOfFrame: the pass after LateUpdate; otherwise the pass after Update.
    void Tick(bool endOfFrame);

private:
    struct Entry {
        Routine::Handle root;
        Component* owner = nullptr;
        std::shared_ptr<bool> ownerLife;
        std::uint32_t generation = 0;
        bool stopped = true;
        bool running = false;
        bool waitsEndOfFrame = false;  // its leaf waits on EndOfFrame
    };

    // Resumes the entry while its leaf is ready; false once it has finished.
    bool Pump(Entry& entry, bool endOfFrame, bool initial);
    void NoteWait(Entry& entry, bool waitsEndOfFrame);
    static bool OwnerLive(const Component& c);
    void MarkStopped(std::uint32_t index);
    // The slot index + 1 of a running routine, 0 when the handle names none.
    std::uint32_t Find(RoutineHandle id) const;
    static void DestroyChain(Routine::Handle root);
    // Frees the stopped entries and drops them from the frame order.
    void Sweep();

    std::vector<std::unique_ptr<Entry>> slots;
    std::vector<std::uint8_t> stoppedSlots;  // Entry::stopped by slot, read by the passes and the sweep
    std::vector<std::uint32_t> freeSlots;
    std::vector<std::uint32_t> order;  // slots in start order
    std::vector<std::uint32_t> dying;  // scratch of Sweep
    std::size_t live = 0;
    std::size_t toSweep = 0;
    std::size_t endOfFrameWaits = 0;
    int ticking = 0;
    bool sweeping = false;
};
