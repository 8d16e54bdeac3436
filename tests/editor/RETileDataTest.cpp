/*
 * Checks how edits to a tile record affect its children, its dirty flag and the tile objects
 * subscribed to it. The expected lists fix both which notices are sent and their order. The setups
 * push children straight into the lists, which notifies nobody, and then clear IsDirty so that
 * only the tested edit counts. The last two tests cover overwriting a record that is still being
 * watched and which values a duplicate keeps.
 */
#include "editor/RETileData.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/RETileInstance.h"

namespace {

TEST(RETileDataTest, ChildOperationsMarkTheTileDirty) {
    struct Case {
        const char* name;
        std::function<void(RETileData&)> apply;
        std::function<std::size_t(const RETileData&)> count;
        std::size_t after;
    };
    // The tile starts with one child of each kind, so an addition ends at 2 and a removal at 0.
    // The last case passes a power-up with the same default values as the one in the list, yet the
    // count stays 1: children are matched by identity, not by value. The tile is marked dirty even
    // then.
    const Case cases[] = {
        {"new coin", [](RETileData& t) { t.CreateNewCoin(); }, [](const RETileData& t) { return t.CoinData.size(); }, 2},
        {"new coin set", [](RETileData& t) { t.CreateNewCoinSet(); }, [](const RETileData& t) { return t.CoinSetData.size(); }, 2},
        {"new coin curve", [](RETileData& t) { t.CreateNewCoinCurve(); }, [](const RETileData& t) { return t.CoinCurveData.size(); }, 2},
        {"new obstacle", [](RETileData& t) { t.CreateNewObstacle(); }, [](const RETileData& t) { return t.Obstacles.size(); }, 2},
        {"new power-up", [](RETileData& t) { t.CreateNewPowerup(); }, [](const RETileData& t) { return t.Powerups.size(); }, 2},
        {"duplicate power-up", [](RETileData& t) { t.DuplicatePowerup(*t.Powerups[0]); }, [](const RETileData& t) { return t.Powerups.size(); }, 2},
        {"remove obstacle", [](RETileData& t) { t.RemoveObstacle(*t.Obstacles[0]); }, [](const RETileData& t) { return t.Obstacles.size(); }, 0},
        {"remove a power-up it lacks", [](RETileData& t) { t.RemovePowerup(REPowerupData{}); }, [](const RETileData& t) { return t.Powerups.size(); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RETileData tile;
        tile.CoinData.push_back(std::make_unique<RECoinData>());
        tile.CoinSetData.push_back(std::make_unique<RECoinSetData>());
        tile.CoinCurveData.push_back(std::make_unique<RECoinCurveData>());
        tile.Obstacles.push_back(std::make_unique<REObstacleData>());
        tile.Powerups.push_back(std::make_unique<REPowerupData>());
        // A new record is dirty from the start; without this reset the check after apply would
        // pass even if the operation did nothing.
        tile.IsDirty = false;
        c.apply(tile);
        EXPECT_EQ(c.count(tile), c.after);
        EXPECT_TRUE(tile.IsDirty);
    }
    EXPECT_TRUE(RETileData{}.IsDirty);
}

// Records what a tile object is told, one word per notice.
class Recorder : public RETileData::Subscriber {
public:
    std::vector<std::string> told;
    void OnTileTypeChanged() override { told.push_back("type"); }
    void OnTileValuesReplaced() override { told.push_back("replaced"); }
    void OnCreated(RECoinData&) override { told.push_back("+coin"); }
    void OnCreated(RECoinSetData&) override { told.push_back("+set"); }
    void OnCreated(RECoinCurveData&) override { told.push_back("+curve"); }
    void OnCreated(REObstacleData&) override { told.push_back("+obstacle"); }
    // The chance is read from the child itself, so the word shows that a duplicate was already
    // filled in when it was announced. The removal notice below reads it too and so needs the
    // child to be still alive.
    void OnCreated(REPowerupData& p) override { told.push_back("+powerup " + std::to_string(p.SpawnChance())); }
    void OnRemoved(const RECoinData&) override { told.push_back("-coin"); }
    void OnRemoved(const RECoinSetData&) override { told.push_back("-set"); }
    void OnRemoved(const RECoinCurveData&) override { told.push_back("-curve"); }
    void OnRemoved(const REObstacleData&) override { told.push_back("-obstacle"); }
    void OnRemoved(const REPowerupData& p) override { told.push_back("-powerup " + std::to_string(p.SpawnChance())); }
};

TEST(RETileDataTest, SubscribersAreToldOfEveryChangeInOrder) {
    struct Case {
        const char* name;
        std::function<void(RETileData&)> apply;
        std::vector<std::string> told;
        bool dirty;
    };
    const std::string chance = std::to_string(7.0f);
    // The tile begins as Run with variant 2, so setting those again is silent and leaves it clean.
    // A new variant marks it dirty without a notice, as does removing an obstacle it lacks,
    // whereas a new type does both.
    const Case cases[] = {
        {"the same type", [](RETileData& t) { t.SetType(EnCellType::Run); }, {}, false},
        {"another type", [](RETileData& t) { t.SetType(EnCellType::Portal); }, {"type"}, true},
        {"the same variant", [](RETileData& t) { t.SetVariation(2); }, {}, false},
        {"another variant: dirty, nothing told", [](RETileData& t) { t.SetVariation(3); }, {}, true},
        {"new children", [](RETileData& t) { t.CreateNewCoin(); t.CreateNewCoinSet(); t.CreateNewCoinCurve(); t.CreateNewObstacle(); },
         {"+coin", "+set", "+curve", "+obstacle"}, true},
        {"a duplicate", [](RETileData& t) { t.DuplicatePowerup(*t.Powerups[0]); }, {"+powerup " + chance}, true},
        {"a removal is told before the child goes", [](RETileData& t) { t.RemovePowerup(*t.Powerups[0]); }, {"-powerup " + chance}, true},
        {"removing what the tile lacks", [](RETileData& t) { t.RemoveObstacle(REObstacleData{}); }, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RETileData tile;
        tile.SetType(EnCellType::Run);
        tile.SetVariation(2);
        tile.Powerups.push_back(std::make_unique<REPowerupData>());
        tile.Powerups.back()->SetSpawnChance(7);
        tile.IsDirty = false;
        // Subscribing after the setup keeps the setup's own changes out of the lists.
        Recorder first;
        Recorder second;
        tile.Subscribe(&first);
        tile.Subscribe(&second);
        tile.Subscribe(&first);  // once only
        c.apply(tile);
        EXPECT_EQ(first.told, c.told);
        EXPECT_EQ(second.told, c.told);
        EXPECT_EQ(tile.IsDirty, c.dirty);
    }
    EXPECT_EQ(RETileData{}.typeVariations, -1);
}

TEST(RETileDataTest, AnOverwriteKeepsTheRecordAndItsObjects) {
    auto tile = std::make_shared<RETileData>();
    tile->Name = "A";
    tile->IsDirty = false;
    Recorder recorder;
    tile->Subscribe(&recorder);
    {
        // The tile object subscribes itself when built and leaves the list when this scope ends.
        RETileInstance shown(tile);
        EXPECT_EQ(tile->SubscribedTiles.size(), 2u);
    }
    ASSERT_EQ(tile->SubscribedTiles.size(), 1u);  // a destroyed tile object is never told again

    RETileData read;
    read.Name = "A";
    read.SetType(EnCellType::CornerLeft);
    read.Obstacles.push_back(std::make_unique<REObstacleData>());
    // The values move into the existing record, so pointers to it stay good. Type and obstacles
    // both change, yet the subscriber gets the single word replaced and no separate type or
    // +obstacle.
    tile->ReplaceValues(std::move(read));
    EXPECT_EQ(tile->Type(), EnCellType::CornerLeft);
    EXPECT_EQ(tile->Obstacles.size(), 1u);
    EXPECT_TRUE(tile->IsDirty);
    EXPECT_EQ(recorder.told, std::vector<std::string>{"replaced"});
    // read had no subscribers of its own, and that empty list must not take the place of the
    // tile's.
    EXPECT_EQ(tile->SubscribedTiles, std::vector<RETileData::Subscriber*>{&recorder});
}

TEST(RETileDataTest, DuplicatesKeepWhatTheEditorCopies) {
    REPowerupData power;
    // These values differ from those of a new record, so a field left out of the copy would show.
    // The global switch is the one that is not carried over.
    power.SetPowType(PowerUpType::Magnet);
    power.SetSpawnChance(40);
    power.SetPosition({1, 2, 3});
    power.SetUseGlobalChance(true);
    REPowerupData powerCopy = REPowerupData::Duplicate(power);
    EXPECT_EQ(powerCopy.PowType(), PowerUpType::Magnet);
    EXPECT_EQ(powerCopy.SpawnChance(), 40);
    EXPECT_EQ(powerCopy.Position().z, 3);
    EXPECT_FALSE(powerCopy.UseGlobalChance());

    REObstacleData obstacle;
    obstacle.SetScale(2);
    obstacle.SetRotationSpeed(3);
    obstacle.SetSpeed(4);
    obstacle.SetEndPosition({0, 0, 9});
    obstacle.SetEndRotation({0, 90, 0});
    obstacle.SetEnableOnActivationDistance(true);
    obstacle.SetDisableOnActivationDistance(true);
    obstacle.CreateNewCoinSet();
    obstacle.CreateNewCoinSet();
    REObstacleData copy = REObstacleData::Duplicate(obstacle);
    // Scale 2 and rotation speed 3 come out as 1, while speed and the end node are kept. Both
    // activation switches were turned on in the source, but the copy has only the disable one, and
    // the two coin sets stay behind.
    EXPECT_EQ(copy.Scale(), 1);
    EXPECT_EQ(copy.RotationSpeed(), 1);
    EXPECT_EQ(copy.Speed(), 4);
    EXPECT_EQ(copy.EndPosition().z, 9);
    EXPECT_EQ(copy.EndRotation().y, 90);
    EXPECT_TRUE(copy.CoinSetData.empty());
    EXPECT_FALSE(copy.EnableOnActivationDistance());
    EXPECT_TRUE(copy.DisableOnActivationDistance());
}

}  // namespace
