// The window's frame under whatever GL the display offers (Mesa's software rasteriser under xvfb-run):
// built only with the desktop front end, skipped without a display.
#ifdef HOPLARK_WITH_DESKTOP
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "desktop/DesktopFrontEnd.h"
#include "tests/support/BootedProgram.h"

namespace {
// Steps, draws and presents one frame a round; reports the draw calls and triangles a frame hands the
// GL and, with the process's CPU time (the rasteriser's threads included), the CPU of a frame.
void MeasureWindowFrames(benchmark::State& state, const std::vector<std::vector<std::string>>& calls, int settle) {
    DesktopFrontEnd::Options options;
    options.audio = false;
    auto window = std::make_unique<DesktopFrontEnd>(options);
    if (std::string why; !window->Open(why)) {
        state.SkipWithError(("no window: " + why).c_str());
        return;
    }
    BootedProgram program("hoplark-bench-window");
    if (!program.InMain()) {
        state.SkipWithError("start-up did not reach Main");
        return;
    }
    for (const auto& words : calls) {
        if (!program.Call(words)) {
            state.SkipWithError("a set-up call failed");
            return;
        }
    }
    for (int i = 0; i < settle; ++i) {
        program.PlayFrame();
        window->Draw();
        window->Present();
    }
    long long drawCalls = 0, triangles = 0;
    for (auto _ : state) {
        program.PlayFrame();
        window->Draw();
        window->Present();
        drawCalls += window->SceneDrawn().drawCalls;
        triangles += window->SceneDrawn().triangles;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["draw_calls"] = static_cast<double>(drawCalls) / frames;
    state.counters["triangles"] = static_cast<double>(triangles) / frames;
}

void BM_WindowHouseFrame(benchmark::State& state) { MeasureWindowFrames(state, {}, 300); }
BENCHMARK(BM_WindowHouseFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_WindowRunFrame(benchmark::State& state) {
    MeasureWindowFrames(state, {{"house", "passed", "first-run"}, {"run", "start"}}, 180);
}
BENCHMARK(BM_WindowRunFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
}  // namespace
#endif
