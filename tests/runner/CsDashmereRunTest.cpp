/*
 * Runs CsDashmere through a whole game session: clock and slow tick, start, pause and end of a
 * run, speed ramp, cameras, device settings, saves and the safe area. Tests build on RunWorld,
 * calling Start for the scene, Straight for a course and Frames to let time pass. A run needs
 * course cells before StartNewGame, and its start routine takes several frames before the state
 * reads Playing. Results are read mostly from the static TempData and SaveData, so tests that
 * change device settings put them back at the end.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/PersistentManagerLoader.h"
#include "core/RemoteConfigData.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "runner/CsDashmere.h"
#include "runner/GamePlayer.h"
#include "tests/runner/RunWorld.h"

namespace {
// Adds to RunWorld a way into a playing run and a counter for the slow tick.
class CsDashmereRunTest : public RunWorld {
protected:
    // Runs the start routine through to a playing run.
    void StartNewGame() {
        // The model is made first, then the start routine is run frame by frame until the state
        // changes. Call Straight beforehand, because a run on an empty course is refused.
        player->CreateCharacterModel(false);
        controller->StartNewGame();
        ASSERT_TRUE(world->engine->RunUntil([] { return TempData::gameState == GameState::Playing; }, 60));
    }
    int ticks = 0;
    void CountTicks() {
        // The slot writes to this fixture. Call it after Start, which supplies the controller, and
        // before the time to be counted.
        controller->onSlowUpdate.Connect([this] { ++ticks; });
    }
};
}  // namespace

TEST_F(CsDashmereRunTest, TheMasterClockRunsInTheHouseToo) {
    Start();
    Frames(30);  // 31 with the first
    EXPECT_FLOAT_EQ(TempData::time, Time::time());
    EXPECT_FLOAT_EQ(TempData::deltaTime, kFrame);
    EXPECT_NEAR(TempData::timeSinceLastSave, 31 * kFrame, 1e-4f);
    EXPECT_NEAR(TempData::totalPlayTime, 31 * kFrame, 1e-4f);
    // The play time counts in the house as well, the run time just during a run.
    EXPECT_EQ(TempData::totalRunTime, 0.0f);
}

TEST_F(CsDashmereRunTest, SlowTickComesAtOnceInTheHouseAndOnceAfterARun) {
    Start();
    CountTicks();
    // Stops one frame short of 150 s: 449 / 3 = 149.67. The two frames that follow reach 150.33
    // and bring one tick.
    Frames(449, 1.0f / 3.0f);  // 149.67 s
    EXPECT_EQ(ticks, 0);
    Frames(2, 1.0f / 3.0f);
    EXPECT_EQ(ticks, 1);

    Straight(8);
    StartNewGame();
    // Two ticks fall during the run and wait for its end.
    Frames(900, 1.0f / 3.0f);
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(controller->hasSlowUpdateQueued);
    controller->EndGame();
    // The two waiting ticks are kept as a flag and not as a number, so the end of the run delivers
    // one, taking the count from 1 to 2.
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(controller->hasSlowUpdateQueued);
}

TEST_F(CsDashmereRunTest, StartingARunWalksTheStartStepsAndPutsThePetOnTheFirstCell) {
    Start();
    Straight(8);
    StartNewGame();
    EXPECT_EQ(player->currentPlayerState, PlayerState::Running);
    EXPECT_EQ(TempData::playerCurrentCell, controller->cells.front());
    // The run view now outranks the menu view. The priorities 11 and -1 are the pair that
    // ShowMainCamera sets.
    EXPECT_EQ(runView->Priority(), 11);
    EXPECT_EQ(menuView->Priority(), -1);
    EXPECT_FLOAT_EQ(runView->fieldOfView, 45.0f);
    const float before = TempData::playerTimer;
    Frames(60);
    EXPECT_GT(TempData::playerTimer, before);
    EXPECT_GT(TempData::scoreThisRun, 0.0f);
    // 60 frames are one second. The tolerance covers the frames around the moment the run begins.
    EXPECT_NEAR(TempData::totalRunTime, 1.0f, 0.1f);
}

TEST_F(CsDashmereRunTest, APausedRunStandsStill) {
    Start();
    Straight(8);
    StartNewGame();
    Frames(10);
    controller->PauseResumeGame(true);
    EXPECT_EQ(TempData::gameState, GameState::Pause);
    // Three values that advance in different ways, so a pause that stops just some of them is
    // noticed.
    const float timer = TempData::playerTimer, score = TempData::scoreThisRun, run = TempData::totalRunTime;
    Frames(60);
    EXPECT_EQ(TempData::playerTimer, timer);
    EXPECT_EQ(TempData::scoreThisRun, score);
    EXPECT_EQ(TempData::totalRunTime, run);
    controller->PauseResumeGame(false);
    EXPECT_EQ(TempData::gameState, GameState::Playing);
    Frames(10);
    EXPECT_GT(TempData::playerTimer, timer);

    // Paused while the state still reads Playing (the pet has died): the run stands still too.
    TempData::isPaused = true;
    const float held = TempData::playerTimer;
    Frames(10);
    EXPECT_EQ(TempData::playerTimer, held);
}

TEST_F(CsDashmereRunTest, ARunOnAnEmptyCourseIsRefusedAndThePetStaysInTheHouse) {
    Start();
    // Capturing begins before the first attempt, because both the direct CreatePlayer and the one
    // behind StartNewGame are expected to log.
    LogCapture log;
    EXPECT_FALSE(player->CreatePlayer());
    controller->StartNewGame();
    Frames(60);
    EXPECT_EQ(TempData::gameState, GameState::MainMenu);
    EXPECT_FALSE(controller->StartingRun());
    EXPECT_EQ(player->currentPlayerState, PlayerState::Dead);
    EXPECT_GE(log.Count("no course cells"), 2u);
}

TEST_F(CsDashmereRunTest, EndGameStopsTheRunsRoutines) {
    Start();
    Straight(8);
    // Ended while the start routine still runs: the run never begins.
    controller->StartNewGame();
    Frames(3);
    // Makes sure the run is ended in the middle of its start. Had the routine finished by now, the
    // test would prove nothing about stopping it.
    ASSERT_TRUE(controller->StartingRun());
    controller->EndGame();
    Frames(60);
    EXPECT_NE(TempData::gameState, GameState::Playing);

    // Ended during a super boost: its countdown stops with the run.
    TempData::gameState = GameState::MainMenu;
    Straight(8);
    StartNewGame();
    TempData::superBoostLevel = 1;
    TempData::isSuperBoosting = true;
    Frames(10);
    ASSERT_EQ(player->currentPlayerState, PlayerState::SuperBoost);
    controller->EndGame();
    TempData::gameState = GameState::MainMenu;
    // Read after EndGame, so a countdown still running would lower it during the next 30 frames.
    const float left = TempData::superBoostTime;
    Frames(30);
    EXPECT_EQ(TempData::superBoostTime, left);
    // Ending a run may leave no course or one laid anew. What must not remain is the old course
    // with its front cells already gone.
    EXPECT_TRUE(controller->cells.empty() || controller->cells.front()->cellType == EnCellType::StartTile);
}

TEST_F(CsDashmereRunTest, CamerasFollowTheTable) {
    Start();
    auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    controller->newMainCamera = camera;
    struct Case {
        void (*show)(CsDashmere&);
        // The expected culling mask and the priorities of the run and menu views. A mask of -1 has
        // every bit set and so shows all layers.
        int mask, run, menu;
    };
    const Case cases[] = {{[](CsDashmere& d) { d.ShowMainCamera(); }, -1, 11, -1},
                          {[](CsDashmere& d) { d.ShowLiteCamera(); }, (1 << 5) | (1 << 24), -1, 11},
                          {[](CsDashmere& d) { d.ShowPetCareCamera(); }, -1, -1, -1}};
    for (const Case& c : cases) {
        c.show(*controller);
        EXPECT_EQ(camera->cullingMask, c.mask);
        EXPECT_EQ(runView->Priority(), c.run);
        EXPECT_EQ(menuView->Priority(), c.menu);
    }
}

TEST_F(CsDashmereRunTest, SpeedRampMovesOneStepPerSubStepAndStaysWithinItsBounds) {
    Start({{"SpeedIncrease",
            R"({"starting": 0.3, "max": 0.5, "steps": [{"time": 0, "increase": 0.01}, {"time": 0, "increase": 0.02},
                {"time": 0, "increase": 6}]})"}});
    ASSERT_EQ(RemoteConfigData::SpeedIncreaseSteps().size(), 3u);
    Straight(8);
    StartNewGame();
    // The start of the run may already have moved along the ramp, so the index is set back before
    // counting.
    TempData::speedIncreaseIndex = 0;
    player->RunFixedSteps(1.0f / 60.0f);
    EXPECT_EQ(TempData::speedIncreaseIndex, 1);
    player->RunFixedSteps(1.0f / 60.0f);
    EXPECT_EQ(TempData::speedIncreaseIndex, 2);
    for (int i = 0; i < 120; ++i) player->RunFixedSteps(1.0f / 60.0f);
    // previousRunSpeed is the ramp's own value and stops at 0.5. playerRunSpeed, checked below, is
    // the effective speed, which a boost may lift beyond that.
    EXPECT_FLOAT_EQ(TempData::previousRunSpeed, 0.5f);
    // A boost pushes the effective speed past the ramp's top.
    TempData::boostTimeRemaining = 10.0f;
    for (int i = 0; i < 600; ++i) player->RunFixedSteps(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(TempData::previousRunSpeed, 0.5f);
    EXPECT_GT(TempData::playerRunSpeed, 0.9f);
}

TEST_F(CsDashmereRunTest, AnEmptySpeedRampHoldsTheStartSpeed) {
    Start({{"SpeedIncrease", R"({"starting": 0.3, "max": 0.5, "steps": []})"}});
    Straight(8);
    StartNewGame();
    // With no steps there is nothing to index, and a second of running must leave the speed
    // between the starting value and the maximum.
    for (int i = 0; i < 60; ++i) player->RunFixedSteps(1.0f / 60.0f);
    EXPECT_GE(TempData::previousRunSpeed, 0.3f);
    EXPECT_LE(TempData::previousRunSpeed, 0.5f);
}

TEST_F(CsDashmereRunTest, ALowMemoryPhoneRunsPhysicsSlowerAtPoorQuality) {
    // The two sizes lie on either side of the limit: 1535 counts as low memory, 1536 no longer
    // does.
    for (int megabytes : {1535, 1536}) {
        Device::ResetForTests();
        // Must come before Start, where the quality and the physics step are chosen from it.
        Device::SetSystemMemorySize(megabytes);
        Start();
        const bool potato = megabytes < 1536;
        EXPECT_EQ(TempData::isDeviceAPotato, potato) << megabytes;
        EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), potato ? 0.03f : 0.02f) << megabytes;
        EXPECT_EQ(Device::QualityLevelName(), potato ? "poor" : "good") << megabytes;
        // Takes the world down so that the next size is met by a complete new start.
        world.reset();
    }
    Device::ResetForTests();
    TempData::ResetForTests();
}

TEST_F(CsDashmereRunTest, OldSavesCountThePowerUpTutorialDoneOnceAMagnetWasBought) {
    Start();
    for (int magnets : {0, 2}) {
        SaveData::SetCheckNewTutorialOnce(false);
        SaveData::SetCompletedPowerupTutorial(false);
        SaveData::SetMagnet(magnets);
        // A further controller, whose start runs in the next frame. The player has to be assigned
        // before that.
        auto* scene = GameObject::Create("CsDashmere")->AddComponent<CsDashmere>();
        scene->gamePlayer = player;
        Frames(1);
        EXPECT_EQ(SaveData::CompletedPowerupTutorial(), magnets > 0) << magnets;
        EXPECT_TRUE(SaveData::CheckNewTutorialOnce());
        // Once only: a later start leaves the flag alone.
        SaveData::SetCompletedPowerupTutorial(false);
        GameObject::Create("CsDashmere")->AddComponent<CsDashmere>()->gamePlayer = player;
        Frames(1);
        EXPECT_FALSE(SaveData::CompletedPowerupTutorial());
    }
}

TEST_F(CsDashmereRunTest, LosingFocusBanksTheRunsScoreOnce) {
    Start();
    TempData::bankedScoreThisRun = 120.0f;
    // Gaining focus must not bank anything, nor must losing it while an ad is showing. The score
    // is banked at the third change, when focus is lost with no ad up.
    Device::SetFocus(true);
    EXPECT_EQ(TempData::bankedScoreThisRun, 120.0f);
    TempData::adShowing = true;
    Device::SetFocus(false);
    EXPECT_EQ(TempData::bankedScoreThisRun, 120.0f);
    Device::SetFocus(true);
    TempData::adShowing = false;
    Device::SetFocus(false);
    EXPECT_EQ(TempData::bankedScoreThisRun, 0.0f);
    Device::ResetForTests();
}

TEST_F(CsDashmereRunTest, TheStartOfAFreshInstallFillsTheHousesBowl) {
    // Must be set before Start, because the controller looks at it while starting.
    firstRunDone = false;
    Start();  // the test world's clock stands still
    // Exact equality works because no time passes on that clock between filling the bowl and this
    // check.
    EXPECT_EQ(SaveData::FoodBowlStartTime(), Clock::UtcNow());
    EXPECT_EQ(TempData::currentSubTheme, enCellSubTheme::Tutorial);
}

TEST_F(CsDashmereRunTest, LaterStartsLeaveTheBowlAlone) {
    Start();
    // Clock::Earliest() is the value of a bowl whose start time has not been written.
    EXPECT_EQ(SaveData::FoodBowlStartTime(), Clock::Earliest());
}

TEST_F(CsDashmereRunTest, TheLoadingWipeTakesTheCanvasSizeFromTheSafeAreaFrame) {
    Start();
    GameObject* notch = GameObject::Create("NotchAdjuster");
    notch->AddComponent<RectTransform>()->sizeDelta = {1080.0f, 1800.0f};
    notch->SetActive(false);
    controller->notchAdjuster = notch;
    // Zeroed so that the sizes checked below can come just from the frame.
    TempData::canvasWidth = TempData::canvasHeight = 0.0f;
    // Four frames, the 2.5 s hold and a second before the frame shows.
    Frames(4 + 150 + 50);
    EXPECT_FALSE(notch->activeSelf());
    Frames(20);
    EXPECT_TRUE(notch->activeSelf());
    EXPECT_FLOAT_EQ(TempData::canvasWidth, 1080.0f);
    EXPECT_FLOAT_EQ(TempData::canvasHeight, 1800.0f);
    EXPECT_FLOAT_EQ(TempData::halfCanvasWidth, 540.0f);
    EXPECT_FLOAT_EQ(TempData::halfCanvasHeight, 900.0f);
}

TEST_F(CsDashmereRunTest, SafeAreaAnchorsAreTheAreaOverTheScreenAndABadAreaIsTheWholeScreen) {
    struct Row {
        Rect area;
        Vector2 min, max;
        bool wholeScreen;
    };
    // Comparisons with NaN are false, so a check written as "reject if out of range" would let it
    // through. The last row covers that.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Worked for the second row: the bottom is 60 / 1920 = 0.03125 and the top (60 + 1740) / 1920
    // = 0.9375. The fifth row is refused because 100 + 1900 = 2000 exceeds the height of 1920.
    const Row rows[] = {
        {{0, 0, 1080, 1920}, {0, 0}, {1, 1}, false},
        {{0, 60, 1080, 1740}, {0, 0.03125f}, {1, 0.9375f}, false},
        {{54, 0, 972, 1920}, {0.05f, 0}, {0.95f, 1}, false},
        {{0, 0, 0, 1920}, {0, 0}, {1, 1}, true},        // no width
        {{0, 100, 1080, 1900}, {0, 0}, {1, 1}, true},   // past the top
        {{-10, 0, 1080, 1920}, {0, 0}, {1, 1}, true},   // left of the screen
        {{nan, 0, 1080, 1920}, {0, 0}, {1, 1}, true},
    };
    for (const Row& row : rows) {
        const CsDashmere::Anchors a = CsDashmere::NotchAnchors(row.area, 1080, 1920);
        EXPECT_EQ(a.wholeScreen, row.wholeScreen) << row.area.y;
        EXPECT_NEAR(a.min.x, row.min.x, 1e-6f);
        EXPECT_NEAR(a.min.y, row.min.y, 1e-6f);
        EXPECT_NEAR(a.max.x, row.max.x, 1e-6f);
        EXPECT_NEAR(a.max.y, row.max.y, 1e-6f);
    }
}

TEST_F(CsDashmereRunTest, OnANotchedPhoneBothFramesFitTheSafeAreaAndTouchesStayUnderTheFinger) {
    Start();
    Device::SetSafeArea(Rect(0, 60, 1080, 1740));
    // Builds a canvas that covers the screen with a hidden frame in it. The frame's anchors span
    // the canvas and its sizeDelta is zero, so from then on the anchors alone decide its size.
    auto frameIn = [](const char* canvasName) {
        GameObject* canvas = GameObject::Create(canvasName);
        canvas->AddComponent<RectTransform>()->sizeDelta = {1080.0f, 1920.0f};
        canvas->GetTransform().localPosition = {540.0f, 960.0f, 0.0f};
        GameObject* frame = GameObject::Create("NotchAdjuster", canvas);
        auto* rect = frame->AddComponent<RectTransform>();
        rect->anchorMin = {0.0f, 0.0f};
        rect->anchorMax = {1.0f, 1.0f};
        rect->sizeDelta = {0.0f, 0.0f};
        frame->SetActive(false);
        return frame;
    };
    GameObject* persistentFrame = frameIn("PersistentCanvas");
    GameObject* loaderObject = GameObject::Create("PersistentManagerLoader");
    loaderObject->SetActive(false);  // its start-up is not under test
    auto* loader = loaderObject->AddComponent<PersistentManagerLoader>();
    loader->notchAdjusterRect = persistentFrame;
    // The loader's object is inactive, so the test registers the instance by hand for the
    // controller to find the second frame.
    PersistentManagerLoader::instance = loader;
    controller->notchAdjuster = frameIn("MainCanvas");
    controller->AdjustForNotch();

    const Rect expected(0, 60, 1080, 1740);  // in the canvas, which is the screen
    for (GameObject* frame : {controller->notchAdjuster.Get(), persistentFrame}) {
        const Rect r = frame->GetComponent<RectTransform>()->worldRect();
        EXPECT_NEAR(r.y, expected.y, 1e-3f);
        EXPECT_NEAR(r.height, expected.height, 1e-3f);
        EXPECT_NEAR(r.width, expected.width, 1e-3f);
    }
    TempData::canvasWidth = TempData::canvasHeight = 0.0f;
    Frames(4 + 150 + 50 + 20);
    EXPECT_FLOAT_EQ(TempData::canvasWidth, 1080.0f);
    // The canvas height is now that of the safe area, 1740, and not the screen's 1920.
    EXPECT_FLOAT_EQ(TempData::canvasHeight, 1740.0f);
    // A touch lands where the finger is on the canvas, centred on the screen's middle, notch or not.
    EXPECT_EQ(TempData::ConvertTouchToScreenSpace({540.0f, 960.0f}), Vector3(0.0f, 0.0f, 0.0f));
    // 1080 - 540 = 540 and 1800 - 960 = 840.
    EXPECT_EQ(TempData::ConvertTouchToScreenSpace({1080.0f, 1800.0f}), Vector3(540.0f, 840.0f, 0.0f));
    EXPECT_EQ(TempData::ConvertTouchToScreenSpace({0.0f, 60.0f}), Vector3(-540.0f, -900.0f, 0.0f));
    // The static pointer would otherwise outlast this test and still name its loader.
    PersistentManagerLoader::instance.Reset();
    Device::ResetForTests();
}
