#include "engine/Signal.h"

#include <gtest/gtest.h>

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
