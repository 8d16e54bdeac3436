#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

#include "engine/Log.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/BootedProgram.h"

namespace {
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The program's start-up from the loading scene to the house ("Main" with the loader finished), as
// the headless program plays it (worker tasks finished between frames). "frame_cpu_ms" is the frame
// thread's CPU, without the workers' share; "frame_allocs" its heap allocations.
void BM_BootToHouse(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Error);
    for (auto _ : state) {
        const auto wallStart = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuMs();
        const std::uint64_t allocsStart = AllocationCounter::ThreadAllocations();
        bool inMain = false;
        {
            BootedProgram program("hoplark-bench-boot");
            inMain = program.InMain();
            state.counters["wall_ms"] =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
            state.counters["frame_cpu_ms"] = ThreadCpuMs() - cpuStart;
            state.counters["frame_allocs"] = static_cast<double>(AllocationCounter::ThreadAllocations() - allocsStart);
            state.PauseTiming();
        }
        state.ResumeTiming();
        if (!inMain) {
            state.SkipWithError("the house did not open");
            return;
        }
    }
}
BENCHMARK(BM_BootToHouse)->Iterations(1)->Unit(benchmark::kMillisecond);
}  // namespace
