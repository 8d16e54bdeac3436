#include "editor/RETileData.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(RETileDataTest, ChildOperationsMarkTheTileDirty) {
    struct Case {
        const char* name;
        std::function<void(RETileData&)> apply;
        std::function<std::size_t(const RETileData&)> count;
        std::size_t after;
    };
    const Case cases[] = {
        {"new coin", [](RETileData& t) { t.CreateNewCoin(); }, [](const RETileData& t) { return t.CoinData.size(); }, 2},
        {"new coin set", [](RETileData& t) { t.CreateNewCoinSet(); }, [](const RETileData& t) { return t.CoinSetData.size(); }, 2},
        {"new coin curve", [](RETileData& t) { t.CreateNewCoinCurve(); }, [](const RETileData& t) { return t.CoinCurveData.size(); }, 2},
        {"new obstacle", [](RETileData& t) { t.CreateNewObstacle(); }, [](const RETileData& t) { return t.Obstacles.size(); }, 2},
        {"new power-up", [](RETileData& t) { t.CreateNewPowerup(); }, [](const RETileData& t) { return t.Powerups.size(); }, 2},
        {"duplicate power-up", [](RETileData& t) { t.DuplicatePowerup(t.Powerups[0]); }, [](const RETileData& t) { return t.Powerups.size(); }, 2},
        {"remove obstacle", [](RETileData& t) { t.RemoveObstacle(0); }, [](const RETileData& t) { return t.Obstacles.size(); }, 0},
        {"remove a power-up it lacks", [](RETileData& t) { t.RemovePowerup(5); }, [](const RETileData& t) { return t.Powerups.size(); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RETileData tile;
        tile.CoinData.emplace_back();
        tile.CoinSetData.emplace_back();
        tile.CoinCurveData.emplace_back();
        tile.Obstacles.emplace_back();
        tile.Powerups.emplace_back();
        tile.IsDirty = false;
        c.apply(tile);
        EXPECT_EQ(c.count(tile), c.after);
        EXPECT_TRUE(tile.IsDirty);
    }
    EXPECT_TRUE(RETileData{}.IsDirty);
}

TEST(RETileDataTest, DuplicatesKeepWhatTheEditorCopies) {
    REPowerupData power;
    power.PowType = PowerUpType::Magnet;
    power.SpawnChance = 40;
    power.Position = {1, 2, 3};
    power.UseGlobalChance = true;
    REPowerupData powerCopy = REPowerupData::Duplicate(power);
    EXPECT_EQ(powerCopy.PowType, PowerUpType::Magnet);
    EXPECT_EQ(powerCopy.SpawnChance, 40);
    EXPECT_EQ(powerCopy.Position.z, 3);
    EXPECT_FALSE(powerCopy.UseGlobalChance);

    REObstacleData obstacle;
    obstacle.Scale = 2;
    obstacle.RotationSpeed = 3;
    obstacle.Speed = 4;
    obstacle.EndPosition = {0, 0, 9};
    obstacle.EndRotation = {0, 90, 0};
    obstacle.EnableOnActivationDistance = true;
    obstacle.DisableOnActivationDistance = true;
    obstacle.CoinSetData.resize(2);
    REObstacleData copy = REObstacleData::Duplicate(obstacle);
    EXPECT_EQ(copy.Scale, 1);
    EXPECT_EQ(copy.RotationSpeed, 1);
    EXPECT_EQ(copy.Speed, 4);
    EXPECT_EQ(copy.EndPosition.z, 9);
    EXPECT_EQ(copy.EndRotation.y, 90);
    EXPECT_TRUE(copy.CoinSetData.empty());
    EXPECT_FALSE(copy.EnableOnActivationDistance);
    EXPECT_TRUE(copy.DisableOnActivationDistance);
}

}  // namespace
