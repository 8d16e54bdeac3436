/*
 * Runs coroutines from a table of slots: Start places a routine in a slot and pumps it to its
 * first wait, Tick pumps the entries whose waits are met, and Sweep destroys what has ended.
 * Stopping only marks an entry, because the request may come from inside a coroutine that is still
 * on the call stack. The frames are destroyed once no pass is running, that is, when ticking is
 * back at 0.
 */
#include "engine/RoutineScheduler.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace {
// Follows the child links to the innermost routine, whose wait decides when the chain goes on; the
// ones above it are waiting for their child.
Routine::Handle Leaf(Routine::Handle h) {
    while (h.promise().wait.kind == Routine::WaitKind::Child && h.promise().wait.child) h = h.promise().wait.child;
    return h;
}

// Clears a wait that has been met, without building a new one.
void ClearWait(Routine::Wait& w) {
    w.kind = Routine::WaitKind::None;
    // Dropping the predicate also releases whatever it captured.
    if (w.predicate) w.predicate = nullptr;
    w.child = {};
}

bool Ready(const Routine::Wait& w, bool endOfFrame) {
    const int frame = Time::frameCount();
    switch (w.kind) {
        case Routine::WaitKind::None: return !endOfFrame;
        case Routine::WaitKind::NextFrame: return !endOfFrame && frame > w.frame;
        // A wait recorded in frame 10 with duringEndOfFrame set is not met until frame 11;
        // otherwise a loop on EndOfFrame would spin within one pass. Without the flag it is met in
        // frame 10.
        case Routine::WaitKind::EndOfFrame: return endOfFrame && (frame > w.frame || !w.duringEndOfFrame);
        // The tolerance absorbs rounding in the clock: a time of 1.9999999999 counts as having
        // reached 2.0.
        case Routine::WaitKind::Seconds: return !endOfFrame && frame > w.frame && Time::timeAsDouble() >= w.until - 1e-9;
        case Routine::WaitKind::RealSeconds:
            return !endOfFrame && frame > w.frame && Time::realtimeSinceStartupAsDouble() >= w.until - 1e-9;
        case Routine::WaitKind::Until: return !endOfFrame && frame > w.frame && w.predicate && w.predicate();
        // An empty predicate counts as false, so While ends in the next frame, whereas Until is
        // never met.
        case Routine::WaitKind::While: return !endOfFrame && frame > w.frame && !(w.predicate && w.predicate());
        case Routine::WaitKind::Child: return false;
    }
    return false;
}
}  // namespace

bool RoutineScheduler::OwnerLive(const Component& c) {
    // Component::IsActiveAndEnabled, inlined for the per-frame pass.
    return c.isEnabled && !c.destroyed && c.owner && c.owner->activeInHierarchy();
}

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.Valid()) return 0;
    std::uint32_t index = 0;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.push_back(std::make_unique<Entry>());
        stoppedSlots.push_back(1);
    }
    // Entries are held by pointer, so this reference stays valid when the routine itself calls
    // Start and the vector grows.
    Entry& entry = *slots[index];
    // A new generation makes handles to the slot's former routine fail in Find.
    ++entry.generation;
    entry.root = routine.Release();
    entry.owner = owner;
    entry.ownerLife = owner ? owner->LifeToken() : nullptr;
    entry.stopped = false;
    stoppedSlots[index] = 0;
    entry.waitsEndOfFrame = false;
    order.push_back(index);
    ++live;
    if (owner) ++owner->routineCount;
    // Generation in the high half, index plus one in the low half, so 0 names no routine. Slot 0
    // in its first generation gives 0x100000001.
    const RoutineHandle id = (static_cast<RoutineHandle>(entry.generation) << 32) | (index + 1u);

    // While ticking is raised, a Stop or Start made by the routine leaves the sweep to the
    // outermost pass.
    ++ticking;
    bool alive = Pump(entry, Engine::Current() && Engine::Current()->InEndOfFrame(), true);
    --ticking;
    if (!alive || entry.stopped) {
        MarkStopped(index);
        if (ticking == 0) Sweep();
        return 0;
    }
    NoteWait(entry, Leaf(entry.root).promise().wait.kind == Routine::WaitKind::EndOfFrame);
    return id;
}

// The leaf is looked up again after every resume, since the routine may have started a child,
// finished or been stopped. initial lets the first resume through without a wait to check.
bool RoutineScheduler::Pump(Entry& entry, bool endOfFrame, bool initial) {
    entry.running = true;
    while (!entry.stopped) {
        Routine::Handle leaf = Leaf(entry.root);
        if (leaf.done()) {
            // A finished root is left for Sweep to destroy; a finished child is destroyed here and
            // its parent resumed in the same pass.
            if (leaf == entry.root) break;
            Routine::Handle parent = leaf.promise().parent;
            // Has to happen before the child is destroyed, or Leaf could later follow a dangling
            // handle.
            ClearWait(parent.promise().wait);
            leaf.destroy();
            parent.resume();
            continue;
        }
        if (!initial && !Ready(leaf.promise().wait, endOfFrame)) {
            entry.running = false;
            NoteWait(entry, leaf.promise().wait.kind == Routine::WaitKind::EndOfFrame);
            return true;
        }
        initial = false;
        // Cleared before resuming, because the routine records its next wait while it runs.
        ClearWait(leaf.promise().wait);
        leaf.resume();
    }
    entry.running = false;
    return false;
}

// Keeps endOfFrameWaits exact, which lets Tick skip the end-of-frame pass when the count is 0.
void RoutineScheduler::NoteWait(Entry& entry, bool waits) {
    if (waits == entry.waitsEndOfFrame) return;
    entry.waitsEndOfFrame = waits;
    if (waits) {
        ++endOfFrameWaits;
    } else {
        --endOfFrameWaits;
    }
}

void RoutineScheduler::MarkStopped(std::uint32_t index) {
    Entry& entry = *slots[index];
    // A second stop of the same entry must not lower the counters again.
    if (entry.stopped) return;
    entry.stopped = true;
    stoppedSlots[index] = 1;
    --live;
    ++toSweep;
    if (entry.waitsEndOfFrame) {
        entry.waitsEndOfFrame = false;
        --endOfFrameWaits;
    }
    // The life token is checked first, as the owner and its counter may already be gone.
    if (entry.owner && entry.ownerLife && *entry.ownerLife) --entry.owner->routineCount;
}

std::uint32_t RoutineScheduler::Find(RoutineHandle id) const {
    const std::uint64_t index = (id & 0xffffffffu);
    if (index == 0 || index > slots.size()) return 0;
    const Entry& entry = *slots[index - 1];
    // A different generation means that the slot has been reused since the handle was given out.
    if (entry.generation != static_cast<std::uint32_t>(id >> 32) || entry.stopped) return 0;
    return static_cast<std::uint32_t>(index);
}

void RoutineScheduler::DestroyChain(Routine::Handle root) {
    // Children are owned by their parents' waits; destroy leaf first.
    while (root) {
        Routine::Handle parent;
        Routine::Handle h = root;
        while (h.promise().wait.kind == Routine::WaitKind::Child && h.promise().wait.child) {
            parent = h;
            h = h.promise().wait.child;
        }
        h.destroy();
        if (!parent) return;
        parent.promise().wait.child = {};
    }
}

void RoutineScheduler::Stop(RoutineHandle id) {
    if (std::uint32_t slot = Find(id)) MarkStopped(slot - 1);
    if (ticking == 0) Sweep();
}

void RoutineScheduler::StopOwner(const Component* owner) {
    // An owner without routines is spared the scan. Null has no counter and selects the routines
    // started without an owner.
    if (owner && owner->routineCount == 0) return;
    for (std::uint32_t index : order) {
        if (slots[index]->owner == owner) MarkStopped(index);
    }
    if (ticking == 0) Sweep();
}

void RoutineScheduler::StopAll() {
    for (std::uint32_t index : order) MarkStopped(index);
    if (ticking == 0) Sweep();
}

bool RoutineScheduler::IsRunning(RoutineHandle id) const { return Find(id) != 0; }

void RoutineScheduler::Tick(bool endOfFrame) {
    if (endOfFrame && endOfFrameWaits == 0) return;
    ++ticking;
    // Routines started during this pass were already run to their first suspension.
    const std::size_t count = order.size();
    // Indexed rather than iterated, because a nested Start can append to order and move its
    // storage.
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = order[i];
        if (stoppedSlots[index]) continue;
        Entry& e = *slots[index];
        if (endOfFrame && !e.waitsEndOfFrame) continue;
        // The token is tested before the owner is dereferenced. A disabled or inactive owner ends
        // the routine rather than pausing it.
        if (e.owner && (!e.ownerLife || !*e.ownerLife || !OwnerLive(*e.owner))) {
            MarkStopped(index);
            continue;
        }
        if (!Pump(e, endOfFrame, false)) MarkStopped(index);
    }
    --ticking;
    if (ticking == 0) Sweep();
}

void RoutineScheduler::Sweep() {
    // Destroying a frame can run destructors that stop (or start) other routines; loop until stable.
    if (sweeping) return;
    sweeping = true;
    while (toSweep > 0) {
        toSweep = 0;
        std::size_t kept = 0;
        dying.clear();
        for (std::uint32_t index : order) {
            if (stoppedSlots[index] && !slots[index]->running) {
                dying.push_back(index);
            } else {
                if (stoppedSlots[index]) ++toSweep;  // still on the stack; freed by a later sweep
                order[kept++] = index;
            }
        }
        order.resize(kept);
        // The entries left over are still running, so another round now would free nothing.
        if (dying.empty()) break;
        for (std::uint32_t index : dying) {
            Entry& entry = *slots[index];
            // The slot is emptied and released before the frames are destroyed, because a
            // destructor may call Start and be given this very slot.
            Routine::Handle root = entry.root;
            entry.root = {};
            entry.owner = nullptr;
            entry.ownerLife.reset();
            freeSlots.push_back(index);
            if (root) DestroyChain(root);
        }
    }
    sweeping = false;
}
