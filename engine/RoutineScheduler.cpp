#include "engine/RoutineScheduler.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace {
Routine::Handle Leaf(Routine::Handle h) {
    while (h.promise().wait.kind == Routine::WaitKind::Child && h.promise().wait.child) h = h.promise().wait.child;
    return h;
}

bool Ready(const Routine::Wait& w, bool endOfFrame) {
    const int frame = Time::frameCount();
    switch (w.kind) {
        case Routine::WaitKind::None: return !endOfFrame;
        case Routine::WaitKind::NextFrame: return !endOfFrame && frame > w.frame;
        case Routine::WaitKind::EndOfFrame: return endOfFrame && (frame > w.frame || !w.duringEndOfFrame);
        case Routine::WaitKind::Seconds: return !endOfFrame && frame > w.frame && Time::timeAsDouble() >= w.until - 1e-9;
        case Routine::WaitKind::RealSeconds:
            return !endOfFrame && frame > w.frame && Time::realtimeSinceStartup() >= w.until - 1e-9;
        case Routine::WaitKind::Until: return !endOfFrame && frame > w.frame && w.predicate && w.predicate();
        case Routine::WaitKind::While: return !endOfFrame && frame > w.frame && !(w.predicate && w.predicate());
        case Routine::WaitKind::Child: return false;
    }
    return false;
}
}  // namespace

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.Valid()) return 0;
    auto entry = std::make_unique<Entry>();
    entry->id = ++nextId;
    entry->root = routine.Release();
    entry->owner = owner;
    entry->ownerLife = owner ? owner->LifeToken() : nullptr;
    Entry& ref = *entry;
    entries.push_back(std::move(entry));
    ++ticking;
    bool alive = Pump(ref, Engine::Current() && Engine::Current()->InEndOfFrame(), true);
    --ticking;
    if (!alive || ref.stopped) {
        DestroyChain(ref.root);
        ref.root = {};
        ref.stopped = true;
        if (ticking == 0) Compact();
        return 0;
    }
    return ref.id;
}

bool RoutineScheduler::Pump(Entry& entry, bool endOfFrame, bool initial) {
    entry.running = true;
    while (!entry.stopped) {
        Routine::Handle leaf = Leaf(entry.root);
        if (leaf.done()) {
            if (leaf == entry.root) break;
            Routine::Handle parent = leaf.promise().parent;
            parent.promise().wait = Routine::Wait{};
            leaf.destroy();
            parent.resume();
            continue;
        }
        if (!initial && !Ready(leaf.promise().wait, endOfFrame)) {
            entry.running = false;
            return true;
        }
        initial = false;
        leaf.promise().wait = Routine::Wait{};
        leaf.resume();
    }
    entry.running = false;
    return false;
}

void RoutineScheduler::DestroyChain(Routine::Handle root) {
    // Children are owned by their parents' waits; destroy leaf first.
    std::vector<Routine::Handle> chain;
    for (Routine::Handle h = root; h;) {
        chain.push_back(h);
        h = h.promise().wait.kind == Routine::WaitKind::Child ? h.promise().wait.child : Routine::Handle{};
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) it->destroy();
}

void RoutineScheduler::Stop(RoutineHandle id) {
    for (auto& e : entries) {
        if (e->id == id) e->stopped = true;
    }
    if (ticking == 0) Compact();
}

void RoutineScheduler::StopOwner(const Component* owner) {
    for (auto& e : entries) {
        if (e->owner == owner) e->stopped = true;
    }
    if (ticking == 0) Compact();
}

void RoutineScheduler::StopAll() {
    for (auto& e : entries) e->stopped = true;
    if (ticking == 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle id) const {
    return std::any_of(entries.begin(), entries.end(), [&](const auto& e) { return e->id == id && !e->stopped; });
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(), [](const auto& e) { return !e->stopped; }));
}

void RoutineScheduler::Tick(bool endOfFrame) {
    ++ticking;
    // Routines started during this pass were already run to their first suspension.
    std::size_t count = entries.size();
    for (std::size_t i = 0; i < count && i < entries.size(); ++i) {
        Entry& e = *entries[i];
        if (e.stopped) continue;
        if (e.owner && (!e.ownerLife || !*e.ownerLife || !e.owner->IsActiveAndEnabled())) {
            e.stopped = true;
            continue;
        }
        if (!Pump(e, endOfFrame, false)) e.stopped = true;
    }
    --ticking;
    if (ticking == 0) Compact();
}

void RoutineScheduler::Compact() {
    // Destroying a frame can run destructors that stop other routines; loop until stable.
    for (;;) {
        auto it = std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e->stopped && !e->running; });
        if (it == entries.end()) return;
        std::unique_ptr<Entry> dead = std::move(*it);
        entries.erase(it);
        if (dead->root) DestroyChain(dead->root);
    }
}
