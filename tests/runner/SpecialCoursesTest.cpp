/*
 * Drives the parts of a run that leave the ordinary course: portal entries and turns, the minecart
 * swap and ride, and the dog shows. The fixture lays a straight and begins a run; its tests then
 * call the controller or the player directly, step frames, and read the outcome from the cells,
 * the player and the static fields of TempData. Much of the tested work is spread over frames, so
 * how far a test steps before a check matters as much as the check itself. The segment helpers
 * fill the static lists from which later courses are built.
 */
#include <memory>
#include <string>
#include <vector>

#include "core/TempData.h"
#include "runner/csSmoothFollow.h"
#include "engine/Physics.h"
#include "events/GallowinNeed.h"
#include "events/MenuGallowinEOL.h"
#include "events/MenuGallowinTrophy.h"
#include "frontend/MainRunHost.h"
#include "frontend/NMenuManager.h"
#include "runner/CartPlayerAnimations.h"
#include "runner/HXSegment.h"
#include "runner/KVTile.h"
#include "runner/PowerUpObject.h"
#include "tests/runner/RunWorld.h"

namespace {
using Sub = enCellSubTheme;
using Loc = SegmentSpawnLoc;

// Gives its tests a run already under way, so they can use controller, player and the first cells
// at once. Tests that need another course add segments on top of this state instead of starting
// from nothing.
class SpecialCoursesTest : public RunWorld {
protected:
    // The course is laid before the run begins, and one frame is stepped so that per-frame code
    // has run once. Tests rely on this when they index cells[0] to cells[2] without laying
    // anything themselves.
    void SetUp() override {
        Start();
        Straight(8);
        BeginRun();
        Frames(1);
    }
    // Converts at 60 frames to the second, and adds a half before the cast so that float error
    // cannot drop a frame: 0.45 s gives 27.5, cut to 27 frames, and 2.2 s gives 132.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    // The type decides which kind of cell the tile becomes, and the variation picks one piece
    // among those of that type. Variation 0 is enough wherever a test does not care which piece is
    // shown.
    static std::shared_ptr<KVTile> Tile(const std::string& name, EnCellType type, int variation = 0) {
        auto tile = std::make_shared<KVTile>();
        tile->name = name;
        tile->type = type;
        tile->variation = variation;
        return tile;
    }
    // Adds to the location's list and does not replace it, so segments from earlier calls in the
    // same test stay available. Clearing hasSortedLists makes the manager sort again; lists sorted
    // before this call would not contain the new segment.
    static void AddSegment(Loc location, const std::string& name, std::vector<std::shared_ptr<KVTile>> tiles) {
        auto segment = std::make_shared<HXSegment>();
        segment->name = name;
        segment->definitions = std::move(tiles);
        TempData::segments[location].push_back(segment);
        HXSegmentManager::hasSortedLists = false;
    }
    // A dog-show level: start, a straight, a left corner, a straight and the finish line.
    static void AddDogShow() {
        // Five tiles give five cells. The finish line is no type of its own: it is a Run tile with
        // variation 2, so a test that needs a show without one has to leave that variation out.
        AddSegment(Loc::CupContest, "Gallowin Level 1",
                   {Tile("Cup Start", EnCellType::StartTile), Tile("Cup Fence", EnCellType::Run),
                    Tile("Cup Corner", EnCellType::CornerLeft), Tile("Cup Slide", EnCellType::Run),
                    Tile("Cup Finish", EnCellType::Run, 2)});
        TempData::tilesLoaded = true;
    }
};
}  // namespace

// Follows one portal entry along its whole timeline: slowed at the touch, rebuilt after one
// second, speed handed back when play resumes, and the portal flag cleared last. Coin sprint is
// off so that the new course is not also marked as a sprint span.
TEST_F(SpecialCoursesTest, APortalEntryRebuildsTheWildWestOnceAndHandsThePetBack) {
    TempData::coinSprintEnabled = false;
    controller->PlayerHasEnteredPortal();
    EXPECT_TRUE(TempData::hasEnteredPortal);
    EXPECT_TRUE(controller->PortalEntryRunning());
    EXPECT_EQ(host->calls, std::vector<std::string>{"PortalEntered"});
    EXPECT_EQ(TempData::currentSubTheme, Sub::WildWest);
    EXPECT_FLOAT_EQ(player->playerUpdateTimeMultiplier(), 0.25f);

    // A second touch half a second in changes nothing: the rebuild still comes one second after
    // the first.
    Seconds(0.5f);
    // PortalEntered is still counted once after this call, so a touch during a running entry is
    // ignored and does not restart it.
    controller->PlayerHasEnteredPortal();
    EXPECT_EQ(host->Count("PortalEntered"), 1);
    // The two waits bracket the one-second mark. 0.5 s and 0.45 s make 57 frames, still short of
    // it, and the next 0.15 s adds 9 for 66 frames, just past it. Had the second touch restarted
    // the clock, the rebuild would not be due until frame 90.
    Seconds(0.45f);
    EXPECT_FALSE(controller->wildWestBackground);
    Seconds(0.15f);
    ASSERT_TRUE(controller->wildWestBackground);
    ASSERT_FALSE(controller->cells.empty());
    // The rebuilt course starts at the origin again, and playerCurrentCell must be its very first
    // cell, the same object. Otherwise the pet would go on running on a cell of the old course.
    const std::shared_ptr<stCell> root = controller->cells.front();
    EXPECT_EQ(root->cellPosition, Vector3::zero());
    EXPECT_EQ(root->cellSubTheme, Sub::WildWest);
    EXPECT_EQ(TempData::playerCurrentCell, root);
    EXPECT_GT(controller->cells.size(), 2u);
    EXPECT_FLOAT_EQ(TempData::themeChangeTimer, 40.0f);

    // A pause holds the hand-back: the pet stays slowed until play resumes.
    controller->PauseResumeGame(true);
    // Three seconds are far longer than the hand-back needs, so the unchanged multiplier of 0.25
    // can only come from the pause and not from a wait that was too short.
    Seconds(3.0f);
    EXPECT_EQ(TempData::lastCoinBoostCellPos, (Vector3{0.0f, 0.0f, -100.0f}));  // no coin sprint
    EXPECT_TRUE(TempData::hasEnteredPortal);
    EXPECT_FLOAT_EQ(player->playerUpdateTimeMultiplier(), 0.25f);
    controller->PauseResumeGame(false);
    // The entry ends in two steps. A tenth of a second after resuming the pet has full speed, but
    // hasEnteredPortal stays set for a while longer; code that reads the flag must not take it to
    // mean that the pet is still slowed.
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(player->playerUpdateTimeMultiplier(), 1.0f);
    EXPECT_TRUE(TempData::hasEnteredPortal);
    Seconds(1.0f);
    EXPECT_FALSE(TempData::hasEnteredPortal);
    EXPECT_FALSE(controller->PortalEntryRunning());
    EXPECT_LT(TempData::portalTimer, 0.1f);
}

// The piñata flag is set before the portal is entered and must survive the rebuild. It is still
// true at the end because the pet has only been given the piñata on its path and has not reached
// it.
TEST_F(SpecialCoursesTest, AWaitedForPinataWaitsOnTheFirstStraightOfTheWildWest) {
    CsDashmere::waitingToReachPinata = true;
    controller->PlayerHasEnteredPortal();
    Seconds(1.2f);
    ASSERT_TRUE(controller->wildWestBackground);
    ASSERT_GT(controller->cells.size(), 2u);
    const std::shared_ptr<stCell> straight = controller->cells[1];
    EXPECT_EQ(straight->TileDefinition, KVTile::StraightEmpty());
    // The power-up is not there as soon as the cells are, so the test steps until the list fills.
    // The limit turns a piñata that never appears into a failure instead of an endless loop.
    ASSERT_TRUE(world->engine->RunUntil([&] { return !straight->powerUps.empty(); }, 30));
    EXPECT_EQ(straight->powerUps.front()->type, PowerUpType::Pinata);
    EXPECT_TRUE(CsDashmere::waitingToReachPinata);
}

// The 2.2 s wait reaches past the rebuild at one second. The sprint then runs from the origin,
// where the new course starts, to the position of its last cell, so the whole course counts as
// sprint.
TEST_F(SpecialCoursesTest, DuringACoinSprintTheWildWestCourseIsTheSprintSpan) {
    TempData::coinSprintEnabled = true;
    TempData::coinSprintTime = 30.0f;
    controller->PlayerHasEnteredPortal();
    Seconds(2.2f);
    ASSERT_GT(controller->cells.size(), 2u);
    EXPECT_EQ(TempData::firstCoinBoostCellPos, Vector3::zero());
    EXPECT_EQ(TempData::lastCoinBoostCellPos, controller->cells.back()->cellPosition);
}

// Pointers to the old cells are taken before the turn, because afterwards cells[2] is a different
// object. Comparing pointers proves that the first two were kept and not replaced by equal ones.
TEST_F(SpecialCoursesTest, APortalTurnKeepsTheFirstTwoCellsAndLaysTheRestAfresh) {
    const std::shared_ptr<stCell> first = controller->cells[0], second = controller->cells[1];
    const std::shared_ptr<stCell> third = controller->cells[2];
    // Must be set before the turn, as the new cells are laid out from this direction. East is +x,
    // so the next cell lies one CellLength further in x and at the same z.
    second->cellDirection = enCellDir::East;  // the side the pet took
    controller->TurnPortalCorner();
    ASSERT_GT(controller->cells.size(), 2u);
    EXPECT_EQ(controller->cells[0], first);
    EXPECT_EQ(controller->cells[1], second);
    // The third cell is held by the local pointer, so its released flag can still be read after
    // the controller has dropped it from the course.
    EXPECT_TRUE(third->released);
    const std::shared_ptr<stCell> next = controller->cells[2];
    EXPECT_EQ(next->TileDefinition, KVTile::StraightEmpty());
    EXPECT_NEAR(next->cellPosition.x, second->cellPosition.x + GamePlayer::CellLength, 1e-3f);
    EXPECT_NEAR(next->cellPosition.z, second->cellPosition.z, 1e-3f);
}

// The run ends while the entry is both unfinished and paused, the state in which the most could
// leak: the flag, the slowed pet and the waiting rebuild. The second half then plays on to prove
// that nothing of it reaches the next run.
TEST_F(SpecialCoursesTest, EndingTheRunDuringAPortalEntryLeavesTheNextRunWhole) {
    controller->PlayerHasEnteredPortal();
    controller->PauseResumeGame(true);
    Seconds(0.5f);
    controller->EndGame();
    EXPECT_FALSE(TempData::hasEnteredPortal);
    EXPECT_FALSE(controller->PortalEntryRunning());
    EXPECT_FLOAT_EQ(player->playerUpdateTimeMultiplier(), 1.0f);
    // The rebuild was due one second after the touch, so three seconds would show it if the
    // routine were still alive.
    Seconds(3.0f);
    EXPECT_FALSE(controller->wildWestBackground);  // the stopped routine never rebuilds

    // The next run: theme transitions are chosen again and the pet can die.
    controller->DestroyAllCells();
    Straight(8);
    BeginRun();
    TempData::currentSubTheme = Sub::City1;
    // Emptied so that the tile checked below can only come from this test's AddSegments call and
    // not from the course laid before.
    TempData::tileSpawnList.clear();
    AddSegment(Loc::FromCity, "From City", {Tile("Area Transition", EnCellType::AreaTransition)});
    // One second past the theme change timer makes a transition due. The From City segment is
    // filed under the city theme set above, so it can be chosen.
    HXSegmentManager::timeSinceTransition = TempData::themeChangeTimer + 1.0f;
    ASSERT_TRUE(HXSegmentManager::AddSegments(1));
    ASSERT_FALSE(TempData::tileSpawnList.empty());
    EXPECT_EQ(TempData::tileSpawnList.back()->type, EnCellType::AreaTransition);
    // A pet still protected by the abandoned portal entry would survive this call.
    player->collisions->KillPlayer(false);
    EXPECT_EQ(player->currentPlayerState, PlayerState::Dead);
}

// A swap is scheduled when the ride begins or ends, not for other theme changes and not for a
// change from the ride to itself. A scheduled swap then waits until its own cell has been visited.
TEST_F(SpecialCoursesTest, TheCartSwapWaitsForItsCellAndOnlyTheRideEndsSchedule) {
    struct Case {
        Sub from, to;
        bool schedules;
    };
    // The cases that schedule come last. A swap stays pending until it is applied, replaced or
    // stopped, so an earlier one could make a later expectation of false fail.
    for (const Case c : {Case{Sub::City1, Sub::Park1, false}, Case{Sub::WildWest, Sub::Park1, false},
                         Case{Sub::MinecartMinigame, Sub::MinecartMinigame, false},
                         Case{Sub::MinecartMinigame, Sub::Park2, true}, Case{Sub::WildWest, Sub::MinecartMinigame, true}}) {
        auto cell = std::make_shared<stCell>(Vector3::zero(), enCellDir::North, EnCellType::AreaTransition, nullptr);
        controller->TransistionPetToMinecart(c.from, c.to, cell);
        EXPECT_EQ(controller->MinecartSwapPending(), c.schedules) << static_cast<int>(c.from) << "->" << static_cast<int>(c.to);
    }

    // The last one (into the cart) waits; its cell may leave the course meanwhile.
    std::weak_ptr<stCell> released;
    {
        // The inner scope drops the test's own pointer to the cell. From then on only the
        // controller can keep it alive, and the weak pointer shows whether it does without holding
        // the cell itself.
        auto cell = std::make_shared<stCell>(Vector3::zero(), enCellDir::North, EnCellType::AreaTransition, nullptr);
        controller->TransistionPetToMinecart(Sub::WildWest, Sub::MinecartMinigame, cell);
        cell->Release();
        released = cell;
    }
    Seconds(1.0f);
    EXPECT_FALSE(released.expired());  // held by the waiting swap, safe to read
    EXPECT_EQ(TempData::currentCharacterCostume, 0);
    EXPECT_FALSE(player->BoardingCart());

    // Scheduling again replaces the waiting swap, so at most one is pending and the cell of the
    // old one is freed at once.
    auto cell = std::make_shared<stCell>(Vector3::zero(), enCellDir::North, EnCellType::AreaTransition, nullptr);
    controller->TransistionPetToMinecart(Sub::WildWest, Sub::MinecartMinigame, cell);
    EXPECT_TRUE(released.expired());  // the replaced swap let its cell go
    Seconds(0.5f);
    EXPECT_EQ(TempData::currentCharacterCostume, 0);
    // The swap notices the visit on the first frame and changes the model on the second. Code that
    // needs the cart right on arrival cannot count on it in the same frame.
    cell->visited = true;
    Frames(1);
    EXPECT_EQ(TempData::currentCharacterCostume, 0);  // one frame after the visit
    Frames(1);
    EXPECT_EQ(TempData::currentCharacterCostume, 1);
    EXPECT_TRUE(player->BoardingCart());
    EXPECT_FALSE(controller->MinecartSwapPending());

    // The run's end stops a pending swap.
    auto later = std::make_shared<stCell>(Vector3::zero(), enCellDir::North, EnCellType::AreaTransition, nullptr);
    // This time the swap leads out of the ride. It is stopped before its cell is visited, so
    // neither the model change nor the boarding may follow.
    controller->TransistionPetToMinecart(Sub::MinecartMinigame, Sub::Park1, later);
    controller->StopSpecialRoutines();
    EXPECT_FALSE(controller->MinecartSwapPending());
    EXPECT_FALSE(player->BoardingCart());
}

TEST_F(SpecialCoursesTest, BoardingEndsInTheCartAtNoLessThanTheRideSpeed) {
    struct Case {
        float speed;
        float after;
    };
    for (const Case c : {Case{0.30f, 0.39f}, Case{0.45f, 0.45f}}) {
        SCOPED_TRACE(c.speed);
        // Both rounds must start from the pet's own model, since a swap to the model already shown
        // does nothing.
        TempData::currentCharacterCostume = 0;
        TempData::playerRunSpeed = TempData::previousRunSpeed = c.speed;
        TempData::invincibilityTimeRemaining = 12.0f;
        // The pet is sent towards a side lane first, so that the zero checked below is the work of
        // the swap and not the starting value.
        Move().targetTilt = PlayerMovement::LaneOffset;
        player->SwapCharacterModel(1);
        EXPECT_FLOAT_EQ(TempData::invincibilityTimeRemaining, 0.01f);
        EXPECT_EQ(Move().targetTilt, 0.0f);
        player->SwapCharacterModel(1);  // the shown variation: nothing restarts
        Seconds(1.0f);
        EXPECT_TRUE(player->BoardingCart());
        // The boarding outlasts the second already stepped, and the end is waited for because its
        // exact length is not part of what is tested.
        ASSERT_TRUE(world->engine->RunUntil([this] { return !player->BoardingCart(); }, 240));
        Frames(2);
        EXPECT_NE(dynamic_cast<CartPlayerAnimations*>(player->playerAnim.get()), nullptr);
        // The speed ramp goes on from there.
        EXPECT_GE(TempData::playerRunSpeed, c.after);
        // The narrow upper bound leaves room for the ramp during the frames stepped since, but
        // would catch a speed that was set too high or raised twice.
        EXPECT_LT(TempData::playerRunSpeed, c.after + 0.01f);

        // Off again: the pet's own model and animations.
        player->SwapCharacterModel(0);
        Frames(2);
        EXPECT_EQ(dynamic_cast<CartPlayerAnimations*>(player->playerAnim.get()), nullptr);
    }
}

// A revive can happen before the pet has reached the cell that triggers the swap. Since the course
// is already the ride's by then, waiting for the visit would leave the pet on the track without
// its cart.
TEST_F(SpecialCoursesTest, AReviveBeforeTheCartCellBoardsAtOnceAndOneInTheRideKeepsTheCart) {
    auto cell = std::make_shared<stCell>(Vector3::zero(), enCellDir::North, EnCellType::AreaTransition, nullptr);
    controller->TransistionPetToMinecart(Sub::WildWest, Sub::MinecartMinigame, cell);
    TempData::currentSubTheme = Sub::MinecartMinigame;
    // The cell was never visited, so the change of costume here proves that this call skips the
    // wait. It also clears the pending swap, so a later visit cannot board the pet a second time.
    controller->ApplyPendingMinecartSwap();
    EXPECT_FALSE(controller->MinecartSwapPending());
    EXPECT_EQ(TempData::currentCharacterCostume, 1);
    EXPECT_TRUE(player->BoardingCart());
    // Once in the cart, a revive's new course keeps it.
    ASSERT_TRUE(world->engine->RunUntil([this] { return !player->BoardingCart(); }, 120));
    // A new course is laid around a pet already in the cart. Boarding must not start over, and the
    // cart animations must still be the active ones two frames later.
    controller->CreateResurrectionCells();
    Frames(2);
    EXPECT_EQ(TempData::currentCharacterCostume, 1);
    EXPECT_FALSE(player->BoardingCart());
    EXPECT_NE(dynamic_cast<CartPlayerAnimations*>(player->playerAnim.get()), nullptr);
}

// Calls the camera update twice, first on level ground and then on a ramp. The first call sets the
// baseline of 0.89 and 4.0, so the later values can only come from the hill.
TEST_F(SpecialCoursesTest, TheHillUnderTheCartTiltsThePetAndMovesTheCamera) {
    auto* follow = GameObject::Create("Follow")->AddComponent<csSmoothFollow>();
    player->cameraSmoothFollow = follow;
    player->UpdateMinecartHillCamera();
    EXPECT_FLOAT_EQ(follow->height, 0.89f);
    EXPECT_FLOAT_EQ(follow->targetDistance, 4.0f);

    // A ramp tagged on its parent, as the track pieces are, pitched up 10 degrees under the pet.
    GameObject* hill = GameObject::Create("MC_TrackUp");
    hill->tag = "Hill";
    GameObject* body = GameObject::Create("Body", hill);
    // The collider sits on the child while the Hill tag is on the parent, so a lookup that checks
    // only the object it hit would miss the ramp.
    body->AddComponent<BoxCollider>()->size = {4.0f, 0.2f, 10.0f};
    const Vector3 at = player->playerTransform->GetPosition();
    // The box is 0.2 thick around its centre, so lowering the hill by 0.1 brings its top face to
    // about the height of the pet's feet.
    hill->GetTransform().SetPosition({at.x, at.y - 0.1f, at.z});
    hill->GetTransform().SetEulerAngles({10.0f, 0.0f, 0.0f});
    // Passes the new position and angles on to the physics side. Without it the update below would
    // still find the ground where it was before the move.
    Physics::SyncTransforms();
    player->UpdateMinecartHillCamera();
    EXPECT_FLOAT_EQ(follow->height, 1.4f);
    EXPECT_FLOAT_EQ(follow->targetDistance, 4.5f);
    EXPECT_NEAR(player->playerTransform->GetEulerAngles().x, 10.0f, 0.01f);
}

// Checks the mapping alone, without a world. Uphill raises the camera and moves it back, downhill
// lowers it and brings it closer, and a pitch near zero keeps the level pose.
TEST(HillCameraTest, PitchSetsTheFollowCameraHeightAndDistance) {
    struct Case {
        float pitch, height, distance;
    };
    // Euler angles wrap, so 350 is a slope of 10 degrees down and gives the same pose as -0.5. A
    // pitch of 0.4 still counts as level, and 180 falls on the downhill side.
    for (const Case c : {Case{0, 0.89f, 4}, Case{10, 1.4f, 4.5f}, Case{350, 0.5f, 3.5f}, Case{0.4f, 0.89f, 4},
                         Case{-0.5f, 0.5f, 3.5f}, Case{180, 0.5f, 3.5f}}) {
        SCOPED_TRACE(c.pitch);
        const GamePlayer::HillCamera pose = GamePlayer::HillCameraFor(c.pitch);
        EXPECT_FLOAT_EQ(pose.height, c.height);
        EXPECT_FLOAT_EQ(pose.distance, c.distance);
    }
}

// Unlike the ordinary course, a show is built in one go from a single named segment and never
// grows. The test follows it from the lookup of the name through the stadium around it to the
// finish line and the clean-up.
TEST_F(SpecialCoursesTest, ADogShowIsBuiltWholeInItsStadiumAndEndsAtTheFinishLine) {
    AddDogShow();
    // An unknown name must fail without side effects: the call returns false and the sub-theme is
    // left as it was, so the caller can still fall back to another course.
    TempData::currentGallowinSegmentName = "no such level";
    EXPECT_FALSE(controller->SpawnCupContestCells());
    EXPECT_NE(TempData::currentSubTheme, Sub::CupContest);
    TempData::gameState = GameState::MainMenu;

    // Written in lower case on purpose. The segment is stored as "Gallowin Level 1", so the lookup
    // has to ignore case.
    TempData::currentGallowinSegmentName = "gallowin level 1";
    ASSERT_TRUE(controller->SpawnCupContestCells());
    ASSERT_EQ(controller->cells.size(), 5u);
    EXPECT_EQ(controller->cells.front()->cellType, EnCellType::StartTile);
    EXPECT_EQ(controller->cells.front()->cellPosition, Vector3::zero());
    for (const auto& cell : controller->cells) {
        EXPECT_TRUE(cell->hasInitialized);
        EXPECT_TRUE(cell->hasInitializedObstacles);
    }
    // Three north, the corner turns west for two more: x from -79.98 to 0, z 0 to 79.98.
    EXPECT_EQ(controller->stadium.width, 3);
    EXPECT_EQ(controller->stadium.depth, 3);
    EXPECT_TRUE(TempData::tileSpawnList.empty());
    Frames(3);
    // Nine stadium pieces and empty ground on the four squares off the course.
    EXPECT_EQ(controller->stadiumPieces.size(), 9u + 4u);

    // Streaming never touches it.
    const std::size_t cells = controller->cells.size();
    // The timer is set to 0.9 so that the call has a reason to add cells; the unchanged count then
    // shows that a show refuses them.
    TempData::playerTimer = 0.9f;
    controller->CreateNewCellsIfNeeded(false);
    EXPECT_EQ(controller->cells.size(), cells);

    // The pet is created only after the show stands, and the state goes to Playing before frames
    // are stepped, since it has to run the whole course by itself to reach the end.
    ASSERT_TRUE(player->CreatePlayer());
    TempData::gameState = GameState::Playing;
    EXPECT_FALSE(player->gallowinEnded);
    ASSERT_TRUE(world->engine->RunUntil([this] { return player->gallowinEnded; }, 60 * 60));
    EXPECT_EQ(TempData::playerCurrentCell, controller->cells.back());
    EXPECT_EQ(player->currentPlayerState, PlayerState::Dead);

    controller->EndGame();
    EXPECT_TRUE(controller->stadiumPieces.empty());
}

// Both the crash handler and the finish line can end a show, and both may fire for the same run.
// Whichever comes first counts the run and opens the screen; the later calls must change nothing.
TEST_F(SpecialCoursesTest, ACrashAndTheFinishLineOpenTheShowsEndScreenOnce) {
    GameObject* root = GameObject::Create("Menus");
    auto* menus = root->AddComponent<NMenuManager>();
    menus->SetEnabled(false);
    auto* cabinet = GameObject::Create("MenuGallowinTrophy", root)->AddComponent<MenuGallowinTrophy>();
    cabinet->Panel = GameObject::Create("Panel", &cabinet->gameObject());
    cabinet->gallowinNeed = GameObject::Create("Cabinet")->AddComponent<GallowinNeed>();
    auto* endScreen = GameObject::Create("MenuGallowinEOL", root)->AddComponent<MenuGallowinEOL>();
    endScreen->Panel = GameObject::Create("Panel", &endScreen->gameObject());
    // Closed beforehand, so that finding the panel active in the first case means that the end of
    // the show opened it.
    endScreen->Panel->SetActive(false);
    menus->menuGallowinTrophy = cabinet;
    menus->menuGallowinEOL = endScreen;
    // The fixture's host records calls by name; this one takes its place because the test needs
    // the menus to open for real.
    controller->host = std::make_shared<MainRunHost>();
    ASSERT_TRUE(player->CreatePlayer());
    struct Case {
        const char* name;
        bool crashFirst;
    };
    for (const Case& c : {Case{"crash, then the finish line", true}, Case{"finish line, then a crash", false}}) {
        SCOPED_TRACE(c.name);
        // The counter and the ended flag are reset for each case. With the crash first there are
        // three calls and otherwise two, yet the count must be exactly 1 both times.
        SaveData::SetTotalGallowinRuns(0);
        player->gallowinEnded = false;
        TempData::currGallowinSeg = 0;
        TempData::currGallowinTokens = 12;
        if (c.crashFirst) player->collisions->EndGallowin();
        player->EndGallowin();
        player->collisions->EndGallowin();
        EXPECT_EQ(SaveData::TotalGallowinRuns(), 1);
        EXPECT_EQ(endScreen->CurrentPage(), MenuGallowinEOL::Page::Cup);
        EXPECT_TRUE(endScreen->Panel->activeSelf());
    }
}

// On an ordinary course a transition cell leads into the next theme and its new cells. Here it is
// the last tile of a show and has to act as the finish, so the count stays at three cells.
TEST_F(SpecialCoursesTest, ADogShowEndsOnItsTransitionCellInsteadOfRebuildingItself) {
    AddSegment(Loc::CupContest, "Gallowin Short",
               {Tile("Cup Start", EnCellType::StartTile), Tile("Cup Fence", EnCellType::Run),
                Tile("Cup Gate", EnCellType::AreaTransition)});
    TempData::tilesLoaded = true;
    TempData::currentGallowinSegmentName = "Gallowin Short";
    ASSERT_TRUE(controller->SpawnCupContestCells());
    ASSERT_EQ(controller->cells.size(), 3u);
    EXPECT_EQ(TempData::currentSubTheme, Sub::CupContest);
    ASSERT_TRUE(player->CreatePlayer());
    TempData::gameState = GameState::Playing;
    ASSERT_TRUE(world->engine->RunUntil([this] { return player->gallowinEnded; }, 60 * 60));
    EXPECT_EQ(TempData::playerCurrentCell, controller->cells.back());
    EXPECT_GT(TempData::playerTimer, 0.9f);
    EXPECT_EQ(controller->cells.size(), 3u);
    EXPECT_FALSE(TempData::inCutscene);  // the pet is not left frozen in a cinematic
}

// Measures the pet's step on every frame of the turn. A jump shows as one long step and a stop as
// several tiny ones in a row, so both are caught without knowing the exact path.
TEST_F(SpecialCoursesTest, ThePetRunsOnWithoutAStopOrAJumpThroughAPortalTurn) {
    const std::shared_ptr<stCell> portal = controller->cells[1];
    // The second cell becomes a portal while the pet is still on the first, so it enters the cell
    // with the new type already in place.
    portal->cellType = EnCellType::Portal;
    // Both values are set together, which puts the pet in the left lane at once. A sideways slide
    // still in progress would add to the measured steps.
    Move().tilt = Move().targetTilt = -1.5f;  // the left lane turns left
    Frames(1);
    Vector3 last = player->position;
    float longest = 0.0f;
    int still = 0, longestStill = 0;  // frames in a row the pet barely moves
    bool turned = false;
    // At about 0.2 units a frame, 600 frames cover some 120 units, about three cells, which is
    // enough to cross the portal cell. If the pet never turns, the loop runs out and the check
    // after it fails.
    for (int frame = 0; frame < 600; ++frame) {
        Frames(1);
        const Vector3 now = player->position;
        // Height is left out so that only movement over the ground counts.
        const float step = Vector3::Distance(Vector3{now.x, 0.0f, now.z}, Vector3{last.x, 0.0f, last.z});
        last = now;
        if (TempData::playerCurrentCell == portal) {
            longest = std::max(longest, step);
            // A step under 0.1, half the usual length, counts as standing still, and any longer
            // step starts the count again.
            still = step < 0.1f ? still + 1 : 0;
            longestStill = std::max(longestStill, still);
            turned = turned || player->playerDirection == enCellDir::West;
        } else if (turned) {
            longest = std::max(longest, step);  // the step into the next cell
            break;
        }
    }
    ASSERT_TRUE(turned);
    EXPECT_NE(TempData::playerCurrentCell, portal) << "the pet left the portal cell";
    // About 0.2 units a frame at the start speed.
    EXPECT_LT(longest, 0.6f);
    // One slow frame is tolerated, for instance at the moment of the turn itself; two in a row
    // would be a visible stop.
    EXPECT_LE(longestStill, 1);
    // West is -x, so the pet has to be at the cell's western edge, with one unit to spare, and not
    // have left it by another side.
    EXPECT_LT(player->position.x, portal->cellPosition.x - GamePlayer::HalfCell + 1.0f);
}
