/*
 * Tests coins from the pool to the pickup: how GameCoinManager hands out, takes back and spins
 * them, how arcs are sized and placed, and which coins the pet takes by reach, boost or magnet.
 * For the pickup tests, a coin is spawned from the pool and listed on the pet's current cell, and
 * UpdateCoins is then called with a pet position for one pass of pulling and collecting. The
 * magnet time, run speed and collected count live in TempData, so the fixture sets them around
 * each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/GameConstants.h"
#include "core/TempData.h"
#include "engine/GameObject.h"
#include "runner/CoinCurveGenerator.h"
#include "runner/CoinPickup.h"
#include "runner/GameCoinManager.h"
#include "tests/runner/RunWorld.h"

namespace {
using GC = GameConstants::GameplayConstants;

// A run on a straight course with the coin pool in the scene.
class CoinsTest : public RunWorld {
protected:
    void SetUp() override {
        Start();
        pool = GameObject::Create("GameCoinManager")->AddComponent<GameCoinManager>();
        Straight(6);
        BeginRun();
        TempData::magnetTimeRemaining = -10000.0f;
        TempData::coinsCollectedOnRun = 0;
        // The starting position is kept as the base from which the tests place both the coins and
        // the raised pet.
        pet = player->position;
    }
    void TearDown() override {
        TempData::magnetTimeRemaining = -10000.0f;
        TempData::playerRunSpeed = 0.0f;
        RunWorld::TearDown();
    }
    // The pool hands out the coin and the pet's current cell lists it too. The pointer returned is
    // for looking at the coin only; the caller does not free it.
    Coin* CoinAt(Vector3 at) {
        Coin* coin = pool->SpawnCoin(at);
        TempData::playerCurrentCell->coins.emplace_back(coin);
        return coin;
    }
    GameCoinManager* pool = nullptr;
    Vector3 pet;
};
}  // namespace

TEST_F(CoinsTest, ThePoolGrowsOnDemandReusesOldestFirstAndIgnoresASecondReturn) {
    Coin* a = pool->SpawnCoin({0, 1, 0});
    Coin* b = pool->SpawnCoin({0, 2, 0});
    Coin* c = pool->SpawnCoin({0, 3, 0});
    EXPECT_EQ(pool->coins.size(), 3u);
    EXPECT_FLOAT_EQ(c->rotationOffset, 40.0f);
    // b goes back before a, which sets the order of reuse checked below. The second return of a
    // must not list it as inactive twice, or two later spawns would hand out the same coin.
    pool->DestroyCoin(b, GameCoinManager::CoinRecycleReason::PlayerPickup);
    pool->DestroyCoin(a, GameCoinManager::CoinRecycleReason::PlayerPickup);
    pool->DestroyCoin(a, GameCoinManager::CoinRecycleReason::PlayerPickup);  // only a warning
    ASSERT_EQ(pool->coins.size(), 1u);
    EXPECT_EQ(pool->coins[0], c);
    EXPECT_EQ(pool->inactiveCoins.size(), 2u);
    // A returned coin is not destroyed but parked far below the course.
    EXPECT_FLOAT_EQ(a->position.y, -10000.0f);
    // The coin returned first comes back first; no new object is made.
    EXPECT_EQ(pool->SpawnCoin({}), b);
    EXPECT_EQ(pool->SpawnCoin({}), a);
    EXPECT_EQ(pool->coins.size() + pool->inactiveCoins.size(), 3u);
    // c stood at index 0, so taking it out changes the places of the coins that stay. Each coin's
    // poolIndex has to follow its new place in the list.
    pool->DestroyCoin(c, GameCoinManager::CoinRecycleReason::RecylingTile);
    for (std::size_t i = 0; i < pool->coins.size(); ++i) EXPECT_EQ(pool->coins[i]->poolIndex, i);
}

TEST_F(CoinsTest, ArcCountsFollowTheRunSpeedAndOneCoinSitsAtTheStart) {
    struct Case {
        float speed;
        // The run speed picks a count between min and max: 6 to 12 gives 6 at the lowest speed and
        // 12 at the highest. The limits apply at both ends, so a maximum of 2000000000 gives 1000
        // and a range ending at -5 gives 0.
        int min, max, expected;
    };
    // A level file's counts are held to 0..1000, so a hostile arc cannot lay millions of coins.
    const Case cases[] = {{GC::MinSpeed(), 6, 12, 6},
                          {GC::MaxSpeed(), 6, 12, 12},
                          {GC::MinSpeed(), 1, 1, 1},
                          {GC::MinSpeed(), 2000000000, 2000000000, 1000},
                          {GC::MaxSpeed(), 0, 2000000000, 1000},
                          {GC::MaxSpeed(), -2000000000, -5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        TempData::playerRunSpeed = c.speed;
        EXPECT_EQ(CoinCurveGenerator::CoinCount(c.min, c.max, 1.0f), c.expected);
    }
    stCell& cell = *TempData::playerCurrentCell;
    // Emptying the list first makes coins[0] the coin that this arc lays.
    cell.coins.clear();
    TempData::playerRunSpeed = GC::MinSpeed();
    ASSERT_EQ(CoinCurveGenerator::GenerateCurve({0, 0, 5}, 10.0f, cell, *pool, 1, 1, CoinCurveGenerator::JumpType::STANDARD,
                                                false, 1.0f, 0.0f),
              1);
    EXPECT_FLOAT_EQ(cell.coins[0]->position.z, 5.0f);
    EXPECT_FLOAT_EQ(cell.coins[0]->position.y, 0.0f);
    // A spring arc keeps its offsets for an arc of an unknown jump type.
    CoinCurveGenerator::GenerateCurve({0, 0, 5}, 10.0f, cell, *pool, 6, 12, CoinCurveGenerator::JumpType::SPRING, false, 1.0f, 0.0f);
    CoinCurveGenerator::GenerateCurve({0, 0, 5}, 10.0f, cell, *pool, 6, 12, static_cast<CoinCurveGenerator::JumpType>(7), false,
                                      1.0f, 0.0f);
    // curveStartOffset is static and outlives a call, so the spring arc's 0.2 is still there after
    // the unknown type. The standard arc that follows sets it back to 0.
    EXPECT_FLOAT_EQ(CoinCurveGenerator::curveStartOffset, 0.2f);
    CoinCurveGenerator::GenerateCurve({0, 0, 5}, 10.0f, cell, *pool, 6, 12, CoinCurveGenerator::JumpType::STANDARD, false, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(CoinCurveGenerator::curveStartOffset, 0.0f);
}

TEST_F(CoinsTest, WhichCoinsThePetPicksUp) {
    struct Case {
        const char* name;
        Vector3 coinOffset;
        float petHeight;  // above the ground; 0 stands on it
        bool boosting;
        bool picked;
    };
    // Coin offsets count from the standing pet, not from the raised one. In the third row the coin
    // is 1.2 - 0.5 = 0.7 above the jumping pet and is taken, while the same coin is out of reach
    // in the second. In the boost row the gap is 4.0 - 0.5 = 3.5 and the coin is still taken.
    const Case cases[] = {
        {"at the feet", {0.0f, 0.5f, 0.5f}, 0.0f, false, true},
        {"1.2 above a standing pet", {0.0f, 1.2f, 0.0f}, 0.0f, false, false},
        {"within 1 of a jumping pet", {0.0f, 1.2f, 0.0f}, 0.5f, false, true},
        {"any height in a super boost", {0.0f, 4.0f, 0.0f}, 0.5f, true, true},
        {"one lane over", {1.5f, 0.5f, 0.0f}, 0.0f, false, false},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // gtest has already set up the fixture for the first row. Later rows rebuild it by hand so
        // that no coin, jump or collected count carries over.
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        Vector3 p = pet;
        if (c.petHeight > 0.0f) {
            // The movement state says that the pet is in the air, and p carries the same height,
            // because UpdateCoins takes the position as an argument.
            Move().playerJumpHeight = c.petHeight;
            Move().playerJumpVelocity = 1.0f;
            p.y += c.petHeight;
        }
        player->currentPlayerState = c.boosting ? PlayerState::SuperBoost : PlayerState::Running;
        Coin* coin = CoinAt(pet + c.coinOffset);
        player->coinPickup->UpdateCoins(p);
        EXPECT_EQ(!coin->isActive, c.picked);
        EXPECT_EQ(TempData::coinsCollectedOnRun, c.picked ? 1 : 0);
    }
}

TEST_F(CoinsTest, CoinsPickedWithinTheShortCoolDownPlayOneSound) {
    // The coins lie 0, 0.2 and 0.4 ahead, all within reach of a single pass.
    for (int i = 0; i < 3; ++i) CoinAt(pet + Vector3{0.0f, 0.5f, 0.2f * static_cast<float>(i)});
    player->coinPickup->UpdateCoins(pet);
    EXPECT_EQ(player->coinPickup->coinSoundsPlayed, 1);
    // The cool-down runs out even though the game is paused during these frames, so the next coin
    // is heard.
    TempData::isPaused = true;
    Frames(4);  // 0.067 s
    TempData::isPaused = false;
    CoinAt(pet + Vector3{0.0f, 0.5f, 0.0f});
    player->coinPickup->UpdateCoins(pet);
    EXPECT_EQ(player->coinPickup->coinSoundsPlayed, 2);
}

TEST_F(CoinsTest, TheMagnetPullsCoinsWithinTenUnitsAtTenUnitsPerSecond) {
    TempData::magnetTimeRemaining = 5.0f;
    // One pass with this frame time pulls a coin by 10 * 0.1 = 1 unit.
    TempData::deltaTime = 0.1f;
    Coin* near = CoinAt(pet + Vector3{0.0f, 0.5f, 8.0f});
    Coin* far = CoinAt(pet + Vector3{0.0f, 0.5f, 12.0f});
    const Vector3 before = near->position;
    player->coinPickup->UpdateCoins(pet);
    EXPECT_NEAR(Vector3::Distance(before, near->position), 1.0f, 1e-4f);
    EXPECT_TRUE(near->pulledByMagnet);
    EXPECT_FLOAT_EQ(far->position.z, pet.z + 12.0f);
    // After the first pull about 7 units are left. Ten more passes of 1 unit each cover them, and
    // the coin is picked up on the way.
    for (int i = 0; i < 10; ++i) player->coinPickup->UpdateCoins(pet);
    EXPECT_FALSE(near->isActive);
}

// The shared spin puts every coin exactly where the plain world setters would, also while the pool's
// parent moves and turns, a coin rides its carrier, the magnet pulls one, or one is moved by hand.
TEST_F(CoinsTest, SpinningCoinsStandAsTheWorldSettersPutThem) {
    GameObject* holder = GameObject::Create("Holder");
    pool->gameObject().SetParent(holder, false);
    GameObject* carrier = GameObject::Create("Carrier");
    carrier->GetTransform().localPosition = {0, 1, 5};
    Coin* still = CoinAt({1, 1, 2});
    Coin* pulled = CoinAt({-1, 1, 3});
    Coin* riding = pool->SpawnCoin({0, 0.5f, 0}, carrier);
    TempData::playerCurrentCell->coins.emplace_back(riding);
    // A child of the pool's object, so the world setters give it local values relative to the
    // pool. Comparing those with a coin's local values works only if the coin is placed relative
    // to the pool too, the riding one included.
    GameObject* probe = GameObject::Create("Probe", &pool->gameObject());
    // Exact equality without a tolerance, because the spin has to give the same numbers as the
    // setters and not just close ones.
    auto same = [](Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
    for (int frame = 0; frame < 8; ++frame) {
        if (frame == 2) holder->GetTransform().localPosition = {0.3f, 0, -7};
        if (frame == 4) holder->GetTransform().localRotation = Quaternion::Euler(0, 30, 0);
        if (frame == 5) pulled->UpdatePosition({-0.5f, 1, 2.5f}, true);
        // Only the transform is written here, not the coin's position. After the update the two
        // have to agree again.
        if (frame == 6) still->transform().localPosition = {9, 9, 9};
        carrier->GetTransform().localPosition.z += 0.25f;
        Frames(1);
        pool->OnUpdate();
        for (Coin* coin : {still, pulled, riding}) {
            Transform& p = probe->GetTransform();
            p.SetPosition(coin->position);
            // Quaternion products depend on their order: the coin's own offset is applied first,
            // then the shared spin, then the default pose.
            p.SetRotation(Coin::rotaionDefault() * (pool->rotation * coin->rotationOffsetQuaternion));
            const Transform& t = coin->transform();
            EXPECT_TRUE(same(t.localPosition, p.localPosition)) << "frame " << frame << " coin " << coin->coinNumber;
            EXPECT_EQ(t.localRotation.x, p.localRotation.x) << frame;
            EXPECT_EQ(t.localRotation.y, p.localRotation.y) << frame;
            EXPECT_EQ(t.localRotation.z, p.localRotation.z) << frame;
            EXPECT_EQ(t.localRotation.w, p.localRotation.w) << frame;
        }
    }
}
