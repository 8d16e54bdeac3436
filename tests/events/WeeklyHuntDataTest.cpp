/*
 * Checks the weekly token hunt through its static functions and the saved values they change.
 * Tokens are counted in SaveData, UpdateTokensEarned turns the count into a bit mask of reached
 * nodes, and ClaimReward pays a reached node once. The tests move TempData::cachedNow by hand, so
 * the end of the week is reached without waiting. OnAwake and Refresh both compare that time with
 * the saved end date and start a new week when it has come.
 */
#include "events/WeeklyHuntData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "tests/EmptyTestScene.h"

namespace {
using namespace std::chrono;

class WeeklyHunt : public ::testing::Test {
protected:
    void SetUp() override {
        TempData::loadedCloudSave = true;
        // A fixed time, set before OnAwake because a new week's end is counted from it: 2 March
        // 10:00 gives 9 March 10:00.
        TempData::cachedNow = Clock::Instant{sys_days{year{2026} / 3 / 2}} + hours{10};
        WeeklyHuntData::OnAwake();
    }
    // Adds to the saved count one token at a time and updates the mask after each. From zero,
    // Collect(5) reaches node 1 and Collect(60) reaches node 12.
    void Collect(int tokens) {
        for (int i = 0; i < tokens; ++i) {
            SaveData::SetLadybirdTokensThisWeek(SaveData::LadybirdTokensThisWeek() + 1);
            WeeklyHuntData::UpdateTokensEarned();
        }
    }
};
}  // namespace

TEST_F(WeeklyHunt, TheEarnedMaskFollowsTheTokensUpToBit31) {
    struct Case {
        int tokens;
        unsigned mask;
    };
    // Bit 0 is set from the start and every 5 tokens add one more: 115 / 5 = 23 gives bits 0 to
    // 23, or 0xFFFFFF. 160 / 5 = 32 would need a 33rd bit, so the mask stays full from there on.
    const Case cases[] = {{0, 0x1u}, {4, 0x1u}, {5, 0x3u}, {115, 0xFFFFFFu}, {125, 0x3FFFFFFu}, {160, 0xFFFFFFFFu}, {400, 0xFFFFFFFFu}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tokens);
        // Cleared for each case, so that bits earned by the case before cannot make up the
        // expected mask.
        SaveData::SetLadybirdRewardsEarned(0);
        SaveData::SetLadybirdTokensThisWeek(c.tokens);
        WeeklyHuntData::UpdateTokensEarned();
        EXPECT_EQ(static_cast<unsigned>(SaveData::LadybirdRewardsEarned()), c.mask);
    }
}

TEST_F(WeeklyHunt, NodeRewards) {
    using T = HuntRewardType;
    // Indexed by node number. The first and last entries pay nothing, and a node below the range
    // gives None as well.
    const std::pair<T, int> table[] = {
        {T::None, 0},           {T::Coins, 100},          {T::PinataStandard, 1}, {T::Gems, 2},           {T::GiftBoxStandard, 1},
        {T::Coins, 200},        {T::Shields, 2},          {T::Gems, 3},           {T::GiftBoxStandard, 1}, {T::Coins, 400},
        {T::PinataStandard, 1}, {T::Gems, 5},             {T::Headstart, 2},      {T::Coins, 800},         {T::PinataFree, 1},
        {T::Gems, 8},           {T::GiftBoxMega, 1},      {T::Coins, 1600},       {T::PinataFree, 1},      {T::Gems, 12},
        {T::GiftBoxMega, 1},    {T::Coins, 3200},         {T::PinataFree, 1},     {T::Gems, 18},           {T::GiftBoxMega, 1},
        {T::PinataRare, 1},     {T::None, 0}};
    for (int node = 0; node <= 26; ++node) {
        SCOPED_TRACE(node);
        const WeeklyHuntData::NodeReward r = WeeklyHuntData::RewardForLevel(node);
        EXPECT_EQ(r.type, table[node].first);
        EXPECT_EQ(r.amount, table[node].second);
    }
    EXPECT_EQ(WeeklyHuntData::RewardForLevel(-1).type, T::None);
}

TEST_F(WeeklyHunt, ANodeIsClaimedOnceAndOnlyWhenReached) {
    SaveData::SetCoins(0);
    EXPECT_FALSE(WeeklyHuntData::ClaimReward(1)) << "not reached";
    Collect(5);
    EXPECT_TRUE(WeeklyHuntData::ClaimReward(1));
    EXPECT_FALSE(WeeklyHuntData::ClaimReward(1)) << "a second press in the same frame";
    EXPECT_EQ(SaveData::Coins(), 100);
    EXPECT_TRUE(WeeklyHuntData::Collected(1));
    EXPECT_FALSE(WeeklyHuntData::ClaimReward(0)) << "node 0 has no reward";
}

// A claim into a balance near the top stays at the top, for each kind of node that pays into a count.
TEST_F(WeeklyHunt, ClaimsNearTheTopOfTheRangeStayThere) {
    constexpr int kTop = std::numeric_limits<int>::max();
    SaveData::SetCoins(kTop - 1);
    SaveData::SetGems(kTop - 1);
    SaveData::SetShields(kTop - 1);
    SaveData::SetSuperBoost(kTop - 1);
    // 60 tokens reach node 12, the highest one claimed below. The four nodes pay 100 coins, 2
    // gems, 2 shields and 2 headstarts, each more than the single unit left below the top, so a
    // plain addition would overflow. The headstarts are paid into SuperBoost.
    Collect(60);
    for (int node : {1, 3, 6, 12}) EXPECT_TRUE(WeeklyHuntData::ClaimReward(node)) << node;
    EXPECT_EQ(SaveData::Coins(), kTop);
    EXPECT_EQ(SaveData::Gems(), kTop);
    EXPECT_EQ(SaveData::Shields(), kTop);
    EXPECT_EQ(SaveData::SuperBoost(), kTop);
}

TEST_F(WeeklyHunt, TheWeekRollsExactlyAtItsEnd) {
    Collect(7);
    const Clock::Instant end = SaveData::WeeklyChallengeEndDate();
    EXPECT_EQ(end, TempData::cachedNow + days{7});
    // One second before the end still belongs to the old week; the end itself already belongs to
    // the new one.
    TempData::cachedNow = end - seconds{1};
    WeeklyHuntData::OnAwake();
    EXPECT_EQ(SaveData::LadybirdTokensThisWeek(), 7);
    TempData::cachedNow = end;
    WeeklyHuntData::OnAwake();
    EXPECT_EQ(SaveData::LadybirdTokensThisWeek(), 0);
    EXPECT_EQ(SaveData::LadybirdRewardsEarned(), 0);
    EXPECT_EQ(SaveData::WeeklyChallengeEndDate(), end + days{7});
}

// The tab shown past the week's end, with the game running since before it: the new week starts.
TEST_F(WeeklyHunt, TheTabShownPastTheWeeksEndStartsTheNewWeek) {
    Engine engine;
    ASSERT_TRUE(LoadEmptyTestScene(engine));
    WeeklyHuntData* hunt = GameObject::Create("WeeklyHunt")->AddComponent<WeeklyHuntData>();
    Label* timer = GameObject::Create("Timer")->AddComponent<Label>();
    Label* count = GameObject::Create("Count")->AddComponent<Label>();
    hunt->timerText = timer;
    hunt->ladybirdText = count;
    Collect(12);
    // Set so that the check for 0 below shows the collected marks being cleared with the tokens.
    SaveData::SetLadybirdRewardsCollected(1);
    const Clock::Instant end = SaveData::WeeklyChallengeEndDate();
    TempData::cachedNow = end - hours{2};
    hunt->Refresh();
    EXPECT_EQ(timer->text, "2H 0M");
    EXPECT_EQ(count->text, "12");
    TempData::cachedNow = end + hours{3};
    hunt->Refresh();
    EXPECT_EQ(timer->text, "7D 0H");
    EXPECT_EQ(count->text, "0");
    EXPECT_EQ(SaveData::LadybirdRewardsCollected(), 0);
    // The new week runs from the moment it is noticed, three hours late here, and not from the old
    // end.
    EXPECT_EQ(SaveData::WeeklyChallengeEndDate(), end + hours{3} + days{7});
}

TEST_F(WeeklyHunt, MarkerAndTimer) {
    // At 0 the marker is at x = -25, y = 0; at 1 it is at x = 25, y = 166 and mirrored. 2.2 shows
    // that the swing repeats while the height goes on: the cosine is about 0.81, so x is about
    // -20.2 and y is 365.2, not mirrored.
    for (float p : {0.0f, 0.4f, 0.6f, 1.0f, 2.2f}) {
        SCOPED_TRACE(p);
        bool mirrored = false;
        const Vector3 at = WeeklyHuntData::MarkerPosition(p, mirrored);
        const float c = std::cos(3.14159265f * p);
        EXPECT_NEAR(at.x, -25.0f * c, 1e-3f);
        EXPECT_NEAR(at.y, 166.0f * p, 1e-3f);
        EXPECT_EQ(mirrored, c < 0.0f);
    }
    const Clock::Instant end = SaveData::WeeklyChallengeEndDate();
    // The argument is the current time, not the time left. With a day or more to go the text has
    // days and hours, below that hours and minutes.
    EXPECT_EQ(WeeklyHuntData::TimerText(end - days{6} - hours{5}), "6D 5H");
    EXPECT_EQ(WeeklyHuntData::TimerText(end - hours{5} - minutes{3}), "5H 3M");
}
