#pragma once
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

class Engine;

// Per-frame figures of a played stretch: wall and thread-CPU time and heap allocations (the frame
// thread's, as a service's own writer thread runs beside the frames), each frame marked steady or not
// by the caller. Report writes p50, p99 and max frame time and allocations per
// frame over all frames, the steady ones, the others and the worst one.
//
//   FrameRecorder frames(36000);
//   frames.Begin(); engine.Step(dt); frames.End(steady);
class FrameRecorder {
public:
    // Times one engine step per benchmark iteration and reports the heap allocations per frame.
    static void MeasureSteps(Engine& engine, benchmark::State& state);

    explicit FrameRecorder(std::size_t expectedFrames);

    void Begin();
    // Returns the allocations the frame made.
    std::uint64_t End(bool steady);
    // Marks the last recorded frame as the one to report on its own (e.g. the periodic save's).
    void MarkLast();

    std::size_t Frames() const { return frames.size(); }
    void Report(benchmark::State& state, const char* markedName = "marked") const;

private:
    struct Frame {
        double wallUs = 0.0;
        double cpuUs = 0.0;
        std::uint64_t allocations = 0;
        bool steady = false;
    };
    std::vector<Frame> frames;
    std::vector<std::size_t> marked;
    double startWall = 0.0;
    double startCpu = 0.0;
    std::uint64_t startAllocations = 0;
};
