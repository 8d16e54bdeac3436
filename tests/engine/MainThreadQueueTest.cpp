#include <gtest/gtest.h>

#include <vector>

#include "engine/MainThreadQueue.h"

TEST(MainThreadQueueTest, RunsInOrderAndWorkPostedWhileDrainingWaitsForTheNextDrain) {
    MainThreadQueue queue;
    std::vector<int> ran;
    for (int round = 0; round < 3; ++round) {  // the storage passes between queue and batch each round
        queue.Post([&] { ran.push_back(1); });
        queue.Post([&] {
            ran.push_back(2);
            queue.Post([&] { ran.push_back(3); });
        });
        EXPECT_EQ(queue.Drain(), 2u);
        EXPECT_EQ(ran, (std::vector<int>{1, 2}));
        EXPECT_EQ(queue.Pending(), 1u);
        EXPECT_EQ(queue.Drain(), 1u);
        EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
        ran.clear();
    }
    EXPECT_EQ(queue.Drain(), 0u);
}

TEST(MainThreadQueueTest, ADrainFromInsideAWorkItemRunsTheNewWorkAndLeavesTheBatchWhole) {
    MainThreadQueue queue;
    std::vector<int> ran;
    queue.Post([&] {
        ran.push_back(1);
        queue.Post([&] { ran.push_back(2); });
        EXPECT_EQ(queue.Drain(), 1u);
    });
    queue.Post([&] { ran.push_back(3); });
    EXPECT_EQ(queue.Drain(), 2u);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(queue.Pending(), 0u);
}

// Work posted some drains ahead runs in the drain it names, among work posted meanwhile where a
// chain of one-drain posts would have put it.
TEST(MainThreadQueueTest, WorkPostedAheadRunsInItsDrainInTheOrderOfAChainOfPosts) {
    MainThreadQueue queue;
    std::vector<int> ran;
    queue.PostAfter(3, [&] { ran.push_back(3); });
    queue.Post([&] { ran.push_back(1); });
    queue.PostAfter(0, [&] { ran.push_back(0); });  // read as the next drain
    queue.Drain();
    EXPECT_EQ(ran, (std::vector<int>{1, 0}));
    queue.Post([&] { ran.push_back(4); });  // after the hop of 3 was posted again by the drain
    queue.Drain();
    EXPECT_EQ(ran, (std::vector<int>{1, 0, 4}));
    queue.Post([&] { ran.push_back(5); });
    queue.Drain();
    // The hop re-posted itself in the second drain, before 5 was posted.
    EXPECT_EQ(ran, (std::vector<int>{1, 0, 4, 3, 5}));
    EXPECT_EQ(queue.Pending(), 0u);
}
