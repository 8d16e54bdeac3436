#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "core/CloudSyncMenu.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/WholeFile.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SqlitePreferenceStore.h"
#include "services/KVGameServicesManager.h"
#include "platform/LocalGamesService.h"
#include "platform/ServicesProfile.h"
#include "tests/support/TestFolder.h"

namespace fs = std::filesystem;

namespace {
constexpr float kFrame = 1.0f / 60.0f;

bool CloudLogHas(const std::string& line) {
    const auto lines = SaveData::RecentCloudLog();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// One device (a preference file) and one games-service account (the stand-in's folder beside it).
// Launch() starts a new process on that device; Boot() runs the start-up's part that concerns the
// cloud: first-launch flag, silent sign-in, the cloud open, the wait for the record.
class CloudSaveTest : public ::testing::Test {
public:
    void SetUp() override {
        root = TestFolder::NewPath("cloud");
        fs::remove_all(root);
        fs::create_directories(root / "user");
        Clock::ResetForTests();
    }
    void TearDown() override {
        Shutdown();
        ServicesProfile::ResetForTests();
        fs::remove_all(root);
    }
    void Shutdown() {
        engine.reset();
        GamesService::SetCurrent(nullptr);
        service.reset();
        PlayerPrefs::ResetForTests();
    }
    fs::path User() const { return root / device; }

    // gamesService: the profile section, or null for a device without the service.
    void Launch(nlohmann::json gamesService = nlohmann::json::object()) {
        Shutdown();
        TempData::ResetForTests();
        SaveData::ResetForTests();
        ServicesProfile::Set({{"gamesService", gamesService.is_null() ? nlohmann::json{{"supported", false}} : gamesService}});
        PlayerPrefs::SetStore(std::make_unique<SqlitePreferenceStore>(SqlitePreferenceStore::FileIn(User())));
        engine = std::make_unique<Engine>();
        service = LocalGamesService::ForDevice(User());
        GamesService::SetCurrent(service);
        GameObject* persistent = SceneManager::PersistentScene()->CreateGameObject("PersistentManagers");
        menu = CloudSyncMenu::Create(persistent);
        engine->Step(kFrame);
    }

    void Boot() {
        TempData::firstOpen = SaveData::FirstOpen();
        if (TempData::firstOpen) SaveData::SetFirstOpen(false);
        KVGameServicesManager::Create();
        bool answered = false;
        GameServicesSignedIn state = GameServicesSignedIn::NotSignedIn;
        KVGameServicesManager::SignIn(false, [&](GameServicesSignedIn s) {
            answered = true;
            state = s;
        });
        for (int frame = 0; frame < 900 && !answered; ++frame) Step();
        ASSERT_TRUE(answered);
        if (state == GameServicesSignedIn::SignedIn) {
            SaveData::OpenCloudSave(SaveData::CloudSaveName);
        } else {
            TempData::loadedCloudSave = true;
        }
        Settle();
    }
    // Runs frames until nothing is in flight (or the dialog waits for the player). Worker tasks are
    // waited for before each frame, so their answers come in the same frames on every machine.
    void Settle() {
        auto idle = [] { return TempData::loadedCloudSave && !TempData::oneSaveActive && !SaveData::saving; };
        for (int frame = 0; frame < 600 && !idle(); ++frame) Step();
        for (int frame = 0; frame < 8; ++frame) Step();
    }
    void Step() {
        engine->Workers().WaitIdle();
        engine->Step(kFrame);
    }
    void FinishBoot() {
        Settle();
        ASSERT_TRUE(TempData::loadedCloudSave);
        SaveData::DequeueCoinsAndGems();
    }
    // The autosave of the house, the end of a run or of fruit slicing.
    void RequestSave() {
        SaveData::saving = true;
        SaveData::OpenCloudSave(SaveData::CloudSaveName);
    }
    // Another device's progress in the same account.
    void CloudHolds(const std::string& bytes, std::int64_t playedMs) {
        auto other = LocalGamesService::ForDevice(User());
        ASSERT_TRUE(other->WriteVersionForTests(SaveData::CloudSaveName, playedMs, bytes));
    }
    std::uint64_t LatestVersion() {
        auto versions = service->StoredVersions(SaveData::CloudSaveName);
        return versions.empty() ? 0 : versions.back().version;
    }
    // The record as the cloud holds it now.
    nlohmann::json CloudRecord() {
        auto versions = service->StoredVersions(SaveData::CloudSaveName);
        if (versions.empty()) return nullptr;
        const fs::path file = service->AccountFolder() / SaveData::CloudSaveName / ("v" + std::to_string(versions.back().version) + ".data");
        auto text = WholeFile::Read(file, 1 << 20);
        return nlohmann::json::parse(text.value_or(""), nullptr, false);
    }
    // A device that played before without the service: first launch done, some coins.
    void PlayOfflineFirst(int coins) {
        Launch(nullptr);
        Boot();
        FinishBoot();
        SaveData::SetCoins(coins);
        SaveData::SaveAll();
    }
    // A device already reconciled with the account.
    void ConnectedDevice(nlohmann::json profile = nlohmann::json::object()) {
        Launch();
        Boot();
        FinishBoot();
        ASSERT_TRUE(SaveData::ConnectedToCloudOnce());
        SaveData::SaveAll();
        Launch(profile.is_null() ? nlohmann::json::object() : profile);
        Boot();
        FinishBoot();
    }

    fs::path root;
    std::string device = "user";  // the user folder of the phone that Launch() starts
    std::unique_ptr<Engine> engine;
    std::shared_ptr<LocalGamesService> service;
    CloudSyncMenu* menu = nullptr;
};

TEST_F(CloudSaveTest, WithoutTheServiceTheRecordCountsAsLoadedAtOnce) {
    Launch(nullptr);
    GamesService::SetCurrent(nullptr);
    SaveData::saving = true;
    SaveData::OpenCloudSave(SaveData::CloudSaveName);
    EXPECT_TRUE(TempData::loadedCloudSave);
    EXPECT_FALSE(SaveData::saving);
}

TEST_F(CloudSaveTest, FirstLaunchOnANewDeviceTakesTheCloudWithoutAsking) {
    CloudHolds(R"({"Data":{"Coins":500,"hl_Gems":42,"Helmet":9}})", 60'000);
    Launch();
    Boot();
    EXPECT_FALSE(menu->IsShowing());
    FinishBoot();
    EXPECT_TRUE(SaveData::ConnectedToCloudOnce());
    EXPECT_EQ(SaveData::Coins(), 500);
    EXPECT_EQ(SaveData::Gems(), 42);
    EXPECT_EQ(SaveData::Shields(), 9);
    EXPECT_FLOAT_EQ(TempData::totalPlayTime, 60.0f);
}

TEST_F(CloudSaveTest, ProgressOnTheDeviceAndInTheCloudAsksUntilAnswered) {
    PlayOfflineFirst(100);
    CloudHolds(R"({"Data":{"Coins":500}})", 60'000);
    for (int launch = 0; launch < 2; ++launch) {
        Launch();
        Boot();
        EXPECT_TRUE(menu->IsShowing()) << "launch " << launch;
        EXPECT_FALSE(TempData::loadedCloudSave);
        EXPECT_TRUE(SaveData::OpenedButDidntChoose());
    }
}

// The two answers of the dialog, each from a fresh first connection.
TEST_F(CloudSaveTest, TheFirstConnectionChoice) {
    struct Case {
        const char* name;
        bool keepCloud;
        int coins;
    };
    for (const Case& c : {Case{"keep cloud", true, 500}, Case{"keep device", false, 100}}) {
        fs::remove_all(root);
        fs::create_directories(User());
        PlayOfflineFirst(100);
        CloudHolds(R"({"Data":{"Coins":500,"Helmet":1}})", 60'000);
        Launch();
        Boot();
        ASSERT_TRUE(menu->IsShowing()) << c.name;
        SaveData::SetCoins(SaveData::Coins() + 7);  // a gain while the dialog waits stays pending
        ASSERT_TRUE((c.keepCloud ? menu->chooseCloudButton : menu->chooseLocalButton)->Press()) << c.name;
        EXPECT_FALSE(menu->IsShowing());
        FinishBoot();
        EXPECT_FALSE(SaveData::OpenedButDidntChoose()) << c.name;
        EXPECT_TRUE(CloudLogHas("Attempting Back Up")) << c.name;
        EXPECT_TRUE(CloudLogHas(c.keepCloud ? "Overwriting local save with cloud" : "Overwriting cloud save with local")) << c.name;
        EXPECT_EQ(SaveData::Coins(), c.coins + 7) << c.name;
        if (!c.keepCloud) {
            // Every saved value went up, defaults included, and the played time restarts at 1 s.
            nlohmann::json cloud = CloudRecord();
            EXPECT_EQ(cloud["Data"]["Coins"], 100) << c.name;
            EXPECT_EQ(cloud["Data"]["Helmet"], 5) << c.name;
            EXPECT_EQ(cloud["Data"].size(), SaveData::cloudSaveData.Data.size()) << c.name;
            EXPECT_EQ(service->StoredVersions(SaveData::CloudSaveName).back().playedTimeMs, 1000);
        } else {
            EXPECT_EQ(SaveData::Shields(), 1) << c.name;
        }
        RequestSave();  // the pending gain reaches the cloud with the next autosave
        Settle();
        Launch();
        Boot();
        EXPECT_FALSE(menu->IsShowing()) << c.name << ": asked again";
        FinishBoot();
        EXPECT_EQ(SaveData::Coins(), c.coins + 7) << c.name;
    }
}

// Cloud bytes that are not a record; the device already knows the account.
TEST_F(CloudSaveTest, DamagedOrEmptyCloudBytes) {
    struct Case {
        const char* name;
        const char* bytes;
        bool keepsLiveRecord;
    };
    const Case cases[] = {
        {"empty", "", false},
        {"not json", "{\"Data\": {\"Coins\": 3", true},
        {"data not an object", "{\"Data\": [1, 2]}", true},
    };
    for (const auto& c : cases) {
        fs::remove_all(root);
        fs::create_directories(User());
        ConnectedDevice();
        RequestSave();  // the cloud held this device's record before the other device's bytes
        Settle();
        SaveData::SetCoins(40);
        SaveData::SetString("liveOnly", "here");
        PlayerPrefs::DeleteKey("liveOnly");
        CloudHolds(c.bytes, 999'000'000);
        SaveData::OpenCloudSave(SaveData::CloudSaveName);
        Settle();
        // Unsent changes and another device's save: the player is asked, and keeps the cloud.
        ASSERT_TRUE(menu->IsShowing()) << c.name;
        ASSERT_TRUE(menu->chooseCloudButton->Press()) << c.name;
        Settle();
        EXPECT_TRUE(TempData::loadedCloudSave) << c.name;
        EXPECT_TRUE(CloudLogHas("data corrupted")) << c.name;
        EXPECT_EQ(SaveData::HasKey("liveOnly"), c.keepsLiveRecord) << c.name;
        EXPECT_EQ(SaveData::Coins(), 40) << c.name;  // from the preference store when the record is empty
    }
}

// Empty cloud bytes clear the live record, and the cached values with it: a cached wallet read from
// the record must give way to the preference store's.
TEST_F(CloudSaveTest, EmptyCloudBytesDropTheCachedValues) {
    ConnectedDevice();
    RequestSave();
    Settle();
    SaveData::SetCoins(40);
    ASSERT_EQ(SaveData::Coins(), 40);
    PlayerPrefs::SetInt("Coins", 41);  // the device's store now differs from the record and the cache
    CloudHolds("", 999'000'000);
    SaveData::OpenCloudSave(SaveData::CloudSaveName);
    Settle();
    // The coins written above are unsent and the cloud's bytes are not this device's: the player is
    // asked, and keeps the cloud.
    ASSERT_TRUE(menu->IsShowing());
    ASSERT_TRUE(menu->chooseCloudButton->Press());
    Settle();
    ASSERT_TRUE(CloudLogHas("data corrupted"));
    EXPECT_EQ(SaveData::Coins(), 41);
}

// Uploads on the save path.
TEST_F(CloudSaveTest, Uploads) {
    struct Case {
        const char* name;
        nlohmann::json profile;
        std::function<void(CloudSaveTest&)> duringUpload;
        int cloudCoins;         // in the cloud at the end, -1 for unchanged
        bool changedAfter;      // saveDataHasChanged at the end
        bool serialiseFails = false;  // the upload's worker task that serialises the record
    };
    const std::vector<Case> cases = {
        {"plain autosave", {}, [](CloudSaveTest&) {}, 70, false},
        {"commit failure", {{"commit", "NetworkError"}}, [](CloudSaveTest&) {}, -1, true},
        {"commit raises on the worker", {{"commit", "throw"}}, [](CloudSaveTest&) {}, -1, true},
        {"serialising fails on the worker", {}, [](CloudSaveTest&) {}, -1, true, true},
        {"write during the upload", {}, [](CloudSaveTest&) { SaveData::SetShields(11); }, 70, true},
        {"save during the upload",
         {},
         [](CloudSaveTest& t) {
             SaveData::SetCoins(80);
             t.RequestSave();
         },
         80,
         false},
    };
    for (const auto& c : cases) {
        fs::remove_all(root);
        fs::create_directories(User());
        ConnectedDevice(c.profile);
        const std::uint64_t versionBefore = LatestVersion();
        TempData::totalPlayTime = 42.0f;
        SaveData::SetCoins(70);
        RequestSave();
        if (c.serialiseFails) {
            Step();  // the open's file work goes to a worker first
            engine->Workers().FailNextTasksForTests(1);
        }
        for (int frame = 0; frame < 60 && !TempData::oneSaveActive; ++frame) Step();
        ASSERT_TRUE(TempData::oneSaveActive) << c.name;
        c.duringUpload(*this);
        Settle();
        EXPECT_FALSE(TempData::oneSaveActive) << c.name;
        EXPECT_FALSE(SaveData::saving) << c.name;
        EXPECT_TRUE(TempData::loadedCloudSave) << c.name;
        EXPECT_EQ(TempData::saveDataHasChanged, c.changedAfter) << c.name;
        nlohmann::json cloud = CloudRecord();
        EXPECT_EQ(CloudLogHas("Save failed to write"), c.cloudCoins < 0) << c.name;
        if (c.cloudCoins < 0) {
            EXPECT_EQ(LatestVersion(), versionBefore) << c.name;
        } else {
            EXPECT_EQ(cloud["Data"]["Coins"], c.cloudCoins) << c.name;
            EXPECT_EQ(service->StoredVersions(SaveData::CloudSaveName).back().playedTimeMs, 42'000) << c.name;
        }
        EXPECT_EQ(SaveData::Coins(), c.cloudCoins == 80 ? 80 : 70) << c.name;  // never replaced by a read
    }
}

TEST_F(CloudSaveTest, TheLongestPlayedVersionWinsAConflict) {
    ConnectedDevice();
    CloudHolds(R"({"Data":{"Coins":900}})", 5'000'000);
    CloudHolds(R"({"Data":{"Coins":300}})", 4'000'000);
    SaveData::OpenCloudSave(SaveData::CloudSaveName);
    Settle();
    EXPECT_EQ(SaveData::Coins(), 900);
    EXPECT_FLOAT_EQ(TempData::totalPlayTime, 5000.0f);
    // The losers go only once a commit over the winner is stored.
    EXPECT_EQ(service->StoredVersions(SaveData::CloudSaveName).size(), 2u);
    TempData::totalPlayTime = 5001.0f;
    RequestSave();
    Settle();
    const auto versions = service->StoredVersions(SaveData::CloudSaveName);
    ASSERT_EQ(versions.size(), 1u);
    EXPECT_EQ(versions[0].playedTimeMs, 5'001'000);
}

TEST_F(CloudSaveTest, DeletingTheSavedGameClearsTheDeviceAndQuits) {
    ConnectedDevice();
    SaveData::SetCoins(5);
    SaveData::DeleteCloudSave(SaveData::CloudSaveName);
    Settle();
    EXPECT_TRUE(service->StoredVersions(SaveData::CloudSaveName).empty());
    EXPECT_FALSE(PlayerPrefs::HasKey("Coins"));
    EXPECT_FALSE(PlayerPrefs::HasKey(SaveKeys::ConnectedToCloudOnce));
    EXPECT_TRUE(Device::QuitRequested());
    EXPECT_EQ(SaveData::Coins(), 0);  // not the cached 5
    Device::ResetForTests();
}

TEST_F(CloudSaveTest, ADeleteTheServiceRefusesKeepsEverything) {
    for (const char* outcome : {"NetworkError", "never"}) {
        fs::remove_all(root);
        fs::create_directories(User());
        ConnectedDevice({{"delete", outcome}});
        SaveData::SetCoins(5);
        SaveData::DeleteCloudSave(SaveData::CloudSaveName);
        Settle();
        for (int frame = 0; frame < 30; ++frame) Step();
        EXPECT_FALSE(CloudLogHas("Delete Succesful")) << outcome;
        EXPECT_EQ(PlayerPrefs::GetInt("Coins", -1), 5) << outcome;
        EXPECT_TRUE(SaveData::ConnectedToCloudOnce()) << outcome;
        EXPECT_FALSE(Device::QuitRequested()) << outcome;
    }
}

// Once start-up stopped waiting, a late open or read answer is logged and never applied.
TEST_F(CloudSaveTest, LateAnswersAfterTheWaitGaveUpAreDisowned) {
    struct Case {
        const char* name;
        int framesBeforeGivingUp;  // after the open was asked for; each answer takes 40 frames
    };
    for (const Case& c : {Case{"open", 10}, Case{"read", 50}}) {
        fs::remove_all(root);
        fs::create_directories(User());
        ConnectedDevice();
        SaveData::SaveAll();
        CloudHolds(R"({"Data":{"Coins":900}})", 5'000'000);
        Launch({{"answerFrames", 40}});
        TempData::firstOpen = SaveData::FirstOpen();
        KVGameServicesManager::Create();
        KVGameServicesManager::SignIn(false, nullptr);
        for (int frame = 0; frame < 45; ++frame) Step();
        ASSERT_TRUE(service->IsAuthenticated()) << c.name;
        SaveData::OpenCloudSave(SaveData::CloudSaveName);
        for (int frame = 0; frame < c.framesBeforeGivingUp; ++frame) Step();
        LogCapture log;
        SaveData::AbandonCloudLoad();
        ASSERT_TRUE(TempData::loadedCloudSave) << c.name;
        SaveData::DequeueCoinsAndGems();
        const int deviceCoins = SaveData::Coins();
        for (int frame = 0; frame < 120; ++frame) Step();
        EXPECT_EQ(SaveData::Coins(), deviceCoins) << c.name;
        EXPECT_NE(SaveData::Coins(), 900) << c.name;
        EXPECT_TRUE(CloudLogHas(std::string("Late Cloud Save ") + (c.name == std::string("open") ? "Open" : "Load") +
                                " answer disowned"))
            << c.name;
        EXPECT_TRUE(log.Contains("after its wait gave up")) << c.name;
    }
}

// Changes no upload confirmed survive the next online launch unless another device wrote since.
TEST_F(CloudSaveTest, UnsentChangesAtTheNextLaunch) {
    struct Case {
        const char* name;
        bool otherDeviceWrites;
        bool offlineGain;
        int coins;        // on the device after the launch
        int cloudCoins;   // in the cloud after the launch (and the player's choice)
        bool asks;
    };
    const Case cases[] = {
        {"offline gain, cloud unchanged: uploaded", false, true, 800, 800, false},
        {"offline gain, another device wrote: asked, keeps this device", true, true, 800, 800, true},
        {"no gain, another device wrote: cloud wins", true, false, 300, 300, false},
    };
    for (const Case& c : cases) {
        fs::remove_all(root);
        fs::create_directories(User());
        ConnectedDevice();
        SaveData::SetCoins(50);
        RequestSave();
        Settle();
        ASSERT_FALSE(SaveData::HasUnsentChanges()) << c.name;
        ASSERT_EQ(CloudRecord()["Data"]["Coins"], 50) << c.name;
        if (c.offlineGain) {
            Launch(nullptr);  // a session without the service
            Boot();
            FinishBoot();
            SaveData::SetCoins(SaveData::Coins() + 750);
            SaveData::SaveAll();
            EXPECT_TRUE(SaveData::HasUnsentChanges()) << c.name;
        }
        if (c.otherDeviceWrites) CloudHolds(R"({"Data":{"Coins":300}})", 9'000'000);
        LogCapture log;
        Launch();
        Boot();
        EXPECT_EQ(menu->IsShowing(), c.asks) << c.name;
        if (c.asks) {
            EXPECT_TRUE(CloudLogHas("Unsent changes, cloud written by another device since: asking")) << c.name;
            ASSERT_TRUE(menu->chooseLocalButton->Press());
            Settle();
        }
        FinishBoot();
        EXPECT_EQ(SaveData::Coins(), c.coins) << c.name;
        EXPECT_EQ(CloudRecord()["Data"]["Coins"], c.cloudCoins) << c.name;
        if (c.offlineGain && !c.asks) {
            EXPECT_TRUE(CloudLogHas("Unsent changes, cloud unchanged since this device: uploading this device's data"))
                << c.name;
            EXPECT_FALSE(SaveData::HasUnsentChanges()) << c.name;
        }
        // A further launch finds nothing unsent and reads what the cloud holds.
        Launch();
        Boot();
        EXPECT_FALSE(menu->IsShowing()) << c.name;
        FinishBoot();
        EXPECT_EQ(SaveData::Coins(), c.coins) << c.name;
    }
}

// A cloud saved game nobody has written holds nothing to lose: the device's changes go up unasked.
TEST_F(CloudSaveTest, ANeverWrittenCloudTakesTheDevicesChanges) {
    Launch();
    Boot();
    FinishBoot();
    SaveData::SetCoins(30);
    SaveData::SaveAll();
    Launch();
    Boot();
    EXPECT_FALSE(menu->IsShowing());
    FinishBoot();
    EXPECT_EQ(SaveData::Coins(), 30);
    EXPECT_EQ(CloudRecord()["Data"]["Coins"], 30);
}

// Cloud values the property cannot read count as absent and the device's value stays; negative
// currencies read 0. One warning names the key.
TEST_F(CloudSaveTest, CloudValuesOfTheWrongKind) {
    struct Case {
        const char* record;
        const char* warning;
        int coins;
        int gems;
    };
    const Case cases[] = {
        {R"({"Data":{"Coins":"abc","hl_Gems":12}})", "Coins holds a value of the wrong kind", 40, 12},
        {R"({"Data":{"Coins":[1,2],"hl_Gems":"13"}})", "Data.Coins is array", 40, 13},
        {R"({"Data":{"Coins":-5,"hl_Gems":-1}})", "Coins is negative, read as 0", 0, 0},
        {R"({"Data":{"Coins":70,"hl_Gems":"1e999"}})", "hl_Gems holds a value of the wrong kind", 70, 9},
    };
    for (const Case& c : cases) {
        fs::remove_all(root);
        fs::create_directories(User());
        PlayOfflineFirst(40);
        SaveData::SetGems(9);
        SaveData::SaveAll();
        CloudHolds(c.record, 60'000);
        Launch();
        Boot();
        ASSERT_TRUE(menu->IsShowing()) << c.record;
        LogCapture log;
        ASSERT_TRUE(menu->chooseCloudButton->Press());
        FinishBoot();
        EXPECT_EQ(SaveData::Coins(), c.coins) << c.record;
        EXPECT_EQ(SaveData::Gems(), c.gems) << c.record;
        EXPECT_EQ(log.Count(c.warning), 1u) << c.record;
    }
}

// A device store that cannot be written: the failure is logged and the data stays marked unsaved.
TEST_F(CloudSaveTest, AFailedDeviceSaveIsLoggedAndLeavesTheDataUnsaved) {
    Launch(nullptr);
    Boot();
    FinishBoot();
    fs::create_directories(root / "blocked" / "prefs.db");  // a folder where the file should be
    PlayerPrefs::SetStore(std::make_unique<SqlitePreferenceStore>(SqlitePreferenceStore::FileIn(root / "blocked")));
    SaveData::SetCoins(12);
    TempData::saveDataHasChanged = false;
    LogCapture log;
    EXPECT_FALSE(SaveData::SaveAll());
    EXPECT_TRUE(log.Contains("the device store could not be saved"));
    EXPECT_TRUE(TempData::saveDataHasChanged);
}
// Phones of one account, each its own user folder: one phone's progress is never overwritten by
// another's stale data unasked, whatever the played times say.
TEST_F(CloudSaveTest, TwoPhonesOfOneAccount) {
    const nlohmann::json shared = {{"account", "ana"}};
    auto onPhone = [&](const char* name, nlohmann::json profile) {
        device = name;
        fs::create_directories(User());
        Launch(profile);
        Boot();
    };
    auto earn = [&](int coins, bool upload) {
        SaveData::SetCoins(SaveData::Coins() + coins);
        SaveData::SaveAll();
        if (upload) {
            RequestSave();
            Settle();
        }
    };
    struct Case {
        const char* name;
        bool offlineFirst;  // A earns offline and reaches the cloud with its next online launch
    };
    for (const Case& c : {Case{"A uploads, B launches", false}, Case{"A offline, back online before B", true}}) {
        fs::remove_all(root);
        // Both phones start from one cloud record and the same played time.
        onPhone("a", shared);
        FinishBoot();
        earn(100, true);
        onPhone("b", shared);
        FinishBoot();
        ASSERT_EQ(SaveData::Coins(), 100) << c.name;
        earn(1, false);  // B's unsent change, as the house leaves one at every launch
        if (c.offlineFirst) {
            onPhone("a", nullptr);
            FinishBoot();
            earn(500, false);
            onPhone("a", shared);
            ASSERT_FALSE(menu->IsShowing()) << c.name;
            FinishBoot();
            EXPECT_TRUE(CloudLogHas("Unsent changes uploaded")) << c.name;
        } else {
            onPhone("a", shared);
            FinishBoot();
            earn(500, true);
        }
        ASSERT_EQ(CloudRecord()["Data"]["Coins"], 600) << c.name;
        // B's launch finds the cloud written by A since: asked, never uploaded over A's coins.
        onPhone("b", shared);
        ASSERT_TRUE(menu->IsShowing()) << c.name;
        EXPECT_TRUE(CloudLogHas("Unsent changes, cloud written by another device since: asking")) << c.name;
        EXPECT_EQ(CloudRecord()["Data"]["Coins"], 600) << c.name;
        ASSERT_TRUE(menu->chooseCloudButton->Press());
        FinishBoot();
        EXPECT_EQ(SaveData::Coins(), 600) << c.name;
        // A new phone reads A's coins.
        onPhone("c", shared);
        EXPECT_FALSE(menu->IsShowing()) << c.name;
        FinishBoot();
        EXPECT_EQ(SaveData::Coins(), 600) << c.name;
    }
}

// A kill after the commit reached the cloud but before its answer: the next launch knows the cloud's
// bytes as this device's upload, asks nothing and keeps what the upload carried.
TEST_F(CloudSaveTest, AKillBetweenTheCommitAndItsAnswer) {
    ConnectedDevice({{"commit", "lost-answer"}});
    SaveData::SetCoins(250);
    SaveData::SaveAll();
    const std::uint64_t before = LatestVersion();
    RequestSave();
    for (int frame = 0; frame < 120 && LatestVersion() == before; ++frame) Step();
    ASSERT_GT(LatestVersion(), before);
    ASSERT_EQ(CloudRecord()["Data"]["Coins"], 250);
    ASSERT_TRUE(SaveData::HasUnsentChanges());  // no answer came: the device never marked it synced
    SaveData::SetShields(3);  // a change after the upload, on the device only
    SaveData::SaveAll();
    Launch();
    Boot();
    EXPECT_FALSE(menu->IsShowing());
    FinishBoot();
    EXPECT_TRUE(CloudLogHas("Unsent changes, cloud unchanged since this device: uploading this device's data"));
    EXPECT_EQ(SaveData::Coins(), 250);
    EXPECT_EQ(CloudRecord()["Data"]["Coins"], 250);
    EXPECT_EQ(CloudRecord()["Data"]["Helmet"], 3);
    EXPECT_FALSE(SaveData::HasUnsentChanges());
}
}  // namespace

// A cloud played time near the 64-bit top is read back as a float that rounds past it: the next
// upload holds it below the top instead of casting it out of range.
TEST_F(CloudSaveTest, APlayedTimeNearTheTopUploadsHeldBelowIt) {
    ConnectedDevice();
    CloudHolds(R"({"Data":{"Coins":900}})", std::numeric_limits<std::int64_t>::max() - 5);
    SaveData::OpenCloudSave(SaveData::CloudSaveName);
    Settle();
    ASSERT_EQ(SaveData::Coins(), 900);
    SaveData::SetCoins(901);
    RequestSave();
    Settle();
    const auto versions = service->StoredVersions(SaveData::CloudSaveName);
    ASSERT_FALSE(versions.empty());
    EXPECT_GT(versions.back().playedTimeMs, std::numeric_limits<std::int64_t>::max() - 2048);
    EXPECT_EQ(CloudRecord()["Data"]["Coins"], 901);
}

// Without the games service the device store is the only copy: a grant, and every save that would
// have gone to the cloud, reach the disk off the frame, so a kill (no exit path, nothing flushed)
// keeps them. What a kill keeps is what a second reader of the file finds.
TEST_F(CloudSaveTest, WithoutTheServiceGrantsAndSavesReachTheDiskBeforeAnyExit) {
    Launch(nullptr);
    Boot();
    FinishBoot();
    ASSERT_EQ(SaveData::Coins(), 0);
    auto onDisk = [this](std::string_view key) {
        SqlitePreferenceStore disk(SqlitePreferenceStore::FileIn(User()));
        return disk.GetInt(key, -1);
    };
    TempData::gameState = GameState::MainMenu;
    SaveData::SetCoins(250);  // a grant
    Settle();
    EXPECT_EQ(onDisk(SaveKeys::Coins), 250);
    SaveData::SetCarrots(3);  // a pet-token grant
    Settle();
    EXPECT_EQ(onDisk(SaveKeys::Carrots), 3);
    SaveData::SetShields(SaveData::Shields() + 2);  // stock
    Settle();
    EXPECT_EQ(onDisk(SaveKeys::Shields), SaveData::Shields());
    // Spending is no grant: it waits for the next save, here the periodic one.
    SaveData::SetCoins(100);
    Settle();
    EXPECT_EQ(onDisk(SaveKeys::Coins), 250);
    RequestSave();
    EXPECT_FALSE(SaveData::saving);
    Settle();
    EXPECT_EQ(onDisk(SaveKeys::Coins), 100);
    // A run's pickups are written at the run's end, not one by one.
    TempData::gameState = GameState::Playing;
    SaveData::SetGems(40);
    Settle();
    EXPECT_NE(onDisk(SaveKeys::Gems), 40);
    RequestSave();
    Settle();
    EXPECT_EQ(onDisk(SaveKeys::Gems), 40);
}
