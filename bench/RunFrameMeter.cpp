/*
 * Times single engine steps and counts the heap allocations made in them, keeping apart the frames
 * in which the course changed. Step compares the state before and after a frame, records every
 * duration, and adds allocations to the totals only for steady frames. Report turns what was
 * gathered into benchmark counters, while an optional trace prints when the meter is destroyed.
 */
#include "bench/RunFrameMeter.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>

#include "core/TempData.h"
#include "engine/Engine.h"
#include "runner/PoolingManager.h"
#include "runner/stCell.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/AllocationTrace.h"

RunFrameMeter::RunFrameMeter(std::size_t expectedFrames) {
    // Room for the expected frames up front, so the list need not reallocate and copy during the
    // run.
    frames.reserve(expectedFrames);
    // Stays null unless a trace was requested, hence the checks before each use.
    if (AllocationTrace::Requested()) trace = std::make_unique<AllocationTrace>(AllocationTrace::SteadyFrames());
}

RunFrameMeter::~RunFrameMeter() {
    if (trace) trace->Report(std::cerr, 12);
}

void RunFrameMeter::Step(Engine& engine, const std::vector<std::shared_ptr<stCell>>& cells, float dt) {
    const std::size_t cellsBefore = cells.size();
    const stCell* firstBefore = cellsBefore ? cells.front().get() : nullptr;
    const stCell* lastBefore = cellsBefore ? cells.back().get() : nullptr;
    // Held through the frame, so a cell made in it cannot take the storage, and address, of either.
    const std::weak_ptr<stCell> firstHeld = cellsBefore ? cells.front() : nullptr;
    const std::weak_ptr<stCell> lastHeld = cellsBefore ? cells.back() : nullptr;
    const std::size_t instancesBefore = PoolingManager::TotalInstances();
    const std::size_t queuedBefore = TempData::tileSpawnList.size();
    const std::uint64_t allocationsBefore = AllocationCounter::Allocations();
    if (trace) trace->Start();
    const auto start = std::chrono::steady_clock::now();
    engine.Step(dt);
    const auto end = std::chrono::steady_clock::now();
    // Read before the duration is stored, so growth of the meter's own list is never charged to
    // the frame.
    const std::uint64_t made = AllocationCounter::Allocations() - allocationsBefore;
    frames.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    // Size alone misses a swap: dropping the first of five cells and appending another leaves
    // five, but both end pointers differ. An empty list compares as null at both ends.
    const bool courseChanged = cells.size() != cellsBefore || PoolingManager::TotalInstances() != instancesBefore ||
                               TempData::tileSpawnList.size() != queuedBefore ||
                               (cells.empty() ? nullptr : cells.front().get()) != firstBefore ||
                               (cells.empty() ? nullptr : cells.back().get()) != lastBefore;
    if (trace) {
        trace->EndFrame(!courseChanged);
        trace->Stop();
    }
    // The duration is already recorded, so the timing figures cover changed frames too.
    if (courseChanged) return;
    ++steadyFrames;
    steadyAllocations += made;
    allocatingSteadyFrames += made ? 1 : 0;
    worstSteady = std::max(worstSteady, made);
}

// Needs at least one recorded frame, since the median and maximum index into the list. Sorting in
// place loses the frame order.
void RunFrameMeter::Report(benchmark::State& state) {
    std::sort(frames.begin(), frames.end());
    state.counters["frame_median_us"] = frames[frames.size() / 2];
    // For 36000 frames this is index 35640, with 359 entries after it.
    state.counters["frame_p99_us"] = frames[frames.size() * 99 / 100];
    state.counters["frame_max_us"] = frames.back();
    state.counters["steady_frames"] = static_cast<double>(steadyFrames);
    state.counters["steady_allocs_per_frame"] =
        steadyFrames ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames) : 0.0;
    state.counters["steady_frames_allocating"] = static_cast<double>(allocatingSteadyFrames);
}
