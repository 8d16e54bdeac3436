#pragma once
#include <array>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/VirtualCamera.h"
#include "petcare/DailyRewardDay.h"

class MenuPetCare;

// The house's seven-day reward calendar: once per local calendar day a panel offers today's reward,
// taken once, or doubled through a rewarded advert or by a pass holder. The calendar moves on one
// day per take and starts again after the seventh. Main thread.
class HouseDailyReward {
public:
    static constexpr int DayCount = 7;
    static constexpr int LastDay = DayCount - 1;
    // The last day grants these (times two when doubled) instead of its cell's amount.
    static constexpr int LastDayGems = 25;
    static constexpr int LastDayCoins = 10000;
    static constexpr int MaxBurstParticles = 20;
    static constexpr int LastDayFirstBurst = 50;
    static constexpr int LastDaySecondBurst = 25;
    static constexpr const char* BrokenMessage = "oops daily reward broke";

    // Scene data; every take reads the cell of its day.
    std::array<DailyRewardDay, DayCount> rewardDays;
    Ref<GameObject> dailyRewardPanel;
    Ref<GameObject> btnDailyReward, btnDailyRewardAd, btnDailyRewardPlayPass;
    // Where the flying rewards land: the top bar's counters.
    Ref<GameObject> rewardBurstEnd;

    bool IsOpen() const { return dailyRewardPanel && dailyRewardPanel->activeSelf(); }

    // A reward is due when the local calendar date of now is later than the local calendar date of
    // the last take. Both instants are absolute, so a restart (which reads the stored instant back
    // as UTC) and a changed time zone compare the same days.
    static bool IsDue(Clock::Instant now, Clock::Instant lastTake);

    // Sets the dog show's daily lock by the date of its last run, then opens the panel when a reward
    // is due.
    void SetUp(MenuPetCare& house);
    static void ApplyShowLock();
    // Grants today's reward (doubled when asked) and closes the panel; only while the panel is open,
    // so a late advert completion or a second press grants nothing.
    void Take(MenuPetCare& house, bool doubled);
    // The rewarded advert for the doubled reward.
    void AskForAdvert();

private:
    static void Grant(int day, int amount, int multiplier);
    void Burst(int day, int amount);
    void Close(MenuPetCare& house);
};
