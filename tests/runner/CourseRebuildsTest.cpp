/*
 * Tests how the course is rebuilt during a run and how a pinata gets onto it. DestroyAndCreate
 * keeps the pet's cell and the two ahead, drops the rest and builds on past them.
 * CsDashmere::waitingToReachPinata asks such a rebuild for a pinata, and it is raised by the
 * sprint that ends the first run or by the countdown routine. Whether one is placed depends on the
 * saved tutorial progress, the number held and the sub-theme. Pickup models arrive some frames
 * later, so the tests run a few frames before counting.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/GameObject.h"
#include "runner/HXObstacle.h"
#include "runner/PowerUpObject.h"
#include "tests/runner/RunWorld.h"

namespace {
// A playing run on a hand-laid straight course with the pet on its second cell.
class CourseRebuildsTest : public RunWorld {
protected:
    void SetUp() override {
        Start();
        Straight(8);
        BeginRun();
        // Standing on the second cell leaves one cell behind the pet for a rebuild to release.
        TempData::playerCurrentCell = controller->cells[1];
        // The flag is static and outlasts a run, so it is cleared before and after each test.
        CsDashmere::waitingToReachPinata = false;
    }
    void TearDown() override {
        CsDashmere::waitingToReachPinata = false;
        RunWorld::TearDown();
    }
    // Gives each row of a table a fresh world within one test. SetUp clears the waiting flag, so
    // the base teardown is enough here.
    void Restart() {
        RunWorld::TearDown();
        SetUp();
    }
    // Pickups of the type on the cell, once their models have arrived.
    int Pickups(const std::shared_ptr<stCell>& cell, PowerUpType type) {
        int n = 0;
        for (const auto& p : cell->powerUps) n += p->type == type ? 1 : 0;
        return n;
    }
    // Counts over the whole course, so that a second pinata or one on the wrong cell is noticed.
    int PinatasOnCourse() {
        int n = 0;
        for (const auto& cell : controller->cells) n += Pickups(cell, PowerUpType::Pinata);
        return n;
    }
};

TEST_F(CourseRebuildsTest, ASprintsEndKeepsThePetsCellAndTwoAheadAndBuildsOn) {
    // These shared pointers keep the cells alive after the controller drops them, so the released
    // flag of the one behind can still be read.
    const std::shared_ptr<stCell> pet = controller->cells[1];
    const std::shared_ptr<stCell> next = controller->cells[2];
    const std::shared_ptr<stCell> afterNext = controller->cells[3];
    const std::shared_ptr<stCell> behind = controller->cells[0];
    // The current sub-theme and that of the last kept cell are made to differ, which shows which
    // of them the rebuild takes over.
    TempData::currentSubTheme = enCellSubTheme::Park2;
    afterNext->cellSubTheme = enCellSubTheme::City2;
    TempData::hasSpawnedEoLPortal = true;

    controller->DestroyAndCreate(false);
    ASSERT_GT(controller->cells.size(), 3u);
    EXPECT_EQ(controller->cells[0], pet);
    EXPECT_EQ(controller->cells[1], next);
    EXPECT_EQ(controller->cells[2], afterNext);
    EXPECT_TRUE(behind->released);
    EXPECT_FALSE(TempData::hasSpawnedEoLPortal);
    // The end of the kept chain decides the sub-theme; the course then builds on past it.
    EXPECT_EQ(TempData::currentSubTheme, enCellSubTheme::City2);
    // The first new cell has to link back to the last kept one, or the chain would break where old
    // and new meet.
    EXPECT_EQ(controller->cells[3]->Previous(), afterNext);

    // The sprint that ends the tutorial keeps Default, unless the chain ends in a transition.
    for (const bool transition : {false, true}) {
        Restart();
        controller->cells[3]->cellType = transition ? EnCellType::AreaTransition : EnCellType::Run;
        controller->cells[3]->ToTheme = enCellSubTheme::Park3;
        controller->cells[3]->cellSubTheme = enCellSubTheme::City1;
        TempData::currentSubTheme = enCellSubTheme::Tutorial;
        // With true passed, the plain cell's City1 is passed over for Default. A transition cell
        // gives the theme it leads to, Park3, and not its own City1.
        controller->DestroyAndCreate(true);
        EXPECT_EQ(TempData::currentSubTheme, transition ? enCellSubTheme::Park3 : enCellSubTheme::Default);
    }
}

TEST_F(CourseRebuildsTest, TheSprintThatEndsTheFirstRunCompletesTheTutorialAndBringsThePinata) {
    for (const bool firstRun : {true, false}) {
        SCOPED_TRACE(firstRun ? "first run" : "tutorial already done");
        Restart();
        SaveData::SetCompletedTutorial(!firstRun);
        SaveData::SetPinatas(3);
        for (const auto& cell : controller->cells) cell->cellSubTheme = enCellSubTheme::Tutorial;
        TempData::currentSubTheme = enCellSubTheme::Tutorial;
        TempData::coinSprintEnabled = true;
        // The sprint is left just short of its end, so the single update of 0.02 s below finishes
        // it.
        TempData::coinSprintTime = -1.99f;
        player->powerups->UpdatePowerups(0.02f);
        EXPECT_FALSE(TempData::coinSprintEnabled);
        EXPECT_TRUE(SaveData::CompletedTutorial());
        EXPECT_EQ(TempData::showEndTutorial, firstRun);
        // The tutorial's end keeps Default; otherwise the kept chain's sub-theme goes on.
        EXPECT_EQ(TempData::currentSubTheme, firstRun ? enCellSubTheme::Default : enCellSubTheme::Tutorial);
        EXPECT_EQ(CsDashmere::waitingToReachPinata, firstRun);
        Frames(5);
        EXPECT_EQ(PinatasOnCourse(), firstRun ? 1 : 0);
        // The first run also empties the held count. Holding 3 would rule a pinata out while the
        // pinata tutorial is not done, as the next test shows.
        EXPECT_EQ(SaveData::Pinatas(), firstRun ? 0 : 3);
    }
}

TEST_F(CourseRebuildsTest, AWaitedPinataComesOnAFreshStraightWhenThePinataRulesAllowIt) {
    struct Case {
        const char* name;
        bool pinataTutorialDone;
        int held;
        enCellSubTheme sub;
        bool placed;
    };
    // The limit is one higher once the pinata tutorial is done: 3 held still allows a pinata and 4
    // does not, against 2 and 3 before it. CupContest refuses one even with none held.
    const Case cases[] = {
        {"tutorial done, 3 held", true, 3, enCellSubTheme::Default, true},
        {"tutorial done, 4 held", true, 4, enCellSubTheme::Default, false},
        {"tutorial not done, 2 held", false, 2, enCellSubTheme::Default, true},
        {"tutorial not done, 3 held", false, 3, enCellSubTheme::Default, false},
        {"dog show", true, 0, enCellSubTheme::CupContest, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        SaveData::SetCompletedPinataTutorial(c.pinataTutorialDone);
        SaveData::SetPinatas(c.held);
        TempData::currentSubTheme = c.sub;
        // Cell 3 is the end of the kept chain and decides the sub-theme after the rebuild, so
        // setting the current one alone would not last.
        controller->cells[3]->cellSubTheme = c.sub;
        CsDashmere::waitingToReachPinata = true;
        controller->DestroyAndCreate(false);
        Frames(5);  // the pinata's model arrives from the pool
        if (c.placed) {
            ASSERT_GT(controller->cells.size(), 3u);
            // Index 3 is the first cell after the three that were kept.
            EXPECT_EQ(Pickups(controller->cells[3], PowerUpType::Pinata), 1);
            EXPECT_EQ(controller->cells[3]->TileDefinition, KVTile::StraightEmpty());
        } else {
            // Only the three cells around the pet, one empty straight queued for the next pass.
            EXPECT_EQ(PinatasOnCourse(), 0);
            if (c.sub != enCellSubTheme::CupContest) {
                // The refusal is played again without streaming, because a streaming pass would
                // use up the queued tile before it could be checked.
                Restart();
                SaveData::SetCompletedPinataTutorial(c.pinataTutorialDone);
                SaveData::SetPinatas(c.held);
                CsDashmere::waitingToReachPinata = true;
                TempData::gameState = GameState::MainMenu;  // no streaming pass in between
                controller->DestroyAndCreate(false);
                EXPECT_EQ(controller->cells.size(), 3u);
                ASSERT_EQ(TempData::tileSpawnList.size(), 1u);
                EXPECT_EQ(TempData::tileSpawnList.front(), KVTile::StraightEmpty());
            }
        }
    }
}

TEST_F(CourseRebuildsTest, TheForcedPinataLandsOnTheSecondCellOnlyWhileThePinataTutorialIsDue) {
    for (const bool pinataTutorialDone : {false, true}) {
        SCOPED_TRACE(pinataTutorialDone ? "pinata tutorial done" : "pinata tutorial due");
        Restart();
        TempData::gameState = GameState::MainMenu;
        SaveData::SetCompletedPinataTutorial(pinataTutorialDone);
        GameObject* model = GameObject::Create("Obstacle");
        // The obstacle shows a second effect of the forced pinata: the first cell is cleared along
        // with it. Without a pinata the obstacle stays.
        controller->cells[0]->obstacleList.push_back(std::make_shared<HXObstacle>(model, HXObstacleDefinition{}, controller->cells[0]));
        controller->StartNewGame();
        // Starting a game takes some time, so the engine runs until the state changes and not for
        // a fixed number of frames.
        ASSERT_TRUE(world->engine->RunUntil([] { return TempData::gameState == GameState::Playing; }, 60));
        Frames(5);
        EXPECT_EQ(Pickups(controller->cells[1], PowerUpType::Pinata), pinataTutorialDone ? 0 : 1);
        EXPECT_EQ(controller->cells[0]->obstacleList.empty(), !pinataTutorialDone);
        // The request is used up in both cases, even when no pinata was placed.
        EXPECT_FALSE(controller->forceSpawnPinata);
    }
}

TEST_F(CourseRebuildsTest, ThePinataCountdownWaitsThroughAPauseAndEndsWithTheRun) {
    struct Case {
        const char* name;
        bool pinataTutorialDone, half;
        int held;
        bool placed;
    };
    // The limits on the number held are those of a rebuild. A tutorial that is half done blocks
    // the pinata even with none held.
    const Case cases[] = {
        {"tutorial done, 3 held", true, false, 3, true},
        {"tutorial done, 4 held", true, false, 4, false},
        {"half done", false, true, 0, false},
        {"tutorial not done, 2 held", false, false, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        SaveData::SetCompletedPinataTutorial(c.pinataTutorialDone);
        SaveData::SetCompletedPinataTutorialHalf(c.half);
        SaveData::SetPinatas(c.held);
        // The count needs 60 frames. The 30 before the pause bring it to 0.5, the 120 paused ones
        // add nothing, and the 40 after it carry it past 1.
        TempData::pinataSpawnTime = 1.0f;
        TempData::currentTimeWithoutSpawningPinata = 0.0f;
        controller->StartRoutine(controller->CountToSpawnPinata());
        Frames(30);
        controller->PauseResumeGame(true);
        Frames(120);
        EXPECT_NEAR(TempData::currentTimeWithoutSpawningPinata, 0.5f, 0.05f);
        controller->PauseResumeGame(false);
        Frames(40);
        Frames(5);
        EXPECT_EQ(CsDashmere::waitingToReachPinata, c.placed);
        EXPECT_EQ(PinatasOnCourse(), c.placed ? 1 : 0);
        if (!c.placed) {
            // A refused count has started over. Without that, the 75 frames counted so far would
            // stand at 1.25.
            EXPECT_LT(TempData::currentTimeWithoutSpawningPinata, 0.5f);
        }
    }
    // A run that ends stops the count for good.
    Restart();
    TempData::currentTimeWithoutSpawningPinata = 0.0f;
    controller->StartRoutine(controller->CountToSpawnPinata());
    Frames(10);
    // Two frames in Death are enough to end the routine. Going back to Playing does not wake it,
    // so the value stays the same for the next 60 frames.
    TempData::gameState = GameState::Death;
    Frames(2);
    TempData::gameState = GameState::Playing;
    const float held = TempData::currentTimeWithoutSpawningPinata;
    Frames(60);
    EXPECT_FLOAT_EQ(TempData::currentTimeWithoutSpawningPinata, held);
}
}  // namespace
