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

namespace fs = std::filesystem;

namespace {
constexpr float Frame = 1.0f / 60.0f;

// The house as the program boots it: the default profile, start-up through to "Main", then idle frames.
// Reports the time and the heap allocations of one steady frame.
void BM_HouseSteadyFrame(benchmark::State& state) {
    const fs::path user = fs::temp_directory_path() / "hoplark-bench-house";
    fs::remove_all(user);
    fs::create_directories(user);
    ProcessState::ResetForTests();  // each run boots as a fresh program does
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
        Scene* active = SceneManager::GetActiveScene();
        if (!active || active->name() != "Main") {
            state.SkipWithError("start-up did not reach Main");
            return;
        }
        // Let the house settle (tweens, first-frame set-up) before measuring.
        for (int i = 0; i < 600; ++i) engine.Step(Frame);

        std::uint64_t frames = 0;
        AllocationCounter::Scope scope;
        for (auto _ : state) {
            engine.Step(Frame);
            ++frames;
        }
        // Read before touching the counters map, whose inserts allocate.
        const auto allocations = static_cast<double>(scope.Allocations());
        const auto bytes = static_cast<double>(scope.Bytes());
        state.counters["allocs"] = allocations;
        state.counters["allocs/frame"] = allocations / static_cast<double>(frames);
        state.counters["bytes/frame"] = bytes / static_cast<double>(frames);
    }
    ProcessState::ResetForTests();  // each run boots as a fresh program does
    fs::remove_all(user);
}
BENCHMARK(BM_HouseSteadyFrame)->Unit(benchmark::kMicrosecond);
}  // namespace
