/*
 * Drives a test run from the title through play, crash, revive offer and end of run, and checks
 * what reaches the player's save. The tests lay a course with Straight, start it with Play,
 * advance it with Frames and then read the static TempData, SaveData and REMain state that the
 * run, the menus and the assertions share. Order matters: cells must exist before Play, and save
 * snapshots are taken after seeding so that only the run's own writes differ. Crashes, pick-ups
 * and finishes are triggered by direct calls instead of by steering the pet. One plain test of
 * screen and range arithmetic needs no world.
 */
#include <gtest/gtest.h>

#include <set>
#include <memory>
#include <string>
#include <vector>

#include "core/GameConstants.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "editor/REMain.h"
#include "engine/AudioSource.h"
#include "engine/Device.h"
#include "engine/Rect.h"
#include "runner/CartPlayerAnimations.h"
#include "runner/Coin.h"
#include "runner/HXObstacle.h"
#include "runner/PlayerPowerups.h"
#include "runner/PowerUpObject.h"
#include "runner/VornCharaceBikeManager.h"
#include "tests/editor/testplay/TestPlayWorld.h"

namespace {
using Step = RENMenuManager::Step;

// Nothing is played here: the flags are read straight after the fixture's SetUp, which creates the
// menu manager and runs a single frame.
TEST_F(TestPlayWorld, TheMenuManagerMarksTheSevenTutorialsCompleteAtStart) {
    EXPECT_TRUE(SaveData::CompletedTutorial());
    EXPECT_TRUE(SaveData::CompletedResTutorial());
    EXPECT_TRUE(SaveData::CompletedFeedingTutorial());
    EXPECT_TRUE(SaveData::CompletedPetSelectTutorial());
    EXPECT_TRUE(SaveData::CompletedPinataTutorial());
    EXPECT_TRUE(SaveData::CompletedPinataTutorialHalf());
    EXPECT_TRUE(SaveData::CompletedPowerupTutorial());
    EXPECT_EQ(menus->step, Step::Title);
}

TEST_F(TestPlayWorld, TheRunGoesAtTheTestingSpeedWhileTheGameTimersStandStill) {
    Straight(12);
    // A pet other than 0 is chosen first, so that the 0 read after Play can only come from the
    // start of the run.
    SaveData::SetCurrentCharacter(3);
    REMain::TestingSpeed = 0.5f;
    Play();
    EXPECT_EQ(SaveData::CurrentCharacter(), 0) << "every test run is pet 0, kept in the save";
    // Play already lets frames pass, so the timers are zeroed after it. From here a single tick by
    // any of them would break the exact comparisons with 0.
    TempData::totalPlayTime = TempData::totalRunTime = TempData::timeSinceLastInterstitisal = 0.0f;
    TempData::timeSinceLastSave = TempData::portalTimer = TempData::timeInPortals = 0.0f;
    // These two counters are not zeroed, so their growth is measured from a starting value: 120
    // frames of 1/60 s should add 2.0 s.
    const float lane = TempData::currentTimeInSingleLane;
    const float jump = TempData::currentTimeWithoutJumping;
    Frames(120);
    // The game's ramp would start from MinSpeed and creep up.
    EXPECT_FLOAT_EQ(TempData::playerRunSpeed, 0.5f);
    EXPECT_EQ(TempData::totalPlayTime, 0.0f);
    EXPECT_EQ(TempData::totalRunTime, 0.0f);
    EXPECT_EQ(TempData::timeSinceLastInterstitisal, 0.0f);
    EXPECT_EQ(TempData::timeSinceLastSave, 0.0f);
    EXPECT_EQ(TempData::portalTimer, 0.0f);
    EXPECT_EQ(TempData::timeInPortals, 0.0f);
    // The run counters are the routines' and keep counting while the pause screen shows.
    EXPECT_NEAR(TempData::currentTimeInSingleLane - lane, 2.0f, 0.05f);
    EXPECT_NEAR(TempData::currentTimeWithoutJumping - jump, 2.0f, 0.05f);
    TempData::isPaused = true;
    const float timer = TempData::playerTimer;
    // 30 more frames bring the lane counter to 150 / 60 = 2.5 s although the pause holds the pet's
    // own timer still.
    Frames(30);
    EXPECT_EQ(TempData::playerTimer, timer) << "paused, the pet stands";
    EXPECT_NEAR(TempData::currentTimeInSingleLane - lane, 2.5f, 0.05f);
}

TEST_F(TestPlayWorld, SpeedZeroStandsThePetWithTheScoreStill) {
    Straight(6);
    REMain::TestingSpeed = 0.0f;
    Play();
    // Two frames pass before the samples are taken, so changes made by the start itself are not
    // mistaken for movement.
    Frames(2);
    const float timer = TempData::playerTimer;
    const float score = TempData::scoreThisRun;
    Frames(60);
    EXPECT_EQ(TempData::playerTimer, timer);
    EXPECT_EQ(TempData::scoreThisRun, score);
    // A speed of zero must not end the run or count as a refusal: the game is still in its playing
    // state.
    EXPECT_EQ(TempData::gameState, GameState::Playing);
}

TEST_F(TestPlayWorld, WithoutCellsThePlayIsRefusedAndTheTitleStays) {
    // No Straight call comes first, so the controller has no cells when the title asks it to
    // start.
    menus->PlayGame();
    EXPECT_TRUE(controller->startRefused);
    EXPECT_EQ(menus->step, Step::Title);
    EXPECT_NE(TempData::gameState, GameState::Playing);
}

TEST_F(TestPlayWorld, ACrashOffersTheRevive16SecondsLaterAndAcceptingRunsOn) {
    Straight(12);
    Play();
    Frames(10);
    // The pet is killed by a direct call, so the course needs no obstacle and the moment of death
    // is known to the frame.
    player->collisions->KillPlayer(false);
    // The offer is due after 1.6 s, which is 96 frames. At 94 the play screen must still be up,
    // and at 98 the offer must be there, so a shift of a few frames either way fails.
    Frames(94);
    EXPECT_EQ(menus->step, Step::Play);
    Frames(4);
    ASSERT_EQ(menus->step, Step::Revive);
    menus->AcceptRevive();
    EXPECT_EQ(menus->step, Step::Play);
    EXPECT_EQ(TempData::boughtResurrectionsThisRun, 1);
    // The screen changes at once on accepting, but the pet is given 40 frames, about 0.67 s, to be
    // running again.
    Frames(40);
    EXPECT_EQ(player->currentPlayerState, PlayerState::Running);
    EXPECT_EQ(TempData::gameState, GameState::Playing);
}

TEST_F(TestPlayWorld, DecliningSavesExactlyTheRunsTotalsAndThenShowsTheEndOfRun) {
    Straight(12);
    Play();
    Frames(10);
    player->collisions->KillPlayer(false);
    // Waits for the offer itself instead of a fixed frame count, since the timing is not what is
    // tested here. The assertion stops the test if the offer never comes, because declining would
    // then mean nothing.
    ASSERT_TRUE(world->engine->RunUntil([this] { return menus->step == Step::Revive; }, 200));
    TempData::loadedCloudSave = true;  // coins are written once the cloud has answered
    SaveData::SetCoins(100);
    SaveData::SetBestScore(10.0f);
    // Taken after the seeded coins and best score, so those two writes do not show up as changes
    // made by the run.
    const auto before = SaveEntries();
    // The totals are set by hand after the crash, which makes the sums exact: 100 + 9 coins gives
    // 109, and a score of 503 beats the seeded 10 and so counts as a high score.
    TempData::distanceThisRun = 112;
    TempData::coinsCollectedOnRun = 9;
    TempData::scoreThisRun = 503.0f;
    menus->DeclineRevive();
    EXPECT_EQ(TempData::gameState, GameState::Death);
    const auto after = SaveEntries();
    // The whole set is compared, so an extra key fails as surely as a missing one. MostCoins
    // belongs to it because the run's 9 coins beat the stored record.
    EXPECT_EQ(Changed(before, after), (std::set<std::string>{"BestScore", "Coins", "FurthestDistance", "MostCoins",
                                                              "TotalDistance", "hl_CoinsCollected", "hl_TotalRuns"}));
    EXPECT_EQ(SaveData::Coins(), 109);
    EXPECT_EQ(SaveData::TotalDistance(), 112);
    EXPECT_FLOAT_EQ(SaveData::BestScore(), 503.0f);
    EXPECT_EQ(SaveData::TotalRuns(), 1);
    EXPECT_TRUE(TempData::hitHighscore);
    EXPECT_FALSE(SaveData::saving) << "no cloud save";
    // The end-of-run screen opens 0.4 s into the wipe.
    Frames(20);
    EXPECT_EQ(menus->step, Step::Revive);
    Frames(8);
    EXPECT_EQ(menus->step, Step::Death);
}

TEST_F(TestPlayWorld, AWholeTestRunWritesOnlyItsListAndKeepsAHigherMostCoins) {
    Straight(12);
    TempData::loadedCloudSave = true;
    // A record above the run's 9 coins and a lifetime run time that is easy to recognise are
    // stored first, so an unwanted write to either would be seen.
    SaveData::SetMostCoins(50);
    SaveData::SetTotalRunTime(81.5f);
    Play();
    // Play itself writes to the save, for instance the pet's number, so the snapshot waits until
    // the start is over.
    const auto before = SaveEntries();
    Frames(30);
    // A power-up taken on the way counts for the run only.
    const Vector3 at = TempData::playerCurrentCell->cellPosition;
    GameObject* model = GameObject::Create("Pickup");
    model->GetTransform().SetPosition(at);
    // The power-up is put at the position that is then passed to the collision check, so it is
    // picked up without moving the pet.
    TempData::playerCurrentCell->powerUps.push_back(std::make_shared<PowerUpObject>(model, PowerUpType::Magnet));
    const int collected = TempData::powerupsCollected;
    player->powerups->UpdatePowerUpCollisions(at);
    EXPECT_EQ(TempData::powerupsCollected, collected + 1);
    TempData::coinsCollectedOnRun = 9;
    player->collisions->KillPlayer(false);
    ASSERT_TRUE(world->engine->RunUntil([this] { return menus->step == Step::Revive; }, 200));
    menus->DeclineRevive();
    const auto after = SaveEntries();
    // Neither the lifetime run time nor MostCoins (the run's 9 are fewer) is touched.
    for (const std::string& key : Changed(before, after))
        EXPECT_TRUE((std::set<std::string>{"BestScore", "Coins", "FurthestDistance", "TotalDistance", "hl_CoinsCollected",
                                           "hl_TotalRuns"})
                        .count(key))
            << key;
    EXPECT_EQ(SaveData::MostCoins(), 50);
    EXPECT_FLOAT_EQ(SaveData::TotalRunTime(), 81.5f);
    // The run's own count went up by one above, while the lifetime count in the save must stay at
    // zero.
    EXPECT_EQ(SaveData::TotalPowerupsCollected(), 0);
}

TEST_F(TestPlayWorld, ADogShowCrashGoesBackToTheTitleWithoutSaving) {
    Straight(12);
    Play();
    Frames(10);
    // The theme is switched only once the run is going, so the start is an ordinary one and just
    // the crash sees the dog show.
    TempData::currentSubTheme = enCellSubTheme::CupContest;
    const auto before = SaveEntries();
    // At once, without the game's 1.6 s death sequence or a revive offer.
    player->collisions->KillPlayer(false);
    // Three frames are 0.05 s, far too short for the 96 frames of the ordinary death sequence, so
    // reaching the title by now proves it was skipped.
    Frames(3);
    EXPECT_EQ(menus->step, Step::Title);
    EXPECT_EQ(TempData::gameState, GameState::MainMenu);
    EXPECT_EQ(Changed(before, SaveEntries()), std::set<std::string>{});
}

TEST_F(TestPlayWorld, TheDogShowFinishPlaysTheCinematicAndLeavesTestPlay) {
    Straight(12);
    Play();
    Frames(10);
    TempData::currentSubTheme = enCellSubTheme::CupContest;
    player->EndGallowin();
    // No cinematic player in this scene: the finish runs at once, clearing the testing flag.
    EXPECT_FALSE(REMain::IsInTestingMode);
    EXPECT_FALSE(TempData::inCutscene);
}
}  // namespace

namespace {
TEST_F(TestPlayWorld, AMissingLevelTextIsShownWithTheWayBackAndThePlayIsRefused) {
    GameObject::Create("Loaders")->AddComponent<KVTileLoader>();
    KVTileLoader::Load(KVTileLoader::TilesFileName);
    // The menu manager picks the failure up while frames run, so a few must pass before its error
    // text is read. The state is asserted first because the message checks rest on a failed load.
    Frames(3);
    ASSERT_EQ(KVTileLoader::State(), KVTileLoader::LoadState::Failed);
    EXPECT_NE(menus->levelError.find("the level text is missing"), std::string::npos) << menus->levelError;
    EXPECT_NE(menus->levelError.find("LeftShift + P"), std::string::npos);
    menus->PlayGame();
    EXPECT_EQ(menus->step, Step::Title);
}
}  // namespace

namespace {
TEST_F(TestPlayWorld, AFreshCourseGetsOneOpeningCoinPatternOnItsFirstCell) {
    Straight(6);
    Play();
    Frames(1);
    const auto& first = controller->cells.front();
    const std::size_t laid = first->coins.size();
    // The pattern laid can vary, so the test accepts the coin counts 7, 9 and 10 and checks bounds
    // that hold for whichever was chosen.
    EXPECT_TRUE(laid == 7 || laid == 9 || laid == 10) << laid;
    for (const Ref<Coin>& coin : first->coins) {
        ASSERT_TRUE(coin);
        const Vector3 at = coin->gameObject().GetTransform().GetPosition();
        EXPECT_FLOAT_EQ(at.y, 0.5f);
        // Depth is measured from the start of the cell, so the coins must lie between 10 and 42
        // units into it, wherever the cell stands.
        EXPECT_GE(at.z - first->cellPosition.z, 10.0f);
        EXPECT_LE(at.z - first->cellPosition.z, 42.0f);
    }
    // More frames must not lay a second pattern on the same cell, so the count has to stay as it
    // was.
    Frames(5);
    EXPECT_EQ(first->coins.size(), laid) << "one pattern a course";
}
}  // namespace

namespace {
TEST_F(TestPlayWorld, TheDeadPetSinksOntoTheGroundAndStaysPutWhereNoGroundLiesBelow) {
    Straight(12);
    Play();
    Frames(10);
    player->collisions->KillPlayer(false);
    // The death pauses the pet; regaining the window's focus lets it settle.
    TempData::isPaused = false;
    Transform& pet = *player->playerTransform;
    const Vector3 above{0.0f, 1.0f, pet.GetPosition().z};
    pet.SetPosition(above);
    Frames(10);
    // Ten frames at 3 a second lower the pet by 0.5, from 1.0 to 0.5. One frame is 0.05, so the
    // tolerance of 0.02 catches a single frame too many or too few.
    EXPECT_NEAR(pet.GetPosition().y, 1.0f - 3.0f * 10.0f * kFrame, 0.02f) << "sinks at 3 a second";
    // Thirty more frames would sink it by another 1.5, yet only 0.5 is left above the ground.
    // Ending at 0 shows that the sinking stops there.
    Frames(30);
    EXPECT_NEAR(pet.GetPosition().y, 0.0f, 1e-4f) << "and lands on the ground";

    // Below the course (after a fall past -3) the ray down finds nothing: the pet is left where it is.
    const Vector3 fallen{0.0f, -4.0f, pet.GetPosition().z};
    pet.SetPosition(fallen);
    // The position remembered from the jump is moved too, so that it agrees with the pet's new
    // place below the course.
    player->playerMovement->playerPosAtJump = fallen;
    Frames(10);
    EXPECT_NEAR(pet.GetPosition().y, -4.0f, 1e-4f);
}
}  // namespace

namespace {
// The theme is set in the constructor because SetUp, which runs later, copies it into REMain.
// Writing REMain::startingTheme here instead would be overwritten by that copy.
class CartRideStartTest : public TestPlayWorld {
protected:
    CartRideStartTest() { startingTheme = enCellSubTheme::MinecartMinigame; }
};

TEST_F(CartRideStartTest, ACartRideStartsWithThePetInTheCartFromTheFirstStep) {
    Straight(12);
    Play();
    // Pet 0 in costume 1 is the cart model. The asserts after it compare the loaded model's path
    // with this entry, so it must exist before it is read.
    const VornCharacterAssetData* cart = player->characterBikeManager->GetCharacter(0, 1);
    ASSERT_TRUE(cart);
    EXPECT_EQ(TempData::currentCharacterCostume, 1);
    EXPECT_EQ(player->previousPath, cart->path);
    // The cast succeeds only if the animation object is the cart's kind, so this checks the
    // behaviour chosen and not just the model.
    EXPECT_TRUE(dynamic_cast<CartPlayerAnimations*>(player->playerAnim.get()));
    Frames(1);
    EXPECT_EQ(player->previousPath, cart->path) << "no boarding: the cart model stays on";
}
}  // namespace

namespace {
TEST_F(TestPlayWorld, PausingHoldsTheObstaclesSoundsOnEveryLiveCell) {
    Straight(3);
    std::vector<AudioSource*> sources;
    std::vector<std::shared_ptr<HXObstacle>> keep;
    // Each cell gets its own sounding obstacle, so a pause that reached only the pet's current
    // cell would leave some sources unpaused and fail.
    for (const auto& cell : controller->cells) {
        GameObject* model = GameObject::Create("Train");
        sources.push_back(model->AddComponent<AudioSource>());
        HXObstacleDefinition d;
        d.idleSoundToPlay = HXObstacleDefinition::IdleSound::Train;
        cell->obstacleList.push_back(std::make_shared<HXObstacle>(model, d, cell));
    }
    menus->PauseObstacleAudio(true);
    for (AudioSource* source : sources) EXPECT_TRUE(source->isPaused());
    menus->PauseObstacleAudio(false);
    for (AudioSource* source : sources) EXPECT_FALSE(source->isPaused());
}

TEST(REcsDashmereHelpers, ScreenFractionsAndRangesMapLinearly) {
    Device::SetScreenSize(1080, 1920);
    // Fractions are taken of the screen's own width and height: 0.25 * 1080 = 270 and 0.5 * 1920 =
    // 960 for the corner, 0.5 * 1080 = 540 and 0.1 * 1920 = 192 for the size.
    const Rect r = REcsDashmere::ScreenRect({0.25f, 0.5f, 0.5f, 0.1f});
    EXPECT_FLOAT_EQ(r.x, 270.0f);
    EXPECT_FLOAT_EQ(r.y, 960.0f);
    EXPECT_FLOAT_EQ(r.width, 540.0f);
    EXPECT_FLOAT_EQ(r.height, 192.0f);
    // 2.5 is a quarter of the way from 0 to 10, and a quarter of the way from 100 to 200 is 125.
    // Falling from 10 to 0 it is three quarters along, hence 0.75. With equal ends there is no
    // width to divide by, so the target's start is returned.
    EXPECT_FLOAT_EQ(REcsDashmere::ConvertRange(0.0f, 10.0f, 100.0f, 200.0f, 2.5f), 125.0f);
    EXPECT_FLOAT_EQ(REcsDashmere::ConvertRange(10.0f, 0.0f, 0.0f, 1.0f, 2.5f), 0.75f) << "a falling range";
    EXPECT_FLOAT_EQ(REcsDashmere::ConvertRange(3.0f, 3.0f, 5.0f, 9.0f, 7.0f), 5.0f) << "an empty range gives its start";
    EXPECT_FALSE(REcsDashmere::IsNotchDevice());
}
}  // namespace

namespace {
TEST_F(TestPlayWorld, TheTitlesViewIsTheTestScenesOwn) {
    // The camera is placed in one call with no frames run after it, so the values below are the
    // view itself and not a point on a blend towards it.
    controller->ApplyInstantCameraTransform();
    const Transform& t = controller->gameCamera->transform();
    EXPECT_NEAR(t.GetPosition().x, 2.0f, 1e-4f);
    EXPECT_NEAR(t.GetPosition().y, 0.86f, 1e-4f);
    EXPECT_NEAR(t.GetPosition().z, 5.0f, 1e-4f) << "not the game's hand-over from the house";
    EXPECT_TRUE(t.GetRotation() == Quaternion::Euler(10.0f, 280.0f, 0.0f));
    EXPECT_FLOAT_EQ(controller->gameCamera->fieldOfView, 45.0f);
}
}  // namespace
