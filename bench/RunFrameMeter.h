#pragma once
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

class AllocationTrace;
class Engine;
class stCell;

// Steps a run over the streamed course one frame at a time, timing each step and counting the heap
// allocations of its steady frames: those in which no cell was planned, added or released and no
// model arrived (such frames are the course's, not the steady run's).
// HOPLARK_ALLOC_TRACE=1 (or =others) prints where the steady (or the other) frames allocated.
class RunFrameMeter {
public:
    explicit RunFrameMeter(std::size_t expectedFrames);
    ~RunFrameMeter();

    // One engine step, `cells` being the run controller's.
    void Step(Engine& engine, const std::vector<std::shared_ptr<stCell>>& cells, float dt);
    // The frame times (median, p99, max) and the steady frames' allocations.
    void Report(benchmark::State& state);
    // The most one steady frame allocated.
    std::uint64_t WorstSteady() const { return worstSteady; }

private:
    std::vector<double> frames;
    std::uint64_t steadyAllocations = 0;
    std::uint64_t steadyFrames = 0;
    std::uint64_t allocatingSteadyFrames = 0;
    std::uint64_t worstSteady = 0;
    std::unique_ptr<AllocationTrace> trace;
};
