/*
 * Checks that power-up and coin records tell their subscribers about real changes and stay silent
 * when a setter gets the value already held. A recorder turns each notice into a word, with the
 * new value where there is one, and the words are compared with an expected list, so a missing,
 * extra or misplaced notice fails.
 */
#include "editor/REPowerupData.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/RECoinData.h"

namespace {

class Recorder : public REPowerupData::Subscriber, public RECoinData::Subscriber {
public:
    std::vector<std::string> told;
    void OnPowerupTypeChanged(PowerUpType) override { told.push_back("type"); }
    void OnSpawnChanceChanged(float chance) override { told.push_back("chance " + std::to_string(chance)); }
    // One override serves both base interfaces, so the same recorder can watch a power-up or a
    // coin.
    void OnPositionChanged(Vector3 p) override { told.push_back("at " + std::to_string(p.x)); }
    void OnGlobalChanceChanged() override { told.push_back("global"); }
};

TEST(REPowerupDataTest, SettersTellTheObjectsOnlyOfChanges) {
    struct Case {
        const char* name;
        std::function<void(REPowerupData&)> set;
        std::vector<std::string> told;
    };
    // Each case gets a fresh record, which starts as Invincibility with chance 0; that is why
    // setting those two values is silent.
    const Case cases[] = {
        {"type", [](REPowerupData& p) { p.SetPowType(PowerUpType::Magnet); }, {"type"}},
        {"chance", [](REPowerupData& p) { p.SetSpawnChance(40); }, {"chance " + std::to_string(40.0f)}},
        {"position", [](REPowerupData& p) { p.SetPosition({1.5f, 0, 0}); }, {"at " + std::to_string(1.5f)}},
        {"a position within 1e-5 is the same", [](REPowerupData& p) { p.SetPosition({0.000001f, 0, 0}); }, {}},
        {"global switch", [](REPowerupData& p) { p.SetUseGlobalChance(true); }, {"global"}},
        {"equal values", [](REPowerupData& p) { p.SetPowType(PowerUpType::Invincibility); p.SetSpawnChance(0); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        REPowerupData power;
        Recorder first, second;
        power.Subscribe(&first);
        power.Subscribe(&second);
        c.set(power);
        EXPECT_EQ(first.told, c.told);
        EXPECT_EQ(second.told, c.told);
    }
}

TEST(REPowerupDataTest, ASingleCoinTellsItsObjectsOfAMove) {
    RECoinData coin;
    Recorder recorder;
    coin.Subscribe(&recorder);
    coin.SetPosition(coin.Position());
    coin.SetPosition({2, 0.5f, 0});
    EXPECT_EQ(recorder.told, std::vector<std::string>{"at " + std::to_string(2.0f)});
    // A copied coin starts without subscribers, so moving the copy cannot notify the objects of
    // the original.
    EXPECT_TRUE(RECoinData{coin}.SubscribedEditorCoins.empty());
}

}  // namespace
