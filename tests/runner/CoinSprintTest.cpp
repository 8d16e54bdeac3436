/*
 * Tests the coin sprint on a straight course of six cells: the rings of special coins laid ahead
 * of the pet, what happens to a ring when it is reached or a magnet runs, and the rainbow wall
 * that clears obstacles. The ring tests call the pickup's methods and a ring's own update by hand,
 * while the wall test starts a sprint through UpdatePowerups and lets frames run. Run speed, frame
 * time, magnet time and the pet's cell are shared through TempData, so a test sets them before the
 * call that depends on them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/GameConstants.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "runner/CoinCircleGenerator.h"
#include "runner/CoinPickup.h"
#include "runner/GameCoinManager.h"
#include "runner/PlayerPowerups.h"
#include "runner/RainbowWall.h"
#include "tests/runner/RunWorld.h"

namespace {
using GC = GameConstants::GameplayConstants;

// A run on a straight course with the coin pool, every cell's model in place.
class CoinSprintTest : public RunWorld {
protected:
    void SetUp() override {
        Start();
        pool = GameObject::Create("GameCoinManager")->AddComponent<GameCoinManager>();
        Straight(6);
        BeginRun();
        for (auto& cell : controller->cells) cell->cellModel = GameObject::Create("Model");
        TempData::coinSprint = 0;
        TempData::coinSprintValue = 200;
        TempData::coinSprintEnabled = false;
        TempData::coinSprintTime = -5.0f;
        TempData::magnetTimeRemaining = -10000.0f;
        TempData::deltaTime = kFrame;
    }
    // The changed TempData values are put back before the base fixture takes the world down, as
    // they would otherwise outlast the test.
    void TearDown() override {
        TempData::coinSprintEnabled = false;
        TempData::magnetTimeRemaining = -10000.0f;
        TempData::playerRunSpeed = 0.0f;
        RunWorld::TearDown();
    }
    CoinPickup& Pickup() { return *player->coinPickup; }
    // One ring maker call just past the interval.
    void MakeRing() {
        // The frame time is stretched for this one call, which passes the interval without running
        // any frames. It is then put back so that later updates move things by a normal frame.
        TempData::deltaTime = CoinPickup::RingInterval + 0.01f;
        Pickup().CreateCoinRings();
        TempData::deltaTime = kFrame;
    }
    std::shared_ptr<stCell> Cell(std::size_t i) { return controller->cells[i]; }
    // An obstacle model with a box on the cell.
    void ObstacleOn(const std::shared_ptr<stCell>& cell) {
        GameObject* model = GameObject::Create("Obstacle");
        model->AddComponent<BoxCollider>();
        cell->obstacleList.push_back(std::make_shared<HXObstacle>(model, HXObstacleDefinition{}, cell));
    }
    GameCoinManager* pool = nullptr;
};
}  // namespace

TEST_F(CoinSprintTest, RingsGoOnTheCellTwoAheadEveryIntervalAndAreSkippedWithoutIt) {
    Pickup().CreateCoinRings();
    EXPECT_TRUE(Cell(2)->coinCircles.empty()) << "not before the interval";
    MakeRing();
    ASSERT_EQ(Cell(2)->coinCircles.size(), 1u);
    // A centre coin and five ring coins, all shiny and all the cell's.
    EXPECT_EQ(Cell(2)->coins.size(), 6u);
    EXPECT_EQ(pool->specialCoins.size(), 6u);
    EXPECT_FLOAT_EQ(Pickup().timeSinceLastCoin, 0.0f);

    // The pet on the next-to-last cell: nothing two ahead.
    TempData::playerCurrentCell = Cell(4);
    // Two ahead of cell 4 would be cell 6, past the last one at 5. The timer still goes back to
    // zero, so a skipped ring is not made up for on the next call.
    Pickup().timeSinceLastCoin = 0.5f;
    MakeRing();
    EXPECT_FLOAT_EQ(Pickup().timeSinceLastCoin, 0.0f);
    EXPECT_EQ(pool->specialCoins.size(), 6u);
    for (auto& cell : controller->cells) EXPECT_LE(cell->coinCircles.size(), 1u);
}

TEST_F(CoinSprintTest, RingsStandFurtherAheadAboveTheMiddleSpeedAndNeverJumpTwoLanes) {
    struct Case {
        float speed;
        float ahead;
    };
    // The middle speed itself still counts as slow. Only a speed above it moves the rings from 55
    // to 75 units ahead.
    const float middle = (GC::MinSpeed() + GC::MaxSpeed()) / 2.0f;
    const Case cases[] = {{GC::MinSpeed(), 55.0f}, {middle, 55.0f}, {middle + 0.01f, 75.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        TempData::playerRunSpeed = c.speed;
        MakeRing();
        // The cases share one cell, so the ring just made is the last in its list.
        const Vector3 at = Cell(2)->coinCircles.back()->GetRingPos();
        EXPECT_NEAR(at.z - player->position.z, c.ahead, 1e-3f);
    }
    // The fixed seed makes the 200 lane picks repeatable. One lane is 1.5 wide, so a ring that
    // crossed two lanes would differ by 3 and fail.
    Random::Seed(7);
    float last = Pickup().prevLane;
    for (int i = 0; i < 200; ++i) {
        MakeRing();
        const float lane = Pickup().prevLane;
        EXPECT_LE(std::fabs(lane - last), 1.5f) << "ring " << i;
        last = lane;
    }
}

TEST_F(CoinSprintTest, AReachedRingShrinksOntoItsCentreAndAMagnetisedOneFliesToThePet) {
    auto ring = std::make_shared<CoinCircleGenerator>();
    const Vector3 centre = player->position + Vector3{0.0f, 0.7f, 0.5f};
    ring->OnStart(*TempData::playerCurrentCell, 5, centre);
    TempData::playerCurrentCell->coinCircles.push_back(ring);
    // The ring first has to open fully. Its move amount grows to the radius, and without that the
    // later shrinking could not be told from a ring that never opened.
    for (int i = 0; i < 150; ++i) ring->OnUpdate();
    EXPECT_NEAR(ring->currentMoveAmount, ring->radius, 0.01f);
    EXPECT_NEAR((ring->coins[0]->position - centre).Magnitude(), ring->radius, 0.01f);

    Pickup().UpdateCoinRings(player->position);
    EXPECT_TRUE(ring->collected);
    // The same update that opened the ring draws the coins back in once it is marked collected.
    for (int i = 0; i < 60; ++i) ring->OnUpdate();
    for (const Ref<Coin>& coin : ring->coins) EXPECT_NEAR((coin->position - centre).Magnitude(), 0.0f, 0.01f);

    // A second ring with the magnet running stops turning; its coins move 10 units a second.
    auto pulled = std::make_shared<CoinCircleGenerator>();
    // Eight units ahead is too far to be collected, so what happens to this ring comes from the
    // magnet alone.
    const Vector3 far = player->position + Vector3{0.0f, 0.7f, 8.0f};
    pulled->OnStart(*TempData::playerCurrentCell, 5, far);
    TempData::playerCurrentCell->coinCircles.push_back(pulled);
    TempData::magnetTimeRemaining = 5.0f;
    const Vector3 before = pulled->coins[0]->position;
    Pickup().UpdateCoinRings(player->position);
    EXPECT_TRUE(pulled->onMagnet);
    EXPECT_FALSE(pulled->collected);
    EXPECT_NEAR((before - pulled->coins[0]->position).Magnitude(), 10.0f * kFrame, 1e-4f);
    const Quaternion turned = pulled->coinHolder->GetTransform().GetRotation();
    pulled->OnUpdate();
    // A dot product of 1 between two unit quaternions means the same rotation, so the update added
    // no turn.
    EXPECT_FLOAT_EQ(Quaternion::Dot(turned, pulled->coinHolder->GetTransform().GetRotation()), 1.0f);

    // Releasing the rings drops the holders; the coins go back with the cell's others.
    TempData::playerCurrentCell->RemoveObstacles();
    // The test's own shared pointer keeps the ring alive after the cell has let go of it, which is
    // why its holder can still be checked.
    EXPECT_FALSE(ring->coinHolder);
    EXPECT_TRUE(pool->specialCoins.empty());
}

TEST_F(CoinSprintTest, TheRainbowWallGoesUpOneCellAheadAndClearsTheCourseHalfASecondIn) {
    GameObject* wallObject = GameObject::Create("Rainbow");
    auto* wall = wallObject->AddComponent<RainbowWall>();
    wall->rainbow = GameObject::Create("Arch", wallObject);
    // Starts inactive, so that finding it active later shows that the sprint switched it on.
    wallObject->SetActive(false);
    controller->rainbowObject = wallObject;
    for (std::size_t i = 0; i < 3; ++i) ObstacleOn(Cell(i));
    const Vector3 cellPos = TempData::playerCurrentCell->cellPosition;

    // This reaches the coinSprintValue of 200 set in SetUp, so the next powerup update starts the
    // sprint.
    TempData::coinSprint = 200;
    player->powerups->UpdatePowerups(kFrame);
    ASSERT_TRUE(TempData::coinSprintEnabled);
    EXPECT_TRUE(wallObject->activeSelf());
    EXPECT_EQ(wallObject->GetTransform().parent(), nullptr);
    EXPECT_NEAR(TempData::firstCoinBoostCellPos.z, cellPos.z + GameConstants::TilesAndObstacles::CellSpacing, 1e-3f);
    EXPECT_EQ(Cell(1)->obstacleList.size(), 1u) << "the wall clears only once it has swept in";

    // This is just past the half second at which the course is cleared. The pet's cell and the two
    // ahead are empty by now, but the wall is still up.
    Frames(36);  // 0.6 s
    for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(Cell(i)->obstacleList.empty()) << i;
    EXPECT_TRUE(wallObject->activeSelf());
    // With the 36 frames before, this makes 196, or about 3.3 s, by which time the wall has
    // switched itself off.
    Frames(160);
    EXPECT_FALSE(wallObject->activeSelf());
    // Swept through half a turn from where it started.
    const Vector3 e = wall->eulerAngles;
    const float dot = Quaternion::Dot(wall->rainbow->GetTransform().localRotation, Quaternion::Euler(e.x, e.y, e.z + 180.0f));
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_GT(std::fabs(dot), 0.999f);
}
