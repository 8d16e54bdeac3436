#include <benchmark/benchmark.h>

#include <string>

#include "editor/REMain.h"
#include "editor/REMainWindow.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/RecordingGui.h"

namespace {

// One GUI pass of the editor's screen into the recording backend with 50 workspace segments.
void BM_EditorGuiPass50Segments(benchmark::State& state) {
    // Workspace segments are scene objects: they need a loaded scene.
    Engine engine;
    SceneManager::ClearRegistry();
    SceneManager::Register("Bench", [](Scene&) {});
    SceneManager::LoadScene("Bench");
    engine.Step(1.0f / 60.0f);
    REMain main;
    for (int i = 0; i < 50; ++i) {
        main.AddToWorkspace(main.CreateNewSegment("Segment" + std::to_string(i)));
    }
    REMainWindow view;
    RecordingGui gui;
    for (auto _ : state) {
        gui.BeginPass();
        view.DrawGUI(gui, main, 1280, 800, {640, 400});
        gui.EndPass();
        benchmark::DoNotOptimize(gui.Items().size());
    }
}
BENCHMARK(BM_EditorGuiPass50Segments);

}  // namespace
