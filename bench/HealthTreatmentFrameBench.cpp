#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "app/GameScenes.h"
#include "app/ProcessState.h"
#include "bench/AllocationCounter.h"
#include "core/GameLoadingScreen.h"
#include "core/PersistentManagerLoader.h"
#include "core/RemoteConfigData.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/ScriptHooks.h"
#include "engine/TextResources.h"
#include "runner/KVTileLoader.h"
#include "services/KVAdMobManager.h"
#include "services/KVBillingManager.h"
#include "services/KVConsentManagement.h"
#include "services/FirebaseManager.h"
#include "services/FirebaseServices.h"
#include "services/GamesService.h"
#include "services/LocalGamesService.h"
#include "services/ServicesProfile.h"
#include "frontend/NMenuManager.h"
#include "petcare/MenuPetCare.h"
#include "petcare/MenuPetHealth.h"
#include "petcare/ToothBrushingMinigame.h"
#include "runner/SwipeInputButton.h"

namespace fs = std::filesystem;

namespace {
constexpr float Frame = 1.0f / 60.0f;

// The health screen as the program boots into it: start-up through to "Main", the cabinet opened and
// the teeth treatment played with the brush held beside the mouth, so that every frame runs the
// cleaning step over six teeth and four germs without ending. Reports the time and the heap
// allocations of one such frame.
void BM_HealthTreatmentFrame(benchmark::State& state) {
    const fs::path user = fs::temp_directory_path() / "hoplark-bench-health";
    fs::remove_all(user);
    fs::create_directories(user);
    ProcessState::ResetForTests();
    ServicesProfile::Load(HOPLARK_TEST_DATA_DIR, "default");
    TextResources::SetDataDirectory(HOPLARK_TEST_DATA_DIR);
    Clock::Set(Clock::Instant(std::chrono::seconds(1767225600)));
    {
        Engine engine;
        Device::SetPersistentDataPath(user);
        PlayerPrefs::UseDeviceStore(user.string());
        GamesService::SetCurrent(LocalGamesService::ForDevice(user.string()));
        FirebaseManager::SetServices(FirebaseServices::Local(user.string()));
        GameScenes::RegisterAll();
        SceneManager::LoadScene(GameScenes::FirstScene());
        for (int i = 0; i < 3000; ++i) {
            PersistentManagerLoader* loader = PersistentManagerLoader::instance.Get();
            if (loader && loader->Finished()) break;
            engine.Workers().WaitIdle();
            engine.Step(Frame);
        }
        NMenuManager* manager = NMenuManager::Manager.Get();
        Scene* active = SceneManager::GetActiveScene();
        if (!active || active->name() != "Main" || !manager || !manager->menuPetCare || !manager->menuPetHealth) {
            state.SkipWithError("start-up did not reach the house");
            return;
        }
        for (int i = 0; i < 600; ++i) engine.Step(Frame);
        manager->menuPetCare->TriggerPetAction(PetCareActionType::Health);
        for (int i = 0; i < 120; ++i) engine.Step(Frame);
        MenuPetHealth* health = manager->menuPetHealth.Get();
        health->OnItemUp(static_cast<int>(PetHealthMinigameType::Teeth));
        auto* teeth = dynamic_cast<ToothBrushingMinigame*>(health->PanelOf(PetHealthMinigameType::Teeth));
        if (!health->isMinigameActive || !teeth || !teeth->brush) {
            state.SkipWithError("the teeth treatment did not start");
            return;
        }
        teeth->SetBrush({400.0f, -700.0f, 0.0f});
        teeth->brush->isPressed = true;
        for (int i = 0; i < 60; ++i) engine.Step(Frame);

        std::uint64_t frames = 0;
        AllocationCounter::Scope scope;
        for (auto _ : state) {
            engine.Step(Frame);
            ++frames;
        }
        const auto allocations = static_cast<double>(scope.Allocations());
        const auto bytes = static_cast<double>(scope.Bytes());
        state.counters["allocs"] = allocations;
        state.counters["allocs/frame"] = allocations / static_cast<double>(frames);
        state.counters["bytes/frame"] = bytes / static_cast<double>(frames);
        if (!health->isMinigameActive) state.SkipWithError("the treatment ended while measured");
    }
    ProcessState::ResetForTests();
    fs::remove_all(user);
}
BENCHMARK(BM_HealthTreatmentFrame)->Unit(benchmark::kMicrosecond);
}  // namespace
