/*
 * Plays runs frame by frame through death and on to either a revival or the end of the run. A test
 * crashes the pet, waits for the revive offer, then accepts it with OnMenuResurrect or declines it
 * with SendToDeathMenu, which saves the run and starts a post-run sequence that may wait for a
 * cloud save. Progress is read from the player, from the static TempData and SaveData stores, and
 * from the calls the host recorded. Times are counted in frames of a sixtieth of a second, with
 * checks placed just before and just after a limit.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "runner/PlayerResurrection.h"
#include "runner/csSmoothFollow.h"
#include "platform/LocalGamesService.h"
#include "platform/ServicesProfile.h"
#include "tests/runner/RunWorld.h"
#include "tests/support/TestFolder.h"

namespace {
// A pet running North on a hand-laid straight course, the pet's models loaded through the pool.
class PlayerResurrectionTest : public RunWorld {
protected:
    // A fixed seed makes the random choices repeatable, and the load latency lets assets arrive
    // some frames after the request, so the tests also pass through the time when a model is not
    // there yet.
    void SetUp() override {
        Random::Seed(7);
        Assets::SetLoadLatencyFrames(2);
        Start();
        Straight(8);
        BeginRun();
        TempData::isPaused = false;
        TempData::loadedCloudSave = true;  // currencies are live, as after the start-up's cloud load
    }

    PlayerResurrection& Revive() { return *player->resurrection; }

    // A crash and the death sequence, up to the open revive offer.
    void DieToThePrompt() {
        // A crash within the grace after a revival is ignored, so call this only once that grace
        // is over. A failed ASSERT leaves this helper alone; the calling test still goes on.
        player->collisions->KillPlayer(false);
        ASSERT_TRUE(world->engine->RunUntil([this] { return player->isInResurrectionMenu; }, 200));
    }

    // Frames until the post-run sequence ends; how many ran.
    int FinishPostRun(int limit = 1200) {
        // The limit keeps a stuck sequence from hanging the test: 1200 frames are 20 s, twice the
        // longest cloud wait. Since it can also return at the limit, callers check PostRunRunning
        // afterwards.
        int n = 0;
        while (Revive().PostRunRunning() && n < limit) {
            Frames(1);
            ++n;
        }
        return n;
    }
};

TEST_F(PlayerResurrectionTest, AnAcceptedReviveRunsAgainAtTheOriginWithTwoSecondsOfGrace) {
    // About 3.3 s of running, so that the distance is above zero and its survival through the
    // revival can be checked.
    Frames(200);
    const int distance = TempData::distanceThisRun;
    ASSERT_GT(distance, 0);
    DieToThePrompt();
    // Kept to show that the revival goes on with the same model object instead of creating
    // another.
    GameObject* model = player->playerObject.Get();
    ASSERT_NE(model, nullptr);

    player->OnMenuResurrect();
    Frames(28);  // 0.47 s: still waiting
    EXPECT_TRUE(player->isInResurrectionMenu);
    EXPECT_EQ(player->currentPlayerState, PlayerState::Dead);
    EXPECT_FALSE(host->Called("ReviveUsed"));
    // Frame 31 is at 0.52 s, past the half-second wait that frame 28 had not yet reached.
    Frames(3);
    EXPECT_FALSE(player->isInResurrectionMenu);
    EXPECT_FALSE(TempData::isPaused);
    EXPECT_EQ(host->Count("ReviveUsed"), 1);
    EXPECT_EQ(player->currentPlayerState, PlayerState::Running);
    EXPECT_TRUE(TempData::isResurrectionActive);
    // A fresh course at the origin heading North, the pet on its first cell with the model it had.
    ASSERT_FALSE(controller->cells.empty());
    EXPECT_EQ(controller->cells.front()->cellPosition, Vector3::zero());
    EXPECT_EQ(controller->cells.front()->cellDirection, enCellDir::North);
    EXPECT_EQ(controller->cells.front()->cellType, EnCellType::Run);
    EXPECT_EQ(TempData::playerCurrentCell, controller->cells.front());
    EXPECT_EQ(player->playerDirection, enCellDir::North);
    EXPECT_EQ(player->playerObject.Get(), model);
    // The course starts again at the origin, but the distance of the run carries on from where the
    // pet died.
    EXPECT_GE(TempData::distanceThisRun, distance);

    // Within the grace a crash is ignored; after it, the same crash kills.
    Frames(60);
    player->collisions->KillPlayer(false);
    EXPECT_FALSE(player->collisions->deathSequenceRunning);
    EXPECT_EQ(player->currentPlayerState, PlayerState::Running);
    // Together with the 60 frames before the ignored crash this makes 122 frames, or 2.03 s, just
    // past the grace of two seconds.
    Frames(62);
    EXPECT_FALSE(TempData::isResurrectionActive);
    EXPECT_EQ(TempData::resurrectionsThisRun, 1);
    // Once the grace has run out its timer is back at the full length, ready for another revival
    // in the same run.
    EXPECT_FLOAT_EQ(TempData::resurrectionTimeLeft, PlayerResurrection::GraceSeconds);
    player->collisions->KillPlayer(false);
    EXPECT_TRUE(player->collisions->deathSequenceRunning);
}

TEST_F(PlayerResurrectionTest, TheReviveWaitStandsStillInAPauseAndGivesUpWhenTheRunIsLeft) {
    DieToThePrompt();
    player->OnMenuResurrect();
    TempData::gameState = GameState::Pause;
    // A full second is twice the revive wait, so the offer would have closed by now if the wait
    // counted paused time.
    Frames(60);
    EXPECT_TRUE(player->isInResurrectionMenu);
    TempData::gameState = GameState::Playing;
    // 32 frames are 0.53 s, enough for the whole wait even if none of it had passed before the
    // pause.
    Frames(32);
    EXPECT_FALSE(player->isInResurrectionMenu);

    // Left during the wait: no revive.
    Frames(200);
    // The 200 frames above outlast the two-second grace of the first revival; within it the crash
    // would be ignored and the offer would not open.
    DieToThePrompt();
    player->OnMenuResurrect();
    Frames(5);
    // Leaves after 5 of about 30 frames, while the wait is still going. The wait then ends without
    // reviving, and the offer's flag stays as it was.
    TempData::gameState = GameState::MainMenu;
    Frames(60);
    EXPECT_TRUE(player->isInResurrectionMenu);
    EXPECT_FALSE(TempData::isResurrectionActive);
    EXPECT_FALSE(Revive().Reviving());
}

TEST_F(PlayerResurrectionTest, ARevivedMineCartSwapSettlesTheModelAtOnce) {
    struct Case {
        enCellSubTheme sub;
        int costume;
        bool boarding;
    };
    // In the ride the pet boards the cart at once; elsewhere it stays on foot.
    for (const Case c : {Case{enCellSubTheme::MinecartMinigame, 1, true}, Case{enCellSubTheme::Park1, 0, false}}) {
        TempData::currentCharacterCostume = 0;
        // A routine that never finishes stands in for a swap in progress, so it can only stop
        // being pending because CreateResurrectionCells settles it. The lambda captures nothing:
        // its temporary closure is gone after this statement, while the coroutine lives on.
        controller->transitionMineCart = controller->StartRoutine([]() -> Routine {
            while (true) co_await NextFrame();
        }());
        TempData::currentSubTheme = c.sub;
        controller->CreateResurrectionCells();
        EXPECT_FALSE(controller->MinecartSwapPending());
        EXPECT_EQ(TempData::currentCharacterCostume, c.costume);
        EXPECT_EQ(player->BoardingCart(), c.boarding);
        // The course keeps its sub-theme.
        EXPECT_EQ(TempData::currentSubTheme, c.sub);
        // Stops the boarding begun by the mine-cart case, so that it cannot still be running when
        // the next case expects a pet on foot.
        player->StopMinecartRoutines();
    }
}

TEST_F(PlayerResurrectionTest, ADeclinedReviveCountsAndSavesTheRunOnce) {
    struct Case {
        const char* name;
        int mostCoinsBefore, furthestBefore;
    };
    // The first row starts from zero records that this run beats; the second has records far above
    // it, which must stay. With 12 coins, the most coins become 12 in one and remain 500 in the
    // other.
    const Case cases[] = {{"records beaten", 0, 0}, {"records kept", 500, 100000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempData::ResetData();
        SaveData::SetTotalRuns(3);
        SaveData::SetTotalDistance(1000);
        SaveData::SetMostCoins(c.mostCoinsBefore);
        SaveData::SetFurthestDistance(c.furthestBefore);
        SaveData::SetCoins(40);
        // The first case uses the run from SetUp. Declining the revive takes the player object
        // away, so the second case has to begin a run of its own.
        if (!player->playerObject) BeginRun();
        TempData::gameState = GameState::Playing;
        Frames(120);
        TempData::AddCoinsToRun(12, false);
        // Read back instead of assuming 12, since the run may have changed the tally in the frames
        // before.
        const int coins = TempData::coinsCollectedOnRun;
        DieToThePrompt();
        // Taken after the death, because the pet may still gain distance until then, and before
        // SendToDeathMenu, so that the saved total can be compared with it.
        const int distance = TempData::distanceThisRun;
        player->SendToDeathMenu();

        EXPECT_EQ(TempData::gameState, GameState::Death);
        EXPECT_EQ(player->currentPlayerState, PlayerState::Dead);
        EXPECT_EQ(SaveData::TotalRuns(), 4);
        EXPECT_EQ(SaveData::TotalDistance(), 1000 + distance);
        EXPECT_EQ(SaveData::MostCoins(), std::max(c.mostCoinsBefore, coins));
        EXPECT_EQ(SaveData::FurthestDistance(), std::max(c.furthestBefore, distance));
        EXPECT_EQ(SaveData::Coins(), 40 + coins);
        // The tally stays for the run-end screen; the run's speed and timers are reset.
        EXPECT_EQ(TempData::distanceThisRun, distance);
        EXPECT_EQ(TempData::coinsCollectedOnRun, coins);
        EXPECT_FALSE(player->isInResurrectionMenu);
        EXPECT_EQ(player->playerObject.Get(), nullptr);
        EXPECT_EQ(player->playerShadow.Get(), nullptr);
        FinishPostRun();
        EXPECT_FALSE(Revive().PostRunRunning());
        // Checked again once the post-run sequence is over: a second save there would make it 5.
        EXPECT_EQ(SaveData::TotalRuns(), 4);
    }
}

TEST_F(PlayerResurrectionTest, ARecordScoreCountsOnlyOnceThePinataTutorialIsDone) {
    for (const bool pinataDone : {false, true}) {
        SCOPED_TRACE(pinataDone ? "pinata tutorial done" : "pinata tutorial not done");
        SaveData::SetCompletedPinataTutorial(pinataDone);
        SaveData::SetBestScore(10.0f);
        SaveData::SetTotalHighscores(0);
        TempData::hitHighscore = false;
        TempData::scoreThisRun = 250.0f;
        // Calls the save directly, without a death, so that the tutorial flag is the only
        // difference between the passes. A score of 250 beats the best of 10 in both, yet it is
        // recorded only when the flag is set.
        Revive().SavePlayerData();
        EXPECT_FLOAT_EQ(SaveData::BestScore(), pinataDone ? 250.0f : 10.0f);
        EXPECT_EQ(SaveData::TotalHighscores(), pinataDone ? 1 : 0);
        EXPECT_EQ(TempData::hitHighscore, pinataDone);
    }
}

TEST_F(PlayerResurrectionTest, APostRunSequenceWaitsAtMostTenSecondsForACloudSave) {
    DieToThePrompt();
    // An upload whose answer never comes.
    TempData::oneSaveActive = true;
    // Starts capturing before the sequence does, so that the give-up message is counted from the
    // first frame on.
    LogCapture log;
    player->SendToDeathMenu();
    // 580 frames are 9.67 s, just short of the ten-second limit, so the sequence must still be
    // waiting and the end screens closed.
    Frames(580);
    EXPECT_TRUE(Revive().PostRunRunning());
    EXPECT_FALSE(Revive().CloudWaitGaveUp());
    EXPECT_FALSE(host->Called("RunEnded"));
    const int rest = FinishPostRun();
    // The end screens open once, after the wait gave up.
    EXPECT_EQ(host->Count("RunEnded"), 1);
    EXPECT_FALSE(Revive().PostRunRunning());
    EXPECT_TRUE(Revive().CloudWaitGaveUp());
    // The give-up comes about 20 frames later; the rest of the sequence must then fit in the
    // remainder of these 300 frames, or 5 s.
    EXPECT_LT(rest, 300);
    EXPECT_EQ(log.Count("did not answer within 10 s"), 1u);
    EXPECT_FALSE(SaveData::saving);

    // An answered save lets the sequence through at once.
    TempData::oneSaveActive = false;
    TempData::gameState = GameState::Playing;
    BeginRun();
    DieToThePrompt();
    player->SendToDeathMenu();
    // Less than 5 s in total shows that the ten-second wait was not used. The give-up flag, set by
    // the run before, must also be false again for this one.
    EXPECT_LT(FinishPostRun(), 300);
    EXPECT_FALSE(Revive().CloudWaitGaveUp());
}

TEST_F(PlayerResurrectionTest, RunAfterRunReusesThePetsPooledModels) {
    // Adds up the instances of all pools, so a model that is created anew instead of being reused
    // raises the number, whichever pool it belongs to.
    auto pooled = [] {
        std::size_t n = 0;
        for (const auto& [path, pool] : PoolingManager::instance->objectPools) n += pool->InstanceCount();
        return n;
    };
    std::vector<std::size_t> afterRun;
    for (int run = 0; run < 3; ++run) {
        if (run > 0) {
            TempData::gameState = GameState::Playing;
            BeginRun();
        }
        Frames(30);
        DieToThePrompt();
        player->SendToDeathMenu();
        FinishPostRun();
        afterRun.push_back(pooled());
    }
    // The first run fills the pools and is the reference. Comparing both later runs with it also
    // catches a slow growth of one instance per run.
    EXPECT_EQ(afterRun[1], afterRun[0]);
    EXPECT_EQ(afterRun[2], afterRun[0]);
}

// Needs no fixture, as the functions are static and work on their arguments alone.
TEST(PlayerResurrectionAnalytics, NumbersRoundHalvesAwayFromZeroAndNamesLoseBlanks) {
    struct Case {
        double value, rounded;
    };
    // Banker's rounding would give 0.12, 0.32 and -0.12.
    for (const Case c : {Case{0.125, 0.13}, Case{0.325, 0.33}, Case{-0.125, -0.13}, Case{2.5, 2.5}, Case{0.994, 0.99}})
        EXPECT_DOUBLE_EQ(PlayerResurrection::RoundToHundredths(c.value), c.rounded) << c.value;
    // 0.375 is exact in binary, so it is a true half: 37.5 hundredths round up to 38. The two
    // checks after it show that trailing zeros, and a point with nothing behind it, are dropped.
    EXPECT_EQ(PlayerResurrection::HundredthsText(0.375f), "0.38");
    EXPECT_EQ(PlayerResurrection::HundredthsText(1.0f), "1");
    EXPECT_EQ(PlayerResurrection::HundredthsText(0.5f), "0.5");
    // Blanks vanish and the hyphen becomes an underscore, so the blanks around the hyphen leave no
    // trace.
    EXPECT_EQ(PlayerResurrection::AnalyticsName("City Park - Bins 2"), "CityPark_Bins2");
}

TEST_F(PlayerResurrectionTest, AGiveUpWhileTheCloudOpenHasNotAnsweredClearsTheSaveFlag) {
    // A signed-in service whose open of the saved game never answers.
    TestFolder folder("never-open");
    ServicesProfile::Set({{"gamesService", {{"open", "never"}}}});
    auto service = LocalGamesService::ForDevice(folder / "user");
    GamesService::SetCurrent(service);
    bool signedIn = false;
    // The callback writes to a local variable by reference and may come some frames later, which
    // is why frames run before the result is checked.
    service->Authenticate(false, [&](GamesServiceStatus status) { signedIn = status == GamesServiceStatus::Success; });
    Frames(5);
    ASSERT_TRUE(signedIn);

    DieToThePrompt();
    player->SendToDeathMenu();
    Frames(60);
    // One second in, the save is marked as under way although no upload has begun. The post-run
    // wait must therefore heed this flag too, not just oneSaveActive.
    EXPECT_TRUE(SaveData::saving) << "the open is still out";
    EXPECT_FALSE(TempData::oneSaveActive);
    FinishPostRun();
    EXPECT_FALSE(Revive().PostRunRunning());
    EXPECT_TRUE(Revive().CloudWaitGaveUp());
    EXPECT_FALSE(SaveData::saving) << "a stale flag would make the next open an upload";
    // The current service and the profile are shared by the whole process, so both are put back;
    // otherwise later tests would also meet an open that never answers.
    GamesService::SetCurrent(nullptr);
    ServicesProfile::ResetForTests();
}

TEST_F(PlayerResurrectionTest, AfterARevivalTheFollowCameraIsOnTheNewCourse) {
    // The run's follow camera, set up before the run starts as the run scene has it.
    auto* follow = GameObject::Create("Main Camera")->AddComponent<csSmoothFollow>();
    player->cameraSmoothFollow = follow;
    ASSERT_TRUE(player->CreatePlayer());
    TempData::gameState = GameState::Playing;
    // Four seconds of running North, along positive z, carry the pet well past the start, so that
    // a camera left behind can be told from one that moved.
    Frames(240);
    const Vector3 fell = player->playerTransform->GetPosition();
    ASSERT_GT(fell.z, 8.0f) << "far enough from the new course's start to tell them apart";
    DieToThePrompt();

    player->OnMenuResurrect();
    // The limit of 120 frames is far above the half-second wait. Stopping as soon as the offer
    // closes makes the first check below fall on the frame of the revival itself.
    ASSERT_TRUE(world->engine->RunUntil([this] { return !player->isInResurrectionMenu; }, 120));
    // From the frame of the revival on (drawn after it), the camera is with the pet on the new course.
    for (int frame = 0; frame < 10; ++frame, Frames(1)) {
        const Vector3 pet = player->playerTransform->GetPosition();
        const Vector3 eye = follow->transform().GetPosition();
        EXPECT_LT(pet.z, 4.0f) << "frame " << frame;
        EXPECT_LT(std::fabs(eye.z - pet.z), 3.0f) << "frame " << frame << ": camera at " << eye.z << ", pet at " << pet.z;
        // The pet fell beyond z = 8 and now stands below 4, so a camera that had kept its old
        // place near the fall would fail both this check and the one before it.
        EXPECT_GT(fell.z - eye.z, 5.0f) << "frame " << frame << ": the camera stayed where the pet fell";
    }
}
}  // namespace

TEST_F(PlayerResurrectionTest, TheEndOfLevelPortalEndsTheRunAndSilencesItsCell) {
    std::shared_ptr<stCell> cell = TempData::playerCurrentCell;
    GameObject* model = GameObject::Create("PortalEndTile");
    AudioSource* hum = GameObject::Create("Hum", model)->AddComponent<AudioSource>();
    // Static because the audio source is given the clip's address, which must stay valid as long
    // as the source may use it.
    static const AudioClip clip{"Hum", 2.0f, ""};
    // A looping sound does not end by itself, so silence after PortalEnd can only come from the
    // call.
    hum->loop = true;
    hum->SetClip(&clip);
    hum->Play();
    // The source sits on a child of the model, so to silence it PortalEnd has to look below the
    // cell's root object.
    cell->cellModel = model;
    // Makes sure the hum is really playing first; otherwise the last check would pass without
    // PortalEnd doing anything.
    ASSERT_TRUE(hum->isPlaying());
    player->PortalEnd();
    EXPECT_TRUE(TempData::isPaused);
    EXPECT_FALSE(hum->isPlaying());
}
