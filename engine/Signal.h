#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

using SignalConnection = std::uint64_t;

// A list of listeners raised in connection order. Connecting or disconnecting while a raise is under
// way is safe: a listener connected during a raise is first called by the next raise, one disconnected
// during a raise is not called again, not even later in the same raise. A raise allocates nothing:
// listeners stay where they are (the list holds them by pointer) and removal waits for the outermost
// raise to end.
template <typename... Args>
class Signal {
public:
    SignalConnection Connect(std::function<void(Args...)> listener) {
        SignalConnection id = ++state->nextId;
        state->slots.push_back(std::make_unique<Slot>(Slot{id, std::move(listener), true}));
        return id;
    }

    // Amortised O(1) besides the search: the slot is marked and its listener let go at once (after
    // the raise when one is under way), and the empty slots are swept when they are more than half.
    void Disconnect(SignalConnection id) {
        // Kept alive through the call: a listener's destructor may destroy the signal's owner.
        std::shared_ptr<State> keep = state;
        State& s = *keep;
        // Ids grow with each connection and the list keeps connection order: sorted by id.
        auto it = std::lower_bound(s.slots.begin(), s.slots.end(), id,
                                   [](const std::unique_ptr<Slot>& slot, SignalConnection wanted) { return slot->id < wanted; });
        if (it == s.slots.end() || (*it)->id != id || !(*it)->live) return;
        Slot& slot = **it;
        slot.live = false;
        ++s.dead;
        if (s.raising > 0) return;  // the listener may be running; the raise's end removes it
        // Destroyed when this returns, once the list is in order: its destructor may use the signal.
        std::function<void(Args...)> gone = std::move(slot.fn);
        slot.fn = nullptr;
        if (s.dead * 2 > s.slots.size()) CompactState(s);
    }

    void DisconnectAll() {
        for (auto& slot : state->slots) {
            if (slot->live) ++state->dead;
            slot->live = false;
        }
        Compact();
    }

    std::size_t ListenerCount() const { return state->slots.size() - state->dead; }

    void Raise(Args... args) {
        // Keep the state alive even if the owner of the signal is destroyed by a listener.
        std::shared_ptr<State> keep = state;
        State& s = *keep;
        // Listeners connected from here on sit past the end and wait for the next raise.
        const std::size_t count = s.slots.size();
        ++s.raising;
        for (std::size_t i = 0; i < count; ++i) {
            Slot& slot = *s.slots[i];
            if (slot.live) slot.fn(args...);
        }
        --s.raising;
        if (s.raising == 0 && s.dead > 0) CompactState(s);
    }

    void operator()(Args... args) { Raise(args...); }

private:
    struct Slot {
        SignalConnection id;
        std::function<void(Args...)> fn;
        bool live;
    };
    struct State {
        // Each listener on the heap: a listener may connect others while it runs, and its closure
        // must not move under it when the list grows.
        std::vector<std::unique_ptr<Slot>> slots;
        std::size_t dead = 0;  // disconnected slots not yet removed
        SignalConnection nextId = 0;
        int raising = 0;
        std::vector<std::unique_ptr<Slot>> scratch;  // reused by CompactState
    };

    static void CompactState(State& s) {
        // Move the dead slots out first: destroying a listener may run code that touches the signal.
        // They go into the state's scratch list, taken out for the while so that a compaction from a
        // listener's destructor finds it empty; its capacity is kept for the next compaction.
        std::vector<std::unique_ptr<Slot>> gone = std::move(s.scratch);
        gone.clear();
        for (auto& slot : s.slots) {
            if (!slot->live) gone.push_back(std::move(slot));
        }
        std::erase(s.slots, nullptr);
        s.dead = 0;
        gone.clear();
        if (gone.capacity() > s.scratch.capacity()) s.scratch = std::move(gone);
    }
    void Compact() {
        // Kept alive through the compaction: a listener's destructor may destroy the signal's owner.
        std::shared_ptr<State> keep = state;
        if (keep->raising == 0 && keep->dead > 0) CompactState(*keep);
    }

    std::shared_ptr<State> state = std::make_shared<State>();
};

// Disconnects on destruction.
template <typename... Args>
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Signal<Args...>& signal, std::function<void(Args...)> fn)
        : signal(&signal), id(signal.Connect(std::move(fn))) {}
    ~ScopedConnection() { Reset(); }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    void Reset() {
        if (signal) signal->Disconnect(id);
        signal = nullptr;
    }

private:
    Signal<Args...>* signal = nullptr;
    SignalConnection id = 0;
};
