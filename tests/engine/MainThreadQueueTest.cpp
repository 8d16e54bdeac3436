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
