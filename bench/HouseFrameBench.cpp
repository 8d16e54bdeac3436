#include <benchmark/benchmark.h>

#include "bench/FrameRecorder.h"
#include "tests/support/BootedProgram.h"

namespace {
// The house as the program boots it: the default profile, start-up through to "Main", then idle frames.
// Reports the time and the heap allocations of one steady frame.
void BM_HouseSteadyFrame(benchmark::State& state) {
    BootedProgram program("hoplark-bench-house");
    if (!program.InMain()) {
        state.SkipWithError("start-up did not reach Main");
        return;
    }
    // Let the house settle (tweens, first-frame set-up) before measuring.
    program.Step(600);
    FrameRecorder::MeasureSteps(program.GetEngine(), state);
}
BENCHMARK(BM_HouseSteadyFrame)->Unit(benchmark::kMicrosecond);
}  // namespace
