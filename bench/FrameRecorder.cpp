/*
 * Turns raw clock and allocation-counter readings into benchmark counters, in two ways.
 * MeasureSteps drives the benchmark loop itself and keeps only totals. An instance instead records
 * one entry per Begin and End pair around a frame the caller runs, MarkLast notes an index into
 * those entries, and Report condenses them at the end. Begin must come before each End on the same
 * thread, since both the CPU clock and the allocation count belong to the calling thread.
 */
#include "bench/FrameRecorder.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>

#include "engine/Engine.h"
#include "tests/support/AllocationCounter.h"

namespace {
double WallUs() {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// CPU time of the calling thread only, in microseconds: 2 s and 500,000 ns give 2,000,000 + 500 =
// 2,000,500.
double ThreadCpuUs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) * 1e-3;
}

// Takes the value at index size * percent / 100, rounded down, without interpolating, so the input
// must already be in ascending order. Ten values at 50 give index 5, the sixth value; the clamp
// matters at 100, where the index would equal the size.
double Percentile(std::vector<double>& sorted, std::size_t percent) {
    if (sorted.empty()) return 0.0;
    return sorted[std::min(sorted.size() - 1, sorted.size() * percent / 100)];
}
}  // namespace

void FrameRecorder::MeasureSteps(Engine& engine, benchmark::State& state) {
    std::uint64_t frames = 0;
    AllocationCounter::Scope scope;
    for (auto _ : state) {
        engine.Step(1.0f / 60.0f);
        ++frames;
    }
    // Read before touching the counters map, whose inserts allocate.
    const auto allocations = static_cast<double>(scope.Allocations());
    const auto bytes = static_cast<double>(scope.Bytes());
    state.counters["allocs"] = allocations;
    state.counters["allocs/frame"] = allocations / static_cast<double>(frames);
    state.counters["bytes/frame"] = bytes / static_cast<double>(frames);
}

// Room reserved here keeps push_back in End from reallocating until the expected count is passed.
FrameRecorder::FrameRecorder(std::size_t expectedFrames) { frames.reserve(expectedFrames); }

void FrameRecorder::Begin() {
    startAllocations = AllocationCounter::ThreadAllocations();
    startCpu = ThreadCpuUs();
    // The wall clock is read last here and first in End, so the other readings fall outside the
    // wall time.
    startWall = WallUs();
}

std::uint64_t FrameRecorder::End(bool steady) {
    const double wall = WallUs();
    const double cpu = ThreadCpuUs();
    // Taken before push_back, so growth of the frame list is not charged to this frame.
    const std::uint64_t made = AllocationCounter::ThreadAllocations() - startAllocations;
    frames.push_back(Frame{wall - startWall, cpu - startCpu, made, steady});
    return made;
}

void FrameRecorder::MarkLast() {
    if (!frames.empty()) marked.push_back(frames.size() - 1);
}

void FrameRecorder::Report(benchmark::State& state, const char* markedName) const {
    if (frames.empty()) return;
    std::vector<double> wall;
    wall.reserve(frames.size());
    std::uint64_t all = 0, steady = 0, steadyFrames = 0, steadyAllocating = 0, worst = 0, worstSteady = 0;
    double cpuTotal = 0.0;
    std::size_t worstFrame = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        wall.push_back(f.wallUs);
        cpuTotal += f.cpuUs;
        all += f.allocations;
        // Strictly greater, so the earliest of equal frames wins; if no frame allocated, index 0
        // stays.
        if (f.allocations > worst) {
            worst = f.allocations;
            worstFrame = i;
        }
        if (f.steady) {
            ++steadyFrames;
            steady += f.allocations;
            steadyAllocating += f.allocations ? 1 : 0;
            worstSteady = std::max(worstSteady, f.allocations);
        }
    }
    // The frames that are not steady (a cell streamed, a save): their allocations' median and mean.
    std::vector<double> others;
    for (const Frame& f : frames)
        if (!f.steady) others.push_back(static_cast<double>(f.allocations));
    std::sort(others.begin(), others.end());
    // Only the copy is sorted; frames keeps its recorded order, which the marked and worst indices
    // rely on.
    std::sort(wall.begin(), wall.end());
    const auto n = static_cast<double>(frames.size());
    state.counters["frames"] = n;
    state.counters["cpu_s"] = cpuTotal * 1e-6;
    state.counters["p50_us"] = Percentile(wall, 50);
    state.counters["p99_us"] = Percentile(wall, 99);
    state.counters["max_us"] = wall.back();
    state.counters["allocs/frame"] = static_cast<double>(all) / n;
    state.counters["steady_frames"] = static_cast<double>(steadyFrames);
    state.counters["steady_allocs/frame"] = steadyFrames ? static_cast<double>(steady) / static_cast<double>(steadyFrames) : 0.0;
    state.counters["steady_allocating"] = static_cast<double>(steadyAllocating);
    state.counters["steady_allocs_worst"] = static_cast<double>(worstSteady);
    state.counters["other_frames"] = static_cast<double>(others.size());
    state.counters["other_allocs_p50"] = Percentile(others, 50);
    state.counters["other_allocs/frame"] =
        others.empty() ? 0.0 : static_cast<double>(all - steady) / static_cast<double>(others.size());
    state.counters["worst_allocs"] = static_cast<double>(worst);
    state.counters["worst_allocs_us"] = frames[worstFrame].wallUs;
    if (!marked.empty()) {
        // The worst of the marked frames by CPU.
        const Frame* pick = nullptr;
        // Ties keep the earlier frame, and pick ends non-null because MarkLast stores an index
        // only once a frame exists.
        for (std::size_t i : marked)
            if (!pick || frames[i].cpuUs > pick->cpuUs) pick = &frames[i];
        const std::string name(markedName);
        state.counters[name + "_frames"] = static_cast<double>(marked.size());
        state.counters[name + "_cpu_us"] = pick->cpuUs;
        state.counters[name + "_wall_us"] = pick->wallUs;
        state.counters[name + "_allocs"] = static_cast<double>(pick->allocations);
    }
}
