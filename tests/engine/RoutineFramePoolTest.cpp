#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/RoutineFramePool.h"
#include "tests/EmptyTestScene.h"

namespace {
struct Sounds : Component {
    int ended = 0;
    // A cool-down as the coin sound's: a few frames, then done.
    Routine CoolDown(int frames) {
        for (int i = 0; i < frames; ++i) co_await NextFrame();
        ++ended;
    }
};
}  // namespace

TEST(RoutineFramePoolTest, SizesShareAClassAndFreedFramesComeBackFirst) {
    // Counts are taken around each step: earlier tests of the process may have left frames in the lists.
    void* a = RoutineFramePool::Allocate(100);
    std::memset(a, 0xab, 128);  // the whole class is usable
    const std::size_t before = RoutineFramePool::KeptFrames();
    RoutineFramePool::Free(a, 100);
    EXPECT_EQ(RoutineFramePool::KeptFrames(), before + 1);
    void* b = RoutineFramePool::Allocate(120);  // same 128-byte class
    EXPECT_EQ(b, a);
    EXPECT_EQ(RoutineFramePool::KeptFrames(), before);
    void* c = RoutineFramePool::Allocate(130);  // the next class: other storage
    EXPECT_NE(c, a);
    const std::size_t withC = RoutineFramePool::KeptFrames();
    RoutineFramePool::Free(b, 120);
    RoutineFramePool::Free(c, 130);
    EXPECT_EQ(RoutineFramePool::KeptFrames(), withC + 2);
    // Frames beyond the pooled sizes go straight back to the heap.
    void* big = RoutineFramePool::Allocate(RoutineFramePool::MaxPooledSize + 1);
    RoutineFramePool::Free(big, RoutineFramePool::MaxPooledSize + 1);
    EXPECT_EQ(RoutineFramePool::KeptFrames(), withC + 2);
}

TEST(RoutineFramePoolTest, KeepsABoundedNumberPerClass) {
    std::vector<void*> frames;
    for (std::size_t i = 0; i < RoutineFramePool::MaxKeptPerClass + 10; ++i) frames.push_back(RoutineFramePool::Allocate(2000));
    const std::size_t before = RoutineFramePool::KeptFrames();
    for (void* f : frames) RoutineFramePool::Free(f, 2000);
    EXPECT_LE(RoutineFramePool::KeptFrames() - before, RoutineFramePool::MaxKeptPerClass);
}

TEST(RoutineFramePoolTest, RoutinesStartedAfterOthersEndedReuseTheirFrames) {
    Engine engine;
    LoadEmptyTestScene(engine);
    auto* sounds = GameObject::Create("Sounds")->AddComponent<Sounds>();
    // Warm: one round of cool-downs, all ended and their frames returned.
    for (int i = 0; i < 4; ++i) sounds->StartRoutine(sounds->CoolDown(2));
    engine.Run(3);
    ASSERT_EQ(sounds->ended, 4);
    const std::size_t warm = RoutineFramePool::KeptFrames();
    ASSERT_GE(warm, 4u);
    // A steady stretch: one cool-down at a time, each taking the frame the last one gave back.
    for (int round = 0; round < 20; ++round) {
        const RoutineHandle id = sounds->StartRoutine(sounds->CoolDown(1));
        ASSERT_NE(id, 0u);
        EXPECT_EQ(RoutineFramePool::KeptFrames(), warm - 1);
        engine.Step(1.0f / 60.0f);
        EXPECT_FALSE(engine.Routines().IsRunning(id));
        EXPECT_EQ(RoutineFramePool::KeptFrames(), warm);
    }
    EXPECT_EQ(sounds->ended, 24);
    // A stopped routine hands its frame back as well.
    const RoutineHandle stopped = sounds->StartRoutine(sounds->CoolDown(100));
    sounds->StopRoutine(stopped);
    EXPECT_EQ(RoutineFramePool::KeptFrames(), warm);
}
