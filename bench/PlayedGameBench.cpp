#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <iostream>

#include "bench/FrameRecorder.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Log.h"
#include "runner/CsDashmere.h"
#include "tests/support/AllocationTrace.h"
#include "tests/support/BootedProgram.h"
#include "tests/support/RunCourseShape.h"

namespace {
constexpr int TenMinutes = 60 * 60 * 10;

// The real run as a player starts it from the house of the booted program ("Main" with its coins,
// pickups, house and menus), kept alive for ten minutes of game time by the shield and waterproof aids.
// Steady frames are those in which the course planned, added, released or filled no cell.
void BM_PlayedRun(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // A save past the run tutorial, whose tiles would stop the pet for their gestures.
        bool saved = false;
        BootedProgram program("hoplark-bench-played-run",
                              [&saved](BootedProgram& p) { saved = p.Call({"special", "played-save", "1"}); });
        Log::SetMinimumLevel(LogLevel::Error);
        for (int i = 0; i < 240; ++i) program.PlayFrame();
        bool started = saved && program.InMain() && program.Call({"run", "start"});
        for (int i = 0; started && i < 600 && TempData::gameState != GameState::Playing; ++i) program.PlayFrame();
        CsDashmere* controller = CsDashmere::Instance.Get();
        if (!started || !controller || TempData::gameState != GameState::Playing ||
            !program.Call({"special", "shield", "700"}) || !program.Call({"special", "waterproof", "on"})) {
            state.SkipWithError("the run did not start");
            return;
        }
        FrameRecorder frames(TenMinutes);
        AllocationTrace trace(!AllocationTrace::OtherFrames());
        if (AllocationTrace::Requested()) trace.Start();
        state.ResumeTiming();
        for (int i = 0; i < TenMinutes; ++i) {
            const RunCourseShape before = RunCourseShape::Of(*controller);
            // Work handed to the workers is waited for outside the frame: the window never waits.
            program.GetEngine().Workers().WaitIdle();
            frames.Begin();
            program.PlayFrame();
            const bool steady = RunCourseShape::Of(*controller) == before;
            frames.End(steady);
            trace.EndFrame(steady);
        }
        state.PauseTiming();
        trace.Stop();
        if (AllocationTrace::Requested()) trace.Report(std::cerr, 30);
        if (TempData::gameState != GameState::Playing) state.SkipWithError("the run ended early");
        frames.Report(state);
        state.counters["distance"] = TempData::distanceThisRun;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlayedRun)->Iterations(1)->Unit(benchmark::kMillisecond);

// The house past its tutorials for ten minutes, the wall clock moving with the frames as the program's
// does, so the periodic cloud save comes round for what the house itself writes. Frames in which a save
// is asked for or an upload is in flight are not steady; the worst of them by CPU is reported as "save". The workers' share of a save
// (serialising, the files, the device store's commit) is waited for between the timed frames.
void BM_PlayedHouse(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        BootedProgram program("hoplark-bench-played-house");
        Log::SetMinimumLevel(LogLevel::Error);
        bool ready = program.InMain() && program.Call({"house", "tutorials-done", "reward-taken"});
        for (int i = 0; i < 600; ++i) program.PlayFrame();
        if (!ready || !program.InMain()) {
            state.SkipWithError("the house did not open");
            return;
        }
        FrameRecorder frames(TenMinutes);
        AllocationTrace trace(!AllocationTrace::OtherFrames());
        if (AllocationTrace::Requested()) trace.Start();
        state.ResumeTiming();
        for (int i = 0; i < TenMinutes; ++i) {
            const float sinceSave = TempData::timeSinceLastSave;
            const bool savingBefore = SaveData::saving || TempData::oneSaveActive;
            program.GetEngine().Workers().WaitIdle();
            frames.Begin();
            program.PlayFrame();
            const bool saveAsked = TempData::timeSinceLastSave < sinceSave;
            const bool saveFrame = saveAsked || savingBefore || SaveData::saving || TempData::oneSaveActive;
            frames.End(!saveFrame);
            trace.EndFrame(!saveFrame);
            if (saveFrame) frames.MarkLast();
        }
        state.PauseTiming();
        trace.Stop();
        if (AllocationTrace::Requested()) trace.Report(std::cerr, 30);
        frames.Report(state, "save");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlayedHouse)->Iterations(1)->Unit(benchmark::kMillisecond);
}  // namespace
