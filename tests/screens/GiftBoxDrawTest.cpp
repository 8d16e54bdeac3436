/*
 * Checks the gift box draw, in which a first roll picks a rarity by its chance, a second picks a
 * reward from that rarity's list, and the result is written into a RewardContent. The table is
 * parsed from the built-in reward config, and Rolls replaces chance with fixed numbers where a
 * test needs an exact outcome. The pets owned in SaveData decide which of the two chance columns
 * applies. Scripted draws wait in a static queue and are taken before any roll.
 */
#include "screens/GiftBoxDraw.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>

#include "core/GameConstants.h"
#include "core/RemoteConfigParser.h"
#include "core/SaveData.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {
// A config that fails to parse records a test failure and yields an empty table, so the caller
// goes on without dereferencing a missing result.
GiftBoxaData BuiltInTable() {
    std::string error;
    auto tables = RemoteConfigParser::RewardConfig(GameConstants::RemoteConfigJsons::RewardConfig, error);
    EXPECT_TRUE(tables) << error;
    return tables ? tables->giftBoxaData : GiftBoxaData{};
}

void OwnTokenPets() {
    SaveData::UnlockPetById(GiftBoxDraw::TokenPet(TokenType::Carrot));
    SaveData::UnlockPetById(GiftBoxDraw::TokenPet(TokenType::Fish));
    SaveData::UnlockPetById(GiftBoxDraw::TokenPet(TokenType::Bone));
}

// Rolls given in order; Top stands for the roll's whole range (the highest roll there is).
constexpr float Top = -1.0f;
// The returned function owns its copy of the rolls and uses up one per call. With 93 and Top, the
// first call returns 93 for the rarity and the second returns the Rare list's total of 90. Calling
// it with no rolls left is undefined, so a test must supply as many as the draw takes.
auto Rolls(std::deque<float> rolls) {
    return [rolls](float total) mutable {
        const float next = rolls.front();
        rolls.pop_front();
        return next == Top ? total : next;
    };
}

// Common covers the first column up to 66, so 66.0 still gives Common while 66.5 passes the empty
// CommonAlt and lands on Special. Inside Common, Token 1 ends at 47, so 69 falls to Token 2.
TEST(GiftBoxDrawTest, RollsWalkTheRunningSums) {
    struct Case {
        bool tokenPetsOwned;
        float r1, r2;
        GiftBoxRarityType rarity;
        const char* reward;
    };
    const Case cases[] = {
        {false, 0.0f, 0.0f, GiftBoxRarityType::Common, "Token 1"},
        // A roll equal to a running sum goes to the earlier rarity or reward.
        {false, 66.0f, 47.0f, GiftBoxRarityType::Common, "Token 1"},
        {false, 66.0f, 69.0f, GiftBoxRarityType::Common, "Token 2"},
        // CommonAlt has no chance with token pets to win: the next rarity.
        {false, 66.5f, 34.0f, GiftBoxRarityType::Special, "Shield 3"},
        {false, 92.49f, Top, GiftBoxRarityType::Special, "Coins 2000"},
        // The Rare list sums to 90: its top roll is its last entry, not the last box's reward.
        {false, 93.0f, Top, GiftBoxRarityType::Rare, "Coins 10000"},
        {false, 93.0f, 13.0f, GiftBoxRarityType::Rare, "Gems 1"},
        {false, Top, Top, GiftBoxRarityType::Jackpot, "Coins 100000"},
        // All three token pets owned: the NoTokens column, where Common (the tokens) has no chance,
        // not even for a roll of 0.
        {true, 0.0f, 0.0f, GiftBoxRarityType::CommonAlt, "Coins 750"},
        {true, 40.0f, Top, GiftBoxRarityType::CommonAlt, "Coins 1500"},
        {true, 40.01f, 0.0f, GiftBoxRarityType::Special, "Shield 3"},
        {true, Top, 0.0f, GiftBoxRarityType::Jackpot, "Coins 100000"},
    };
    const GiftBoxaData table = BuiltInTable();
    for (const Case& c : cases) {
        // Owned pets choose the column, so ownership must not carry over from one case to the
        // next.
        SaveData::ResetForTests();
        if (c.tokenPetsOwned) OwnTokenPets();
        RewardContent content;
        // A draw that failed to write its result would leave this reward behind and be caught by
        // the description check.
        content.rewardPos = {static_cast<int>(GiftBoxRewardType::Gems), 99};  // the last box's reward
        const auto drawn = GiftBoxDraw::Draw(table, content, Rolls({c.r1, c.r2}));
        SCOPED_TRACE(std::to_string(c.r1) + " then " + std::to_string(c.r2));
        EXPECT_EQ(drawn.rarity, c.rarity);
        EXPECT_EQ(GiftBoxDraw::Describe(content), c.reward);
    }
}

TEST(GiftBoxDrawTest, TheRareListOfNinetyReachesEveryEntryInProportion) {
    GiftBoxaData table = BuiltInTable();
    // Rare gets the only weight in both columns, so the first roll lands on it whichever pets are
    // owned.
    for (auto& [rarity, chances] : table.chancesForRarities)
        chances = rarity == GiftBoxRarityType::Rare ? std::pair{1.0f, 1.0f} : std::pair{0.0f, 0.0f};
    const auto& rare = table.allRaritiesAndDrops.at(GiftBoxRarityType::Rare);
    constexpr int Draws = 90000;
    std::map<std::string, int> seen;
    // A fixed seed makes the counts the same on each run.
    Random::Seed(7);
    for (int i = 0; i < Draws; ++i) {
        RewardContent content;
        GiftBoxDraw::Draw(table, content);
        ++seen[GiftBoxDraw::Describe(content)];
    }
    int total = 0;
    for (const auto& entry : rare) {
        // Naming the entry through Describe gives the same key as the drawn rewards were counted
        // under. Two entries with equal type and value would share a key and be counted twice in
        // the total.
        RewardContent named;
        named.rewardPos = {static_cast<int>(entry.type), entry.value};
        const int count = seen[GiftBoxDraw::Describe(named)];
        total += count;
        // The share is taken of 90, the list's real sum: an entry with chance 9 is expected in a
        // tenth of the draws, 9,000, give or take 900.
        EXPECT_NEAR(count / static_cast<double>(Draws), entry.chance / 90.0, 0.01) << GiftBoxDraw::Describe(named);
    }
    EXPECT_EQ(total, Draws) << "every draw is one of the list's entries";
}

TEST(GiftBoxDrawTest, AColumnOrListWithNoWeightGivesNothingWithALogLine) {
    GiftBoxaData table = BuiltInTable();
    table.allRaritiesAndDrops.at(GiftBoxRarityType::Common).clear();
    LogCapture log;
    RewardContent content;
    // One roll is enough: the empty list has to be noticed before a second is asked for. The
    // rarity is still reported, though the content ends up without a known type.
    const auto drawn = GiftBoxDraw::Draw(table, content, Rolls({0.0f}));
    EXPECT_EQ(drawn.rarity, GiftBoxRarityType::Common);
    EXPECT_FALSE(content.IsKnownType());
    EXPECT_TRUE(log.Contains("Common has no reward with a chance"));

    for (auto& [rarity, chances] : table.chancesForRarities) chances = {0.0f, 0.0f};
    // No rolls are supplied, so a column without weight must be recognised before rolling.
    EXPECT_FALSE(GiftBoxDraw::Draw(table, content, Rolls({})).rarity);
    EXPECT_FALSE(content.IsKnownType());
    EXPECT_TRUE(log.Contains("column has no rarity with a chance"));
    EXPECT_FALSE(GiftBoxDraw::Draw(GiftBoxaData{}, content, Rolls({})).rarity) << "an empty table";
}

TEST(GiftBoxDrawTest, ATableNotSummingToAHundredWarnsOnce) {
    GiftBoxaData table = BuiltInTable();
    {
        LogCapture log;
        GiftBoxDraw::WarnIfNotWhole(table);
        EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1u);
        EXPECT_TRUE(log.Contains("Rare rewards 90"));
    }
    // Adds the missing 10 to the 90, which makes the list whole.
    table.allRaritiesAndDrops.at(GiftBoxRarityType::Rare).push_back({GiftBoxRewardType::Coins, 10.0f, 1});
    // A new capture starts its count at zero, free of the warning from the block above.
    LogCapture log;
    GiftBoxDraw::WarnIfNotWhole(table);
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0u);
}

TEST(GiftBoxDrawTest, TokenCheckPicksALockedPetAndEndsWhenAllAreOwned) {
    std::map<TokenType, int> seen;
    SaveData::UnlockPetById(GiftBoxDraw::TokenPet(TokenType::Carrot));
    SaveData::UnlockPetById(GiftBoxDraw::TokenPet(TokenType::Bone));
    for (int i = 0; i < 50; ++i) ++seen[GiftBoxDraw::TokenCheck()];
    EXPECT_EQ(seen[TokenType::Fish], 50) << "only the kitten is still locked";

    OwnTokenPets();
    seen.clear();
    // An even split gives about 100 each, so the bound of 60 leaves wide room for chance.
    for (int i = 0; i < 300; ++i) ++seen[GiftBoxDraw::TokenCheck()];
    for (TokenType kind : {TokenType::Carrot, TokenType::Fish, TokenType::Bone})
        EXPECT_GT(seen[kind], 60) << "uniform over all three once none is locked: " << GiftBoxDraw::TokenName(kind);
    EXPECT_EQ(GiftBoxDraw::TokenCheck(TokenType::Bone), TokenType::Bone) << "a scripted kind wins";
}

// Scripted results ignore the table's chances and come out in the order they were queued, one for
// each draw. The queue must end empty, or a later draw would take what is left.
TEST(GiftBoxDrawTest, ScriptedDrawsComeFirstInOrder) {
    const GiftBoxaData table = BuiltInTable();
    GiftBoxDraw::ScriptNext({GiftBoxRarityType::Jackpot, GiftBoxRewardType::Boost, 5, std::nullopt});
    GiftBoxDraw::ScriptNext({GiftBoxRarityType::Common, GiftBoxRewardType::Token, 3, TokenType::Fish});
    RewardContent content;
    EXPECT_EQ(GiftBoxDraw::Draw(table, content).rarity, GiftBoxRarityType::Jackpot);
    EXPECT_EQ(GiftBoxDraw::Describe(content), "Boost 5");
    const auto second = GiftBoxDraw::Draw(table, content);
    EXPECT_EQ(second.scriptedKind, TokenType::Fish);
    EXPECT_EQ(GiftBoxDraw::Describe(content), "Token 3");
    EXPECT_EQ(GiftBoxDraw::ScriptedLeft(), 0u);
}
}  // namespace
