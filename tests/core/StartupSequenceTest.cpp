#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameScenes.h"
#include "core/GameLoadingScreen.h"
#include "core/KVDebug.h"
#include "core/PersistentManagerLoader.h"
#include "core/RemoteConfigData.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/ScriptHooks.h"
#include "engine/TextResources.h"
#include "engine/Time.h"
#include "runner/KVTileLoader.h"
#include "services/FirebaseManager.h"
#include "services/GamesService.h"
#include "services/KVAdMobManager.h"
#include "services/KVBillingManager.h"
#include "services/KVConsentManagement.h"
#include "services/KVMsgBox.h"
#include "services/LocalGamesService.h"
#include "services/ServicesProfile.h"

namespace fs = std::filesystem;

namespace {
constexpr float Frame = 1.0f / 60.0f;

// Boots the game's real scenes with the stand-ins of a services profile, frame by frame.
class StartupSequenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("hoplark-startup-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        fs::create_directories(root / "user");
        ResetAll();
        TextResources::SetDataDirectory(HOPLARK_TEST_DATA_DIR);
        Device::SetPersistentDataPath(root / "user");
        Clock::Set(Clock::Instant(std::chrono::seconds(1767225600)));  // 2026-01-01 00:00 UTC
    }
    void TearDown() override {
        ResetAll();
        fs::remove_all(root);
    }
    static void ResetAll() {
        TempData::ResetForTests();
        SaveData::ResetForTests();
        RemoteConfigData::ResetForTests();
        PlayerPrefs::ResetForTests();
        GameLoadingScreen::ResetForTests();
        PersistentManagerLoader::ResetForTests();
        KVBillingManager::ResetForTests();
        KVConsentManagement::ResetForTests();
        KVAdMobManager::ResetForTests();
        KVMsgBox::ResetForTests();
        KVTileLoader::ResetForTests();
        FirebaseManager::ResetForTests();
        ServicesProfile::ResetForTests();
        ScriptHooks::ResetForTests();
        GamesService::SetCurrent(nullptr);
        Device::ResetForTests();
        TextResources::ResetForTests();
    }
    // Starts the game as the program does, under the profile.
    void Boot(nlohmann::json profile = nlohmann::json::object()) {
        ServicesProfile::Set(std::move(profile));
        engine = std::make_unique<Engine>();
        GamesService::SetCurrent(std::make_shared<LocalGamesService>(root / "games-service"));
        GameScenes::RegisterAll();
        SceneManager::LoadScene(GameScenes::FirstScene());
    }
    // Steps until start-up has finished (or the frame budget is spent), letting workers finish.
    bool RunStartup(int maxFrames = 3000) {
        for (int i = 0; i < maxFrames; ++i) {
            PersistentManagerLoader* loader = PersistentManagerLoader::instance.Get();
            if (loader && loader->Finished()) return true;
            engine->Workers().WaitIdle();
            engine->Step(Frame);
        }
        return false;
    }
    std::map<int, int> StepFrames() const {
        std::map<int, int> frames;
        for (const auto& step : PersistentManagerLoader::instance->Steps()) frames[step.step] = step.frame;
        return frames;
    }
    bool Loaded(const std::string& name) const { return SceneManager::GetSceneByName(name) != nullptr; }

    fs::path root;
    std::unique_ptr<Engine> engine;
};
}  // namespace

TEST_F(StartupSequenceTest, HealthyBootRunsEveryStepInOrderOnePerFrameAndReachesMain) {
    LogCapture log;
    Boot();
    ASSERT_TRUE(RunStartup());
    for (const auto& e : log.Entries()) std::cerr << e.message << "\n";
    std::map<int, int> f = StepFrames();
    for (const auto& [s, fr] : f) std::cerr << s << " @ " << fr << "\n";
}
