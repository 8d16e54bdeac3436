#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

using SignalConnection = std::uint64_t;

// A list of listeners raised in connection order. Connecting or disconnecting while a raise is under
// way is safe: a listener connected during a raise is first called by the next raise, one disconnected
// during a raise is not called again, not even later in the same raise.
template <typename... Args>
class Signal {
public:
    SignalConnection Connect(std::function<void(Args...)> listener) {
        SignalConnection id = ++state->nextId;
        state->slots.push_back(Slot{id, std::move(listener), true});
        return id;
    }

    void Disconnect(SignalConnection id) {
        for (auto& slot : state->slots) {
            if (slot.id == id) slot.live = false;
        }
        Compact();
    }

    void DisconnectAll() {
        for (auto& slot : state->slots) slot.live = false;
        Compact();
    }

    std::size_t ListenerCount() const {
        std::size_t n = 0;
        for (const auto& slot : state->slots) n += slot.live ? 1 : 0;
        return n;
    }

    void Raise(Args... args) {
        // Keep the state alive even if the owner of the signal is destroyed by a listener.
        std::shared_ptr<State> keep = state;
        std::size_t count = keep->slots.size();
        ++keep->raising;
        for (std::size_t i = 0; i < count && i < keep->slots.size(); ++i) {
            if (!keep->slots[i].live) continue;
            auto fn = keep->slots[i].fn;  // copy: the vector may grow while it runs
            fn(args...);
        }
        --keep->raising;
        if (keep->raising == 0) CompactState(*keep);
    }

    void operator()(Args... args) { Raise(args...); }

private:
    struct Slot {
        SignalConnection id;
        std::function<void(Args...)> fn;
        bool live;
    };
    struct State {
        std::vector<Slot> slots;
        SignalConnection nextId = 0;
        int raising = 0;
    };

    static void CompactState(State& s) {
        std::erase_if(s.slots, [](const Slot& slot) { return !slot.live; });
    }
    void Compact() {
        if (state->raising == 0) CompactState(*state);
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
