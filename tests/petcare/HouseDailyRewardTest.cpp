/*
 * Drives the daily reward panel through the house that owns it and checks when it opens, what it
 * pays and how a new day resets the dog show. Most tests write the save and the cached time inside
 * the launch callback, so the house is built with that state already in place. They then press or
 * tap and compare the save's counters with values read just before. The due check alone is called
 * directly, as a function of two instants and the clock's UTC offset.
 */
#include "petcare/HouseDailyReward.h"

#include <chrono>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "events/GallowinNeed.h"
#include "platform/ServicesProfile.h"
#include "tests/petcare/HouseWorld.h"

namespace {
using namespace std::chrono;

// The parts are read as UTC, because sys_days counts from UTC midnight. A local time has to be
// shifted by hand: 23:30 at UTC+3 is written as 20:30.
Clock::Instant At(int y, unsigned m, unsigned d, int h, int min) {
    return sys_days{year{y} / month{m} / day{d}} + hours{h} + minutes{min};
}

class HouseDailyRewardTest : public HouseWorld {
protected:
    // A player past the tutorials whose last take was `lastTake`, on day `day` of the calendar.
    void LaunchAt(Clock::Instant now, Clock::Instant lastTake, int day) {
        // The callback captures by reference, which holds only while this function runs, so the
        // launch must call it before returning.
        Launch([&] {
            SaveData::SetCompletedPettingTutorial(true);
            SaveData::SetCompletedPetCareTutorial(true);
            SaveData::SetLastOpenTime(lastTake);
            SaveData::SetCurrentDailyReward(day);
            // Only the cached time is set here, not the Clock. A claim is expected to store this
            // value as the last take.
            TempData::cachedNow = now;
        });
    }
    HouseDailyReward& Reward() { return House().dailyReward; }
    // Moves the clock and the cached time together, so that code reading either one sees the same
    // instant.
    static void SetNow(Clock::Instant now) {
        Clock::Set(now);
        TempData::cachedNow = now;
    }
    // A player past the tutorials who ran the dog show on 5 March 10:00 and took the daily reward at
    // `lastTake`, launching at `now`.
    void LaunchAfterAShowRun(Clock::Instant lastTake, Clock::Instant now) {
        Launch([&] {
            SaveData::SetCompletedPettingTutorial(true);
            SaveData::SetCompletedPetCareTutorial(true);
            SaveData::SetLastOpenTime(lastTake);
            // The date of the run is saved beside the two flags because the flags alone don't say
            // which day they belong to. The lock tests rely on that date.
            SaveData::SetPlayPassTimerSave(GallowinNeed::RunDateKey, At(2026, 3, 5, 10, 0));
            SaveData::SetHasRunGallowinToday(true);
            SaveData::SetHasCompletedGallowinNeedToday(true);
            SetNow(now);
        });
    }
};

// The check compares local calendar dates, not elapsed hours. At UTC-8, 09:00 UTC on 4 March is
// 01:00 local and 07:00 UTC on 5 March is 23:00 local, so 22 hours pass without a new day. At
// UTC+3, one hour is enough when it crosses local midnight.
TEST_F(HouseDailyRewardTest, DueOnALaterLocalCalendarDayEastAndWestOfUtc) {
    struct Case {
        int offsetHours;
        Clock::Instant lastTake, now;
        bool due;
    };
    const Case cases[] = {
        // 23:59 then 00:01 local: another day, though two minutes apart.
        {0, At(2026, 3, 4, 23, 59), At(2026, 3, 5, 0, 1), true},
        {0, At(2026, 3, 4, 0, 1), At(2026, 3, 4, 23, 59), false},
        // UTC+3: 20:30 and 21:30 UTC are 23:30 and 00:30 local.
        {3, At(2026, 3, 4, 20, 30), At(2026, 3, 4, 21, 30), true},
        {3, At(2026, 3, 4, 21, 30), At(2026, 3, 5, 20, 0), false},
        // UTC+10: 13:30 and 14:30 UTC are 23:30 and 00:30 local, a new local day.
        {10, At(2026, 3, 4, 13, 30), At(2026, 3, 4, 14, 30), true},
        // UTC+10: 23:30 UTC and 00:30 UTC the next day are the same local morning.
        {10, At(2026, 3, 4, 23, 30), At(2026, 3, 5, 0, 30), false},
        // UTC-8: 07:30 and 08:30 UTC straddle local midnight.
        {-8, At(2026, 3, 4, 7, 30), At(2026, 3, 4, 8, 30), true},
        {-8, At(2026, 3, 4, 9, 0), At(2026, 3, 5, 7, 0), false},
        // The clock went back: never due.
        {0, At(2026, 3, 5, 12, 0), At(2026, 3, 3, 12, 0), false},
        // A fresh save's 1970.
        {-8, Clock::Earliest(), At(2026, 3, 4, 12, 0), true},
    };
    for (const Case& c : cases) {
        // The offset is state of the clock, so it must be set before the call. If it were refused,
        // the row would be judged in another row's zone, hence the assert.
        ASSERT_TRUE(Clock::SetUtcOffset(hours{c.offsetHours}));
        // The raw count since the epoch is printed to tell apart rows that share an offset.
        EXPECT_EQ(HouseDailyReward::IsDue(c.now, c.lastTake), c.due) << "offset " << c.offsetHours << ", now "
                                                                     << c.now.time_since_epoch().count();
    }
}

// Plays each calendar index from 0 to 6, and the last one both single and doubled. Doubling
// applies to gems and boosts as well as coins: index 1 pays 10 gems instead of 5, and index 6 pays
// 20000 coins and 50 gems instead of 10000 and 25.
TEST_F(HouseDailyRewardTest, EachDayGrantsItsRewardOnceAndTheCalendarWraps) {
    struct Case {
        int day;
        bool doubled;
        int coins, gems, shields, pinatas, boosts;  // gained
    };
    // The scene's amounts: 250 coins, 5 gems, 2 shields, 500 coins, 2 pinatas, 3 boosts, then fixed.
    const Case cases[] = {
        {0, false, 250, 0, 0, 0, 0}, {1, true, 0, 10, 0, 0, 0}, {2, false, 0, 0, 2, 0, 0}, {3, true, 1000, 0, 0, 0, 0},
        {4, false, 0, 0, 0, 2, 0},   {5, true, 0, 0, 0, 0, 6},  {6, false, 10000, 25, 0, 0, 0},
        {6, true, 20000, 50, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The last take is exactly one day back, so the reward is due in each row and only the
        // calendar index and the doubling differ.
        LaunchAt(At(2026, 3, 5, 9, 0), At(2026, 3, 4, 9, 0), c.day);
        ASSERT_TRUE(Reward().IsOpen()) << c.day;
        // Read after the launch, so whatever the launch writes to the save is already part of the
        // baseline and only the claim's gain is measured.
        const int coins = SaveData::Coins(), gems = SaveData::Gems(), shields = SaveData::Shields();
        const int pinatas = SaveData::Pinatas(), boosts = SaveData::SuperBoost();
        House().DailyRewardOnClick(c.doubled);
        EXPECT_EQ(SaveData::Coins() - coins, c.coins) << c.day;
        EXPECT_EQ(SaveData::Gems() - gems, c.gems) << c.day;
        EXPECT_EQ(SaveData::Shields() - shields, c.shields) << c.day;
        EXPECT_EQ(SaveData::Pinatas() - pinatas, c.pinatas) << c.day;
        EXPECT_EQ(SaveData::SuperBoost() - boosts, c.boosts) << c.day;
        // Index 6 is the last, so it wraps to 0; after index 3 the save holds 4.
        EXPECT_EQ(SaveData::CurrentDailyReward(), c.day == 6 ? 0 : c.day + 1);
        EXPECT_EQ(SaveData::LastOpenTime(), At(2026, 3, 5, 9, 0));
        EXPECT_FALSE(Reward().IsOpen());
        // A second press, or a late advert, grants nothing more.
        House().DailyRewardOnClick(true);
        // The save already points at the next day, so a second grant would pay that day's reward.
        // After the first row it would show up as 10 extra gems.
        EXPECT_EQ(SaveData::Coins() - coins, c.coins);
        EXPECT_EQ(SaveData::Gems() - gems, c.gems);
    }
}

TEST_F(HouseDailyRewardTest, TheCalendarDrawsTakenDaysAndTodayAndResetsTheDogShowDay) {
    LaunchAt(At(2026, 3, 5, 9, 0), At(2026, 3, 4, 9, 0), 3);
    for (const DailyRewardDay& cell : Reward().rewardDays) {
        // The stored index is the day still to be taken: with 3 stored, cells 0 to 2 are taken, 3
        // is today and 4 onwards lie ahead.
        const bool taken = cell.day < 3;
        EXPECT_FLOAT_EQ(cell.alphaControl->alpha, taken ? DailyRewardDay::TakenAlpha : 1.0f) << cell.day;
        EXPECT_EQ(cell.acceptedTick->activeSelf(), taken) << cell.day;
        EXPECT_EQ(cell.rewardHolder->activeSelf(), !taken) << cell.day;
        // The blue background marks days still to come, so today's cell has it off although its
        // reward is still shown.
        EXPECT_EQ(cell.blueRewardBackground->enabled(), cell.day > 3) << cell.day;
    }
    EXPECT_EQ(Reward().rewardDays[3].dayText->text, Localization::Get(DailyRewardDay::TodayKey));
    // Labels count from one while the cells count from zero, so index 4 reads as day 5.
    EXPECT_EQ(Reward().rewardDays[4].dayText->text, "Day 5");
    EXPECT_FALSE(SaveData::HasRunGallowinToday());
    EXPECT_FALSE(SaveData::HasCompletedGallowinNeedToday());
    // While the panel is open the house does not set itself up: no need yet.
    House().currentNeed = PetCareActionType::None;
    House().Show();
    EXPECT_EQ(House().currentNeed, PetCareActionType::None);
    // Closing the panel has to continue the setup that the open panel held back, otherwise the
    // house would stay without a need.
    House().DailyRewardOnClick(false);
    EXPECT_NE(House().currentNeed, PetCareActionType::None) << "taking the reward shows the house";
}

TEST_F(HouseDailyRewardTest, AStoredDayOutsideTheCalendarGrantsNothingAndStartsAgain) {
    // 7 is the first index past the end, -1 the last one before the start, and the third is far
    // outside, so both ends of the range check are covered.
    for (int day : {7, -1, 1000000}) {
        LaunchAt(At(2026, 3, 5, 9, 0), At(2026, 3, 4, 9, 0), day);
        const int coins = SaveData::Coins(), gems = SaveData::Gems();
        // Kept to show that a refused claim does not redraw the first cell, even though the stored
        // day goes back to 0.
        const float alpha = Reward().rewardDays[0].alphaControl->alpha;
        // Starts after the launch, so the message can only come from the press.
        LogCapture log;
        House().DailyRewardOnClick(true);
        EXPECT_TRUE(log.Contains(HouseDailyReward::BrokenMessage)) << day;
        EXPECT_EQ(SaveData::Coins(), coins);
        EXPECT_EQ(SaveData::Gems(), gems);
        EXPECT_FLOAT_EQ(Reward().rewardDays[0].alphaControl->alpha, alpha);
        EXPECT_EQ(SaveData::CurrentDailyReward(), 0);
    }
}

TEST_F(HouseDailyRewardTest, NotDueOrBeforeThePettingTutorialNoPanel) {
    // Taken at 00:30 and launched at 23:00 the same day: 22.5 hours apart, yet no new day.
    LaunchAt(At(2026, 3, 5, 23, 0), At(2026, 3, 5, 0, 30), 2);
    EXPECT_FALSE(Reward().IsOpen());
    // The care tutorial is done but the petting one is not, which is enough to keep the panel
    // closed at launch.
    Launch([] {
        SaveData::SetCompletedPetCareTutorial(true);
        TempData::cachedNow = At(2026, 3, 5, 9, 0);
    });
    EXPECT_FALSE(Reward().IsOpen()) << "the tutorials open it when they end";
}

TEST_F(HouseDailyRewardTest, TheAdvertDoublesOnceAndAFailureLeavesThePanelOpen) {
    struct Case {
        const char* answer;
        bool pass;
        int coinsGained;
        bool openAfter;
    };
    const Case cases[] = {{"complete", false, 500, false}, {"fail", false, 0, true}};
    for (const Case& c : cases) {
        LaunchAt(At(2026, 3, 5, 9, 0), At(2026, 3, 4, 9, 0), 0);
        // Sets how the rewarded advert ends; it has to be in place before the tap that asks for
        // it.
        ServicesProfile::Set({{"adverts", {{"rewarded", c.answer}}}});
        EXPECT_TRUE(Reward().btnDailyRewardAd->activeSelf());
        EXPECT_FALSE(Reward().btnDailyRewardPlayPass->activeSelf());
        const int coins = SaveData::Coins();
        Tap(Reward().btnDailyRewardAd);
        // Leaves a few frames for the advert's answer to reach the panel.
        Frames(5);
        EXPECT_EQ(SaveData::Coins() - coins, c.coinsGained) << c.answer;
        EXPECT_EQ(Reward().IsOpen(), c.openAfter) << c.answer;
        // A completion that arrives after the panel closed is not a second reward.
        LoadingIndicator::instance->RewardedAdComplete.Raise(RewardedVideoType::DailyRewardRewarded);
        // After a failure the panel is still open, so this completion counts and pays 250 doubled.
        // After a success the total stays at the 500 already paid.
        EXPECT_EQ(SaveData::Coins() - coins, c.openAfter ? 500 : c.coinsGained) << c.answer;
    }
}

// Launches on one save: the show run on 5 March, the daily reward last taken on 3 March.
TEST_F(HouseDailyRewardTest, TheDogShowLockFollowsTheLocalDateOfItsLastRun) {
    LaunchAfterAShowRun(At(2026, 3, 3, 9, 0), At(2026, 3, 5, 12, 0));
    EXPECT_TRUE(SaveData::HasRunGallowinToday()) << "the day of the run";
    // The order matters, since the launches share a save. The first clears the flags and the
    // second expects them set again, so the lock has to be worked out from the stored run date and
    // not just carried over. It opens only on dates later than the run.
    const struct {
        const char* name;
        Clock::Instant launch;
        bool locked;
    } launches[] = {
        {"the next day", At(2026, 3, 6, 9, 0), false},
        {"back to the day of the run", At(2026, 3, 5, 20, 0), true},
        {"the day before it", At(2026, 3, 4, 12, 0), true},
        {"two days on", At(2026, 3, 7, 0, 5), false},
    };
    for (const auto& launch : launches) {
        SetNow(launch.launch);
        Rebuild(false);
        // No reward is taken in this loop, so the last take stays on 3 March and the panel is due
        // each time, even on 4 March.
        ASSERT_TRUE(Reward().IsOpen()) << launch.name;
        EXPECT_EQ(SaveData::HasRunGallowinToday(), launch.locked) << launch.name;
        EXPECT_EQ(SaveData::HasCompletedGallowinNeedToday(), launch.locked) << launch.name;
    }
}

// The game left open overnight: the house's next return to the front gives the new day as a start does.
TEST_F(HouseDailyRewardTest, AHouseLeftOpenOvernightGivesTheNewDayOnItsReturnToTheFront) {
    LaunchAfterAShowRun(At(2026, 3, 5, 9, 0), At(2026, 3, 5, 22, 0));
    // The reward was taken that morning, so nothing is due at 22:00. The hide and show that follow
    // prove that returning alone doesn't open the panel.
    ASSERT_FALSE(Reward().IsOpen());
    House().Hide();
    House().Show();
    EXPECT_FALSE(Reward().IsOpen()) << "the same day";
    EXPECT_TRUE(SaveData::HasRunGallowinToday());
    // Only two and a half hours later, but past midnight; nothing is rebuilt, so the reset has to
    // come from Show.
    SetNow(At(2026, 3, 6, 0, 30));
    House().Hide();
    House().Show();
    EXPECT_TRUE(Reward().IsOpen());
    EXPECT_FALSE(SaveData::HasRunGallowinToday());
    EXPECT_FALSE(SaveData::HasCompletedGallowinNeedToday());
    const int coins = SaveData::Coins();
    House().DailyRewardOnClick(false);
    EXPECT_GT(SaveData::Coins(), coins);
}

TEST_F(HouseDailyRewardTest, APassHolderTakesTheDoubledRewardDirectly) {
    Launch([] {
        SaveData::SetCompletedPettingTutorial(true);
        SaveData::SetCompletedPetCareTutorial(true);
        TempData::HasPlayPassOrSub = true;
        TempData::cachedNow = At(2026, 3, 5, 9, 0);
    });
    ASSERT_TRUE(House().dailyReward.IsOpen()) << "a fresh save's 1970 is a day ago";
    // A pass holder is offered only the pass button, with both the plain and the advert button
    // hidden.
    EXPECT_FALSE(House().dailyReward.btnDailyReward->activeSelf());
    EXPECT_FALSE(House().dailyReward.btnDailyRewardAd->activeSelf());
    ASSERT_TRUE(House().dailyReward.btnDailyRewardPlayPass->activeSelf());
    const int coins = SaveData::Coins();
    Tap(House().dailyReward.btnDailyRewardPlayPass);
    // The first day's 250 coins doubled, with no advert in between.
    EXPECT_EQ(SaveData::Coins() - coins, 500);
}
}  // namespace
