/*
 * Drives the whole start-up sequence in one process and checks the step log the loader leaves
 * behind, the scenes that end up loaded and the static state of the services. A test first
 * prepares saved values, device settings or cloud files, then calls Boot with a JSON profile that
 * makes chosen services slow, failing or silent, then RunStartup to step frames until the loader
 * reports it has finished. Time is counted in frames of a sixtieth of a second, so a wait of 10 s
 * shows up as about 600 frames between two recorded steps. Nearly all the state is static, so it
 * is reset around each test and again between the cases of a looped test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameScenes.h"
#include "core/CloudSyncMenu.h"
#include "core/GameLoadingScreen.h"
#include "core/KVDebug.h"
#include "core/PersistentManagerLoader.h"
#include "core/RemoteConfigData.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Localization.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/ScriptHooks.h"
#include "engine/TextResources.h"
#include "engine/Time.h"
#include "frontend/MenuTopBarNew.h"
#include "frontend/NMenuManager.h"
#include "runner/KVTileLoader.h"
#include "services/AdsUtility.h"
#include "services/FirebaseManager.h"
#include "platform/GamesService.h"
#include "platform/KVAdMobManager.h"
#include "services/KVBillingManager.h"
#include "services/KVConsentManagement.h"
#include "services/KVMsgBox.h"
#include "platform/LocalGamesService.h"
#include "platform/ServicesProfile.h"
#include "tests/support/TestDataDir.h"
#include "tests/support/TestFolder.h"

namespace fs = std::filesystem;

namespace {
// Fixed step in seconds. The frame counts in the tests depend on it: 600 steps make the 10 s of a
// service time-out.
constexpr float Frame = 1.0f / 60.0f;

// Boots the game's real scenes with the stand-ins of a services profile, frame by frame.
class StartupSequenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = TestFolder::NewPath("startup");
        fs::remove_all(root);
        fs::create_directories(root / "user");
        // Must come before the paths are set, because it also resets Device and TextResources and
        // would undo them.
        ResetAll();
        TextResources::SetDataDirectory(HOPLARK_TEST_DATA_DIR);
        Device::SetPersistentDataPath(root / "user");
        Clock::Set(Clock::Instant(std::chrono::seconds(1767225600)));  // 2026-01-01 00:00 UTC
    }
    void TearDown() override {
        ResetAll();
        fs::remove_all(root);
    }
    // Messages the box is showing or has queued, oldest first.
    static std::vector<std::string> BoxMessages() {
        std::vector<std::string> out;
        // With no message box in existence the result is an empty list, the same as for a box with
        // nothing to show.
        if (KVMsgBox* box = KVMsgBox::instance.Get()) {
            if (box->currentMessage) out.push_back(box->currentMessage->message);
            for (const auto& m : box->messageBoxQueue) out.push_back(m.message);
        }
        return out;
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
        // The profile goes in before the engine, the games service and the first scene are
        // created, so whatever reads it while starting finds this test's settings.
        ServicesProfile::Set(std::move(profile));
        engine = std::make_unique<Engine>();
        // Uses the same folder as CloudLeftByAnotherDevice, which is how a save written before
        // Boot becomes the one start-up finds in the cloud.
        GamesService::SetCurrent(std::make_shared<LocalGamesService>(root / "games-service"));
        // The fixture also has a method called GameScenes. Name lookup before :: ignores
        // functions, so this still reaches the registration code and not the method.
        GameScenes::RegisterAll();
        SceneManager::LoadScene(GameScenes::FirstScene());
    }
    // Steps until start-up has finished (or the frame budget is spent), letting workers finish.
    bool RunStartup(int maxFrames = 3000) {
        // The default budget of 3000 frames is 50 s of game time, enough for several 10 s
        // time-outs in a row. The loader may not exist during the first frames, so a null instance
        // just means stepping on.
        for (int i = 0; i < maxFrames; ++i) {
            PersistentManagerLoader* loader = PersistentManagerLoader::instance.Get();
            if (loader && loader->Finished()) return true;
            // Background work is finished before each frame, so the frame in which a result is
            // seen does not depend on how fast the machine's threads run.
            engine->Workers().WaitIdle();
            engine->Step(Frame);
        }
        return false;
    }
    std::map<int, int> StepFrames() const {
        // Needs a live loader. The map is keyed by step number, so it loses the order in which
        // steps were recorded, and a repeated step would keep only its last frame.
        std::map<int, int> frames;
        for (const auto& step : PersistentManagerLoader::instance->Steps()) frames[step.step] = step.frame;
        return frames;
    }
    bool Loaded(const std::string& name) const { return SceneManager::GetSceneByName(name) != nullptr; }
    std::string StepText(int step) const {
        for (const auto& record : PersistentManagerLoader::instance->Steps()) {
            if (record.step == step) return record.text;
        }
        // A step that was never recorded gives an empty text, which also contains no "timed out"
        // or other failure wording.
        return "";
    }
    // Game scenes over the persistent one.
    std::vector<std::string> GameScenes() const {
        std::vector<std::string> names;
        for (Scene* scene : SceneManager::GetLoadedScenes()) {
            if (scene->name() != "PersistentManagers") names.push_back(scene->name());
        }
        return names;
    }

    fs::path root;
    std::unique_ptr<Engine> engine;
};
}  // namespace

TEST_F(StartupSequenceTest, HealthyBootRunsTheStepsInOrderAFrameApartAndEndsInMain) {
    Boot();
    ASSERT_TRUE(RunStartup());
    std::map<int, int> f = StepFrames();
    // Read from the record list and not from the map, since the map sorts by step and would hide a
    // wrong order or a repeat.
    std::vector<int> order;
    for (const auto& record : PersistentManagerLoader::instance->Steps()) order.push_back(record.step);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}));
    // Steps without a wait follow each other by their fixed frame counts.
    EXPECT_EQ(f[2] - f[1], 1);
    EXPECT_EQ(f[17] - f[16], 2);  // the initial camera's two frames
    // These pairs may share a frame, so only their order is fixed, not a distance.
    EXPECT_LE(f[10], f[11]);
    EXPECT_LE(f[13], f[14]);
    EXPECT_EQ(f[3] - f[2], 1);
    EXPECT_EQ(f[4] - f[3], 2);
    EXPECT_EQ(f[5] - f[4], 1);
    EXPECT_EQ(f[6] - f[5], 1);
    EXPECT_EQ(f[8] - f[7], 1);
    EXPECT_EQ(f[12] - f[11], 1);
    EXPECT_EQ(f[16] - f[15], 1);
    EXPECT_EQ(f[20] - f[19], 1);
    EXPECT_GE(f[18] - f[16], 2);  // the initial camera's two frames
    // The four steps that wait for something: remote configuration, sign-in, the cloud save and
    // the level tables. Each can also end by time-out, so reaching "Main" alone would not show
    // that they succeeded.
    for (int step : {7, 9, 14, 18}) EXPECT_EQ(StepText(step).find("timed out"), std::string::npos) << StepText(step);
    EXPECT_EQ(StepText(9), "games service signed in");

    EXPECT_TRUE(Loaded("PersistentManagers"));
    EXPECT_FALSE(Loaded("InitialScene"));
    EXPECT_EQ(GameScenes(), std::vector<std::string>{"Main"});
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Main");
    EXPECT_FALSE(GameLoadingScreen::IsPanelActive());
    EXPECT_EQ(GameLoadingScreen::loadedScene, SceneEnums::Main);

    EXPECT_EQ(Time::targetFrameRate(), 60);
    EXPECT_EQ(Device::SleepTimeout(), Device::NeverSleep);
    EXPECT_EQ(Localization::Culture(), "en-GB");
    EXPECT_TRUE(TempData::loadedCloudSave);
    EXPECT_TRUE(TempData::tilesLoaded);
    EXPECT_TRUE(KVAdMobManager::IsCreated());
    EXPECT_TRUE(KVBillingManager::IsInitialized());
    EXPECT_TRUE(SceneManager::FindByPath("PersistentCanvas")->activeSelf());
    EXPECT_FALSE(SceneManager::FindByPath("InitialCamera")->activeSelf());
    EXPECT_TRUE(BoxMessages().empty());
}

TEST_F(StartupSequenceTest, FirstLaunchDefaultsAndTheCoverImageAtATenthOfTheScreen) {
    // Set before Boot so the cover image is made at this size: 1080 x 1920 gives 108 x 192.
    Device::SetScreenSize(1080, 1920);
    Boot();
    ASSERT_TRUE(RunStartup());
    // The two flags part ways during the first launch: the saved one is already cleared for the
    // next start, while the one in TempData still tells this session that it is the first.
    EXPECT_TRUE(TempData::firstOpen);
    EXPECT_FALSE(SaveData::FirstOpen());
    EXPECT_EQ(SaveData::BuildableObjectsUnlocked(), 0);
    EXPECT_EQ(SaveData::DeviceCheckOpenDate(), TempData::cachedNow);
    EXPECT_EQ(TempData::cachedNow, Clock::Instant(std::chrono::seconds(1767225600)));

    const std::vector<std::uint8_t>& png = SaveData::savedImage;
    // 24 bytes reach to the end of the height: 8 of signature, 4 of chunk length, 4 of chunk type,
    // then 4 each for width and height.
    ASSERT_GE(png.size(), 24u);
    EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
    // PNG stores integers with the high byte first, so the bytes 0, 0, 0, 108 give 108.
    auto word = [&](std::size_t at) {
        return (png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3];
    };
    EXPECT_EQ(word(16), 108);  // IHDR width
    EXPECT_EQ(word(20), 192);  // IHDR height
}

TEST_F(StartupSequenceTest, AfterTheFirstLaunchTheDefaultsAreLeftAlone) {
    SaveData::SetFirstOpen(false);
    // 1 differs from the 0 that a first launch leaves, so finding it unchanged shows that the
    // defaults were not applied again.
    SaveData::SetBuildableObjectsUnlocked(1);
    Boot();
    ASSERT_TRUE(RunStartup());
    EXPECT_FALSE(TempData::firstOpen);
    EXPECT_EQ(SaveData::BuildableObjectsUnlocked(), 1);
}

// Every wait on an outside service ends after its time-out with a log line; start-up still ends in
// "Main", in the same order of steps.
TEST_F(StartupSequenceTest, EachServiceWaitTimesOutAndStartupGoesOn) {
    // step is the one that should come late, and an empty logLine means no log text is checked for
    // that case.
    struct Case {
        const char* name;
        nlohmann::json profile;
        int step;
        const char* logLine;
    };
    const Case cases[] = {
        {"fetch", {{"remoteConfig", {{"fetch", "never"}}}}, 7, "no remote configuration after 10 s"},
        {"sign-in", {{"gamesService", {{"silentSignIn", "never"}}}}, 9, ""},
        {"cloud open", {{"gamesService", {{"open", "never"}}}}, 14, "no cloud save after 10 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetAll();
        TextResources::SetDataDirectory(HOPLARK_TEST_DATA_DIR);
        Device::SetPersistentDataPath(root / "user");
        // Saves left by the previous case would give the next one a different cloud state to start
        // from.
        fs::remove_all(root / "games-service");
        LogCapture log;
        Boot(c.profile);
        ASSERT_TRUE(RunStartup());
        std::map<int, int> f = StepFrames();
        // The last step before the wait begins. For the cloud save that is step 12, so step 13
        // falls inside the measured span.
        const int before = c.step == 7 ? f[6] : c.step == 9 ? f[8] : f[12];
        EXPECT_GE(f[c.step] - before, 595);  // about 10 s at 60 frames a second
        EXPECT_LE(f[c.step] - before, 610);
        if (*c.logLine) {
            EXPECT_TRUE(log.Contains(c.logLine));
        }
        EXPECT_EQ(GameScenes(), std::vector<std::string>{"Main"});
        // True even when the cloud never opened: the flag means start-up is done with the cloud,
        // not that a save was read from it.
        EXPECT_TRUE(TempData::loadedCloudSave);
        EXPECT_EQ(f.size(), 21u);
        // Boot builds the new engine before the old pointer is replaced, so without this two
        // engines would exist at once, and the old one would also live through the next ResetAll.
        engine.reset();
    }
}

TEST_F(StartupSequenceTest, FailedSignInSkipsTheCloudSaveAndStillReachesMain) {
    SaveData::SetFirstOpen(false);
    // This sign-in answers with an error instead of staying silent, so the loader learns of the
    // failure without using up its time-out.
    Boot({{"gamesService", {{"silentSignIn", "NetworkError"}}}});
    ASSERT_TRUE(RunStartup());
    std::map<int, int> f = StepFrames();
    EXPECT_EQ(StepText(9), "games service not signed in");
    // A cloud wait that ran its full time would put about 600 frames here.
    EXPECT_LE(f[14] - f[12], 3);  // no wait for a cloud save that cannot come
    EXPECT_TRUE(TempData::loadedCloudSave);
    EXPECT_EQ(GameScenes(), std::vector<std::string>{"Main"});
}

TEST_F(StartupSequenceTest, MissingLevelDataIsReportedOnScreenAndStartupGoesOn) {
    fs::create_directories(root / "no-levels");
    // An existing but empty folder replaces the data directory chosen in SetUp. It has to be set
    // before Boot, since the level load starts during start-up.
    TextResources::SetDataDirectory(root / "no-levels");
    LogCapture log;
    Boot();
    ASSERT_TRUE(RunStartup());
    EXPECT_NE(StepText(18).find("level tables failed"), std::string::npos) << StepText(18);
    std::vector<std::string> shown = BoxMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown.front().find("could not be loaded"), std::string::npos);
    EXPECT_EQ(log.CountLevel(LogLevel::Error) >= 1, true);
    EXPECT_EQ(GameScenes(), std::vector<std::string>{"Main"});
}

TEST_F(StartupSequenceTest, SceneChangeHidesTheTopBarWhileTheLoadingPanelShows) {
    Boot();
    ASSERT_TRUE(RunStartup());
    MenuTopBarNew* bar = MenuTopBarNew::instance.Get();
    ASSERT_TRUE(bar);
    bar->SetShouldShow(MenuTopBarNew::ShowCoins | MenuTopBarNew::ShowGems | MenuTopBarNew::ShowBottomBar);
    // Confirms the bar is fully visible first, so the zeros below are a change and not the state
    // it started in.
    ASSERT_EQ(bar->mainPanel->alpha, 1.0f);

    // No frame is stepped between this call and the checks, so the bar has to be hidden within the
    // call itself, not by a later update or fade.
    GameLoadingScreen::LoadNewScene(SceneEnums::Main);
    ASSERT_TRUE(GameLoadingScreen::IsPanelActive());
    EXPECT_EQ(bar->currentTopBarState, MenuTopBarNew::ShouldHide);
    for (CanvasGroup* group : {bar->mainPanel.Get(), bar->coinPanel.Get(), bar->gemPanel.Get(), bar->bottomPanel.Get()})
        EXPECT_EQ(group->alpha, 0.0f) << group->gameObject().GetName();
}

TEST_F(StartupSequenceTest, ConsentFormHoldsAdvertsUntilAnswered) {
    Boot({{"consent", {{"required", true}, {"formFrames", 90}}}});
    ASSERT_TRUE(RunStartup());
    std::map<int, int> f = StepFrames();
    // The form stays open for 90 frames, and step 20 must wait for it. In a healthy boot the same
    // two steps are one frame apart.
    EXPECT_GE(f[20] - f[19], 90);
    EXPECT_EQ(KVConsentManagement::Status(), KVConsentStatus::Obtained);
    EXPECT_FALSE(KVConsentManagement::ConsentFormShowing);
    EXPECT_TRUE(KVAdMobManager::IsCreated());
}

TEST_F(StartupSequenceTest, PendingPurchaseShowsTheBlockerAndHoldsTheBackKeyUntilItEnds) {
    Boot({{"billing", {{"purchase", "pending"}, {"pendingFrames", 30}}}});
    ASSERT_TRUE(RunStartup());
    GameObject* blocker = SceneManager::FindByPath("PersistentCanvas/IAPBlocker");
    ASSERT_TRUE(blocker);
    NMenuManager* manager = NMenuManager::Manager.Get();
    ASSERT_TRUE(manager);
    EXPECT_FALSE(blocker->activeSelf());
    EXPECT_TRUE(manager->canUseBackButton);
    // The blocker and the back key are checked straight afterwards without a step, so both must
    // change inside the request.
    KVBillingManager::RequestPurchase(KVBillingManager::Products.front());
    EXPECT_TRUE(blocker->activeSelf());
    EXPECT_FALSE(manager->canUseBackButton);
    // The purchase is pending for 30 frames: after 29 the screen must still be blocked, and after
    // two more, 31 in all, it must be free again.
    for (int i = 0; i < 29; ++i) engine->Step(Frame);
    EXPECT_TRUE(blocker->activeSelf());
    EXPECT_FALSE(manager->canUseBackButton);
    for (int i = 0; i < 2; ++i) engine->Step(Frame);
    EXPECT_FALSE(blocker->activeSelf());
    EXPECT_TRUE(manager->canUseBackButton);
}

TEST_F(StartupSequenceTest, BillingThatFailsToStartLeavesThePassUncheckedAndStartupGoesOn) {
    Boot({{"billing", {{"start", "failure"}}}});
    ASSERT_TRUE(RunStartup());
    EXPECT_FALSE(KVBillingManager::IsInitialized());
    // False here means that ownership was never looked up, since billing did not start. It does
    // not mean that the player owns nothing.
    EXPECT_FALSE(AdsUtility::Instance->checkedPlayPass);
    EXPECT_EQ(GameScenes(), std::vector<std::string>{"Main"});
}

TEST_F(StartupSequenceTest, SubscriptionFlagFollowsTheStoreAfterBillingStarts) {
    Boot();
    ASSERT_TRUE(RunStartup());
    // Checked first because it gives the two lines below their meaning: the store was asked and
    // reported no subscription, so false is an answer and not just the starting value.
    EXPECT_TRUE(AdsUtility::Instance->checkedPlayPass);
    EXPECT_FALSE(SaveData::OwnsSubscription());
    EXPECT_FALSE(TempData::HasPlayPassOrSub);
}

namespace {
// A cloud saved game another device left: coins 4200 after an hour of play.
void CloudLeftByAnotherDevice(const fs::path& accounts) {
    // A second service over the same folder plays the other device and is gone before the game
    // boots. A failed ASSERT in this helper leaves only the helper, and the calling test carries
    // on.
    LocalGamesService other(accounts);
    ASSERT_TRUE(other.WriteVersionForTests(SaveData::CloudSaveName, 3'600'000, R"({"Data":{"Coins":4200}})"));
}
}  // namespace

// The first-connection question is the player's: start-up waits at the cloud step as long as it asks.
TEST_F(StartupSequenceTest, FirstConnectionDialogHoldsStartupUntilAnswered) {
    CloudLeftByAnotherDevice(root / "games-service");
    SaveData::SetFirstOpen(false);
    // Local progress that disagrees with the cloud's 4200 coins, so there is a real choice to put
    // to the player.
    PlayerPrefs::SetInt("Coins", 100);
    Boot();
    // 1800 frames are 30 s, three times the 10 s after which an unanswered cloud wait gives up, so
    // the open question must be holding that time-out back.
    EXPECT_FALSE(RunStartup(1800));  // half a minute with nobody tapping
    CloudSyncMenu* menu = CloudSyncMenu::instance.Get();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->IsShowing());
    EXPECT_TRUE(GameScenes().empty());
    EXPECT_FALSE(TempData::loadedCloudSave);
    ASSERT_TRUE(menu->chooseCloudButton->Press());
    // Goes on from the frame where the first run stopped, with a new frame budget. Only the button
    // press has changed in between.
    ASSERT_TRUE(RunStartup());
    EXPECT_EQ(StepText(14), "cloud saved game done");
    EXPECT_EQ(GameScenes(), std::vector<std::string>{"Main"});
    EXPECT_EQ(SaveData::Coins(), 4200);
}

// A service answering after 400 frames: the cloud wait gives up before the read answers, and the late
// read never replaces the data the game went on with.
TEST_F(StartupSequenceTest, ALateCloudReadAfterTheWaitGaveUpChangesNothing) {
    CloudLeftByAnotherDevice(root / "games-service");
    LogCapture log;
    // One answer of 400 frames fits into a wait of 600, so the sign-in succeeds. The cloud step
    // runs out because it needs more than one such answer.
    Boot({{"gamesService", {{"answerFrames", 400}}}});
    ASSERT_TRUE(RunStartup());
    EXPECT_EQ(StepText(14), "cloud saved game timed out, local save kept");
    EXPECT_EQ(GameScenes(), std::vector<std::string>{"Main"});
    const int coins = SaveData::Coins();
    // Without this check, the comparison after the loop would also pass if the cloud's coins had
    // been taken during start-up.
    EXPECT_NE(coins, 4200);
    // 900 more frames, or 15 s, leave room for the late read to arrive. The log line checked at
    // the end proves that it did, so the unchanged coins are not just the result of stopping too
    // early.
    for (int i = 0; i < 900; ++i) {
        engine->Workers().WaitIdle();
        engine->Step(Frame);
    }
    EXPECT_EQ(SaveData::Coins(), coins);
    EXPECT_TRUE(log.Contains("the read answered after its wait gave up, ignored"));
}

// A sign-in that start-up counted as failed stays failed: its late answer cannot open the cloud for an
// upload that never read it.
TEST_F(StartupSequenceTest, ALateSignInAfterTheWaitGaveUpSignsNobodyIn) {
    // 700 frames outlast the 10 s sign-in wait by about 100, so the answer comes after start-up
    // has counted the sign-in as failed.
    Boot({{"gamesService", {{"answerFrames", 700}}}});
    ASSERT_TRUE(RunStartup());
    EXPECT_EQ(GameScenes(), std::vector<std::string>{"Main"});
    // Steps well past the moment the late answer is due, so the checks below see the state after
    // it and not before.
    for (int i = 0; i < 300; ++i) engine->Step(Frame);
    ASSERT_NE(GamesService::Current(), nullptr);
    EXPECT_FALSE(GamesService::Current()->IsAuthenticated());
    EXPECT_EQ(GamesService::Current()->SavedGames(), nullptr);
}

// The loader bounds its own waits: a sign-in that outlasts the loader's time-out (the games service's
// own is longer) and level tables that never arrive both end the wait, and start-up still reaches "Main".
TEST_F(StartupSequenceTest, TheLoadersOwnBoundsEndASignInAndALevelLoadThatNeverFinish) {
    struct Case {
        const char* name;
        nlohmann::json profile;
        bool dropLevelTables;  // lose the tables while they load: nothing reloads them
        int step;
        const char* stepText;
        const char* logLine;
    };
    const Case cases[] = {
        {"sign-in", {{"gamesService", {{"silentSignIn", "never"}}}}, false, 9, "games service sign-in timed out",
         "no sign-in answer after 2 s"},
        {"level tables", nlohmann::json::object(), true, 18,
         "level tables failed: the level tables did not load within 2 s", "did not load within 2 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetAll();
        TextResources::SetDataDirectory(HOPLARK_TEST_DATA_DIR);
        Device::SetPersistentDataPath(root / "user");
        fs::remove_all(root / "games-service");
        LogCapture log;
        Boot(c.profile);
        // The loader appears only after some frames, and its time-out has to be shortened before
        // it reaches the first waiting step.
        ASSERT_TRUE(engine->RunUntil([] { return PersistentManagerLoader::instance.Get() != nullptr; }, 10, Frame));
        // 2 s are 120 frames. The run below gets 500 frames, about 8.3 s, so it can only finish if
        // the loader's own limit ends the wait, not the games service's 10 s.
        PersistentManagerLoader::instance->waitTimeoutSeconds = 2.0f;
        if (c.dropLevelTables) {
            // Just after step 5 starts the level load.
            auto lastStep = [] {
                // Gives 0 until the first step is recorded, so the condition below stays false
                // instead of reading the back of an empty list.
                const auto& steps = PersistentManagerLoader::instance->Steps();
                return steps.empty() ? 0 : steps.back().step;
            };
            ASSERT_TRUE(engine->RunUntil([&] { return lastStep() >= 5; }, 100, Frame));
            // The wait above stops at step 5 or later. Exactly 5 is required so that the tables
            // are lost while loading and not after a later step has used them.
            ASSERT_EQ(lastStep(), 5);
            KVTileLoader::DropLevelTables();
        }
        // Well inside the games service's own ten-second wait.
        ASSERT_TRUE(RunStartup(500));
        EXPECT_EQ(StepText(c.step), c.stepText);
        EXPECT_TRUE(log.Contains(c.logLine));
        EXPECT_EQ(GameScenes(), std::vector<std::string>{"Main"});
        // Step 21 is the last of the sequence, so its presence shows that start-up ran to the end
        // after the time-out.
        EXPECT_EQ(StepFrames().count(21), 1u);
        engine.reset();
    }
}
