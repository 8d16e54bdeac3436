#include <benchmark/benchmark.h>

#include "bench/FrameRecorder.h"
#include "tests/support/BootedProgram.h"
#include "frontend/NMenuManager.h"
#include "petcare/MenuPetCare.h"
#include "petcare/MenuPetHealth.h"
#include "petcare/ToothBrushingMinigame.h"
#include "runner/SwipeInputButton.h"

namespace {
// The health screen as the program boots into it: start-up through to "Main", the cabinet opened and
// the teeth treatment played with the brush held beside the mouth, so that every frame runs the
// cleaning step over six teeth and four germs without ending. Reports the time and the heap
// allocations of one such frame.
void BM_HealthTreatmentFrame(benchmark::State& state) {
    BootedProgram program("hoplark-bench-health");
    NMenuManager* manager = NMenuManager::Manager.Get();
    if (!program.InMain() || !manager || !manager->menuPetCare || !manager->menuPetHealth) {
        state.SkipWithError("start-up did not reach the house");
        return;
    }
    program.Step(600);
    manager->menuPetCare->TriggerPetAction(PetCareActionType::Health);
    program.Step(120);
    MenuPetHealth* health = manager->menuPetHealth.Get();
    health->OnItemUp(static_cast<int>(PetHealthMinigameType::Teeth));
    auto* teeth = dynamic_cast<ToothBrushingMinigame*>(health->PanelOf(PetHealthMinigameType::Teeth));
    if (!health->isMinigameActive || !teeth || !teeth->brush) {
        state.SkipWithError("the teeth treatment did not start");
        return;
    }
    teeth->SetBrush({400.0f, -700.0f, 0.0f});
    teeth->brush->isPressed = true;
    program.Step(60);
    FrameRecorder::MeasureSteps(program.GetEngine(), state);
    if (!health->isMinigameActive) state.SkipWithError("the treatment ended while measured");
}
BENCHMARK(BM_HealthTreatmentFrame)->Unit(benchmark::kMicrosecond);
}  // namespace
