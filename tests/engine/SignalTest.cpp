#include "engine/Signal.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

TEST(SignalTest, ConnectAndDisconnectDuringRaise) {
    Signal<int> signal;
    std::vector<std::string> calls;
    SignalConnection second = 0;
    SignalConnection first = signal.Connect([&](int v) {
        calls.push_back("first" + std::to_string(v));
        signal.Disconnect(second);                                                   // not called this raise
        signal.Connect([&](int w) { calls.push_back("late" + std::to_string(w)); });  // first called next raise
    });
    second = signal.Connect([&](int v) { calls.push_back("second" + std::to_string(v)); });
    signal.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first1"}));
    signal.Disconnect(first);
    calls.clear();
    signal.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"late2"}));
    EXPECT_EQ(signal.ListenerCount(), 1u);
}

TEST(SignalTest, ListenerMayDestroyTheSignal) {
    auto signal = std::make_unique<Signal<>>();
    int calls = 0;
    signal->Connect([&] { ++calls; signal.reset(); });
    signal->Connect([&] { ++calls; });
    signal->Raise();
    EXPECT_EQ(calls, 2);  // the raise finishes over the state it started with
}

// A listener that connects many others while it runs (the list grows under it) still reads its own
// captures; those it connected first run in the next raise.
TEST(SignalTest, ListenerKeepsItsCapturesWhileTheListGrows) {
    Signal<> signal;
    std::vector<int> seen;
    int marker = 7;
    signal.Connect([&signal, &seen, marker] {
        for (int i = 0; i < 100; ++i) signal.Connect([&seen] { seen.push_back(1); });
        seen.push_back(marker);
    });
    signal.Raise();
    EXPECT_EQ(seen, std::vector<int>{7});
    seen.clear();
    signal.DisconnectAll();
    signal.Raise();
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(signal.ListenerCount(), 0u);
}

// Disconnecting in every position relative to the running listener: those disconnected are not
// called again in the same raise, the rest keep their order, and the next raise sees the same.
TEST(SignalTest, DisconnectDuringRaiseKeepsOrder) {
    struct Case {
        const char* name;
        int disconnector;             // the listener that disconnects
        std::vector<int> disconnects;  // whom it disconnects
        std::vector<int> firstRaise;
        std::vector<int> secondRaise;
    };
    const std::vector<Case> cases = {
        {"itself", 2, {2}, {0, 1, 2, 3, 4}, {0, 1, 3, 4}},
        {"a later one", 1, {3}, {0, 1, 2, 4}, {0, 1, 2, 4}},
        {"an earlier one", 3, {0}, {0, 1, 2, 3, 4}, {1, 2, 3, 4}},
        {"all but itself", 2, {0, 1, 3, 4}, {0, 1, 2}, {2}},
        {"one twice", 0, {4, 4}, {0, 1, 2, 3}, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Signal<> signal;
        std::vector<int> calls;
        std::vector<SignalConnection> ids(5);
        bool disconnected = false;
        for (int i = 0; i < 5; ++i) {
            ids[i] = signal.Connect([&, i] {
                calls.push_back(i);
                if (i != c.disconnector || disconnected) return;
                disconnected = true;
                for (int d : c.disconnects) signal.Disconnect(ids[d]);
            });
        }
        signal.Raise();
        EXPECT_EQ(calls, c.firstRaise);
        calls.clear();
        signal.Raise();
        EXPECT_EQ(calls, c.secondRaise);
        EXPECT_EQ(signal.ListenerCount(), c.secondRaise.size());
    }
}

// Many disconnects between raises, in an order unlike the connections', and connections between
// them: the survivors and the newcomers are called in connection order, each once.
TEST(SignalTest, ManyDisconnectsKeepConnectionOrder) {
    Signal<> signal;
    std::vector<int> calls;
    std::vector<SignalConnection> ids;
    for (int i = 0; i < 1000; ++i) ids.push_back(signal.Connect([&calls, i] { calls.push_back(i); }));
    std::vector<int> expected;
    for (int i = 0; i < 1000; ++i) {
        if (i % 3 != 0) expected.push_back(i);
    }
    for (int i = 999; i >= 0; --i) {
        if (i % 3 == 0) signal.Disconnect(ids[i]);
        if (i == 501) {
            ids.push_back(signal.Connect([&calls] { calls.push_back(1000); }));
            signal.Disconnect(ids[i]);  // again: no effect
        }
    }
    expected.push_back(1000);
    signal.Disconnect(0);        // never handed out
    signal.Disconnect(1000000);  // never handed out
    EXPECT_EQ(signal.ListenerCount(), expected.size());
    signal.Raise();
    EXPECT_EQ(calls, expected);
}

// A listener is let go when it is disconnected (at the raise's end when one is under way), and its
// destructor may use the signal.
TEST(SignalTest, DisconnectedListenerIsReleased) {
    Signal<> signal;
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    SignalConnection held = signal.Connect([token] {});
    token.reset();
    SignalConnection other = signal.Connect([] {});
    signal.Disconnect(held);
    EXPECT_TRUE(watch.expired());

    // Released at the end of the raise that disconnected it.
    token = std::make_shared<int>(0);
    watch = token;
    SignalConnection self = 0;
    self = signal.Connect([&signal, &self, token] { signal.Disconnect(self); });
    token.reset();
    bool expiredInRaise = true;
    signal.Connect([&] { expiredInRaise = watch.expired(); });
    signal.Raise();
    EXPECT_FALSE(expiredInRaise);
    EXPECT_TRUE(watch.expired());

    // A destructor that disconnects another listener.
    struct OnDestroy {
        std::function<void()> run;
        ~OnDestroy() {
            if (run) run();
        }
    };
    auto hook = std::make_shared<OnDestroy>();
    hook->run = [&signal, other] { signal.Disconnect(other); };
    SignalConnection hooked = signal.Connect([hook] {});
    hook.reset();
    signal.Disconnect(hooked);
    EXPECT_EQ(signal.ListenerCount(), 1u);  // the one counting in the raise above
}
