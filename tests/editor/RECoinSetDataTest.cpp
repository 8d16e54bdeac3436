/*
 * Checks how a coin set record lays its coins, notifies its views and listens to the global coin
 * settings. The number of coins is the global count per spawn plus the set's own offset, laid from
 * the set's position in a straight or curved row. Each live set listens to the settings notice for
 * itself, so copying, assigning and destroying must keep the listener count equal to the number of
 * sets. The tests raise that notice by hand after changing a setting.
 */
#include "editor/RECoinSetData.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/RESettings.h"

namespace {

class RECoinSetDataTest : public ::testing::Test {
protected:
    // The settings are static and one test changes the count per spawn, so they are reset on both
    // sides; a leftover value would alter the coin counts the other tests expect.
    void SetUp() override { RESettings::ResetForTests(); }
    void TearDown() override { RESettings::ResetForTests(); }
};

TEST_F(RECoinSetDataTest, LaysStraightCurvedAndSingleCoinSets) {
    struct Case {
        const char* name;
        bool curved;
        int numOffset;
        std::vector<Vector3> coins;  // relative to the set's position
    };
    // At a third of the way the two handles of a cubic curve weigh 3 * 1/3 * 2/3 = 2/3 together,
    // so handles 0.8 high lift the coin by about 0.533. The same holds at two thirds by symmetry.
    const float rise = 3.0f * (1.0f / 3.0f) * (2.0f / 3.0f) * 0.8f;  // middle coins of a curved 4-coin set
    // Four coins have three gaps, so a length of 8 puts them 8/3 apart. An offset of -3 leaves 4 -
    // 3 = 1 coin, which has no gap and stands at the position.
    const Case cases[] = {
        {"default: four coins over length 8", false, 0, {{0, 0, 0}, {0, 0, 8.0f / 3}, {0, 0, 16.0f / 3}, {0, 0, 8}}},
        {"offset -3 under four per set: one coin at the position", false, -3, {{0, 0, 0}}},
        {"curved: the middle coins rise", true, 0, {{0, 0, 0}, {0, rise, 8.0f / 3}, {0, rise, 16.0f / 3}, {0, 0, 8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RECoinSetData set;
        set.SetPosition({1, 0.5f, 2});
        set.SetCurved(c.curved);
        set.SetCoinNumOffset(c.numOffset);
        set.UpdateCoinPositions();
        ASSERT_EQ(set.CoinPositions().size(), c.coins.size());
        for (std::size_t i = 0; i < c.coins.size(); ++i) {
            Vector3 expected = set.Position() + c.coins[i];
            EXPECT_NEAR(set.CoinPositions()[i].x, expected.x, 1e-3);
            // The curve's handles sit at 0.33 and 0.66 of the way, not at thirds.
            EXPECT_NEAR(set.CoinPositions()[i].y, expected.y, 1e-2);
            // With those handles the second coin lies at about 2.643 instead of 2.667 and the
            // third at about 5.304 instead of 5.333, so an error of up to 0.03 is expected here.
            EXPECT_NEAR(set.CoinPositions()[i].z, expected.z, 4e-2);
        }
    }
}

TEST_F(RECoinSetDataTest, ACountThatLeavesNoCoinStillLaysOne) {
    bool failed = false;
    KVLevelDocument document;
    ASSERT_TRUE(document.ParseFast(R"({"Position":"1,0.5,2","CoinNumOffset":"-10"})"));
    RECoinSetData read(document.Root(), failed);
    ASSERT_FALSE(failed);
    // 4 - 10 is negative, yet a set read from a document still lays one coin, at its position.
    EXPECT_EQ(read.CoinPositions(), (std::vector<Vector3>{{1, 0.5f, 2}}));
    RECoinSetData set;
    set.SetCoinNumOffset(-10);  // through the setter: stored as 0
    // The setter treats the same number differently: it falls back to no offset, which brings back
    // the full four coins.
    EXPECT_EQ(set.CoinNumOffset(), 0);
    EXPECT_EQ(set.CoinPositions().size(), 4u);
}

TEST_F(RECoinSetDataTest, TheGlobalCoinNoticeReLaysEveryLiveSetAndNoDroppedOne) {
    const std::size_t before = RESettings::OnCoinSettingsChanged().ListenerCount();
    auto onTile = std::make_unique<std::vector<RECoinSetData>>(2);
    onTile->push_back(RECoinSetData{(*onTile)[0]});  // growth copies the sets; each keeps one listener
    RECoinSetData copy = (*onTile)[1];
    // Three sets in the vector and one copy outside it. Listeners left behind by the temporary or
    // by the sets moved out during growth would push the number above 4.
    EXPECT_EQ(RESettings::OnCoinSettingsChanged().ListenerCount(), before + 4);

    RESettings::CoinNumberPerSpawn = 6;
    // Assigning the setting lays nothing by itself; the notice makes the sets read it again.
    RESettings::OnCoinSettingsChanged().Raise();
    for (const RECoinSetData& set : *onTile) EXPECT_EQ(set.CoinPositions().size(), 6u);
    EXPECT_EQ(copy.CoinPositions().size(), 6u);

    // Erasing the first element assigns the later sets down by one and destroys the last, so this
    // also exercises assignment between listening sets.
    onTile->erase(onTile->begin());
    onTile.reset();
    EXPECT_EQ(RESettings::OnCoinSettingsChanged().ListenerCount(), before + 1);
    RESettings::CoinNumberPerSpawn = 2;
    RESettings::OnCoinSettingsChanged().Raise();  // would reach freed sets if they had stayed listening
    EXPECT_EQ(copy.CoinPositions().size(), 2u);
}

TEST_F(RECoinSetDataTest, ACopyTakesValuesAndCoinsButListensOnItsOwn) {
    RECoinSetData source;
    // The values differ from those of a fresh set, so one lost in copying shows up in the JSON
    // that writes it.
    source.SetPosition({3, 1, 4});
    source.SetCurved(true);
    source.SetXOffset(1);
    source.SetYOffset(2);
    source.SetZOffset(3);
    source.SetCoinNumOffset(2);
    source.UpdateCoinPositions();
    RECoinSetData copy{source};
    RECoinSetData assigned;
    assigned = source;
    for (const RECoinSetData* set : {&copy, &assigned}) {
        EXPECT_EQ(set->ConstructEditorJSONString(), source.ConstructEditorJSONString());
        EXPECT_EQ(set->ConstructJSONString(), source.ConstructJSONString());
    }

    const std::size_t listening = RESettings::OnCoinSettingsChanged().ListenerCount();
    {
        RECoinSetData gone{source};
        // Assigning over a set that already listens must neither add a second listener nor drop
        // the first; after the scope ends the count has to be back where it was.
        gone = copy;
    }
    EXPECT_EQ(RESettings::OnCoinSettingsChanged().ListenerCount(), listening);
}

// One word per notice.
class SetRecorder : public RECoinSetData::Subscriber {
public:
    std::vector<std::string> told;
    void OnPositionChanged(Vector3 p) override { told.push_back("at " + std::to_string(p.z)); }
    void OnCurvedChanged() override { told.push_back("curved"); }
    void OnOffsetChanged(Vector3 o) override { told.push_back("offset " + std::to_string(o.x)); }
    void OnCoinsRelaid() override { told.push_back("relaid"); }
};

TEST_F(RECoinSetDataTest, SettersReLayAndTellTheirObjects) {
    struct Case {
        const char* name;
        std::function<void(RECoinSetData&)> set;
        std::vector<std::string> told;
        std::size_t coins;
    };
    // Unlike a coin curve, a set that only moves sends no "relaid"; that notice is kept for the
    // coin list being rebuilt, and it comes before the position so that a view has its new coins
    // before they are placed. An offset of -4 leaves 4 - 4 = 0 coins, is stored as 0, and equals
    // the old value, hence the silence. The global notice is passed on even though the count stays
    // 4.
    const Case cases[] = {
        {"position", [](RECoinSetData& s) { s.SetPosition({0, 0.5f, 2}); }, {"at " + std::to_string(2.0f)}, 4},
        {"curve switch", [](RECoinSetData& s) { s.SetCurved(true); }, {"curved"}, 4},
        {"an offset tells all three", [](RECoinSetData& s) { s.SetXOffset(1.5f); }, {"offset " + std::to_string(1.5f)}, 4},
        {"coin count rebuilds, then the position", [](RECoinSetData& s) { s.SetCoinNumOffset(2); },
         {"relaid", "at " + std::to_string(0.0f)}, 6},
        {"a count leaving no coin stores 0, unchanged", [](RECoinSetData& s) { s.SetCoinNumOffset(-4); }, {}, 4},
        {"equal values tell nothing", [](RECoinSetData& s) { s.SetPosition({0, 0.5f, 0}); s.SetCurved(false); s.SetZOffset(0); }, {}, 4},
        {"the global notice", [](RECoinSetData&) { RESettings::OnCoinSettingsChanged().Raise(); },
         {"relaid", "at " + std::to_string(0.0f)}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RECoinSetData set;
        SetRecorder recorder;
        set.Subscribe(&recorder);
        c.set(set);
        EXPECT_EQ(recorder.told, c.told);
        EXPECT_EQ(set.CoinPositions().size(), c.coins);
        set.Unsubscribe(&recorder);
    }
    RECoinSetData source;
    SetRecorder recorder;
    source.Subscribe(&recorder);
    EXPECT_TRUE(RECoinSetData{source}.subscribedEditorCoinSets.empty());  // a copy starts without views
}

}  // namespace
