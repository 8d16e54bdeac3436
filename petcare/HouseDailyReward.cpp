/*
 * Runs the daily reward from the check at the house's set-up to the closing of the panel. SetUp
 * refreshes the dog show's lock, compares local dates and opens the panel; a press or a completed
 * advert then leads to Take, which grants, plays the burst, moves the calendar on and stores the
 * time. The open panel is the guard: Take closes it, so a further call finds nothing to do. Dates
 * come from TempData::cachedNow, the day and the last take from the save.
 */
#include "petcare/HouseDailyReward.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "core/SaturatingInt.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Log.h"
#include "events/GallowinNeed.h"
#include "frontend/MenuTopBarNew.h"
#include "frontend/NMenuManager.h"
#include "frontend/RewardBurst.h"
#include "petcare/MenuPetCare.h"
#include "services/LoadingIndicator.h"

namespace {

// Rounded down to midnight after the conversion to local time, so the player's own calendar
// decides the day.
std::chrono::local_days LocalDate(Clock::Instant instant) {
    return std::chrono::floor<std::chrono::days>(Clock::ToLocal(instant));
}
}  // namespace

// A take at 23:59 makes the next reward due two minutes later, at 00:01. A clock set back gives an
// earlier date, which is not due.
bool HouseDailyReward::IsDue(Clock::Instant now, Clock::Instant lastTake) { return LocalDate(now) > LocalDate(lastTake); }

// The dog show's once-a-day lock holds while the last run's local date is today or later (the clock
// went back), so a launch on tomorrow's date and back opens nothing today. A save from before the run
// was dated opens it on a new daily reward's day.
void HouseDailyReward::ApplyShowLock() {
    if (!SaveData::HasKey(GallowinNeed::RunDateKey)) {
        if (!IsDue(TempData::cachedNow, SaveData::LastOpenTime())) return;
        SaveData::SetHasRunGallowinToday(false);
        SaveData::SetHasCompletedGallowinNeedToday(false);
        return;
    }
    // The run's date is kept in the pass timers' store under its own key. Both flags get the same
    // value, so a new day clears them together.
    const bool ranToday = !IsDue(TempData::cachedNow, SaveData::GetPlayPassTimerSave(GallowinNeed::RunDateKey));
    SaveData::SetHasRunGallowinToday(ranToday);
    SaveData::SetHasCompletedGallowinNeedToday(ranToday);
}

void HouseDailyReward::SetUp(MenuPetCare& house) {
    // Comes before the early return, because the lock must also be refreshed on launches where no
    // reward is due.
    ApplyShowLock();
    if (!IsDue(TempData::cachedNow, SaveData::LastOpenTime())) return;
    Refs::SetActive(dailyRewardPanel, true);
    if (house.pettingTutorialCamera) house.pettingTutorialCamera->gameObject().SetActive(true);
    house.CreateCharacterModels(0);
    const bool pass = TempData::HasPlayPassOrSub;
    // Either the single and the advert button are shown or the pass button alone, which doubles
    // without an advert.
    Refs::SetActive(btnDailyReward, !pass);
    Refs::SetActive(btnDailyRewardAd, !pass);
    Refs::SetActive(btnDailyRewardPlayPass, pass);
    const int current = SaveData::CurrentDailyReward();
    for (DailyRewardDay& cell : rewardDays) cell.OnStart(current);
}

void HouseDailyReward::AskForAdvert() {
    // Grants nothing itself; the doubled reward comes through HouseControls::VideoCompleted.
    if (IsOpen()) LoadingIndicator::Show(RewardedVideoType::DailyRewardRewarded);
}

void HouseDailyReward::Take(MenuPetCare& house, bool doubled) {
    if (!IsOpen()) return;
    const int day = SaveData::CurrentDailyReward();
    const int multiplier = doubled ? 2 : 1;
    if (day < 0 || day > LastDay) {
        // A stored index outside the calendar: nothing granted, the calendar starts again.
        Log::Warning(BrokenMessage);
        SaveData::SetCurrentDailyReward(0);
    } else {
        // The product is formed in long long, so doubling cannot overflow before it is limited to
        // int. Day index 3 with 500 coins doubled gives 1000.
        const int amount = SaturatingInt::Add(0, static_cast<long long>(rewardDays[static_cast<std::size_t>(day)].rewardAmount) * multiplier);
        Grant(day, amount, multiplier);
        // Played before Close, while the panel it may start from is still active.
        Burst(day, amount);
        SaveData::SetCurrentDailyReward(day + 1 > LastDay ? 0 : day + 1);
    }
    // Also reached with a broken index, so that day counts as taken and the next offer waits for a
    // later date.
    SaveData::SetLastOpenTime(TempData::cachedNow);
    Close(house);
}

void HouseDailyReward::Grant(int day, int amount, int multiplier) {
    switch (day) {
        case 0:
        case 3: SaveData::SetCoins(SaturatingInt::Add(SaveData::Coins(), amount)); break;
        case 1: SaveData::SetGems(SaturatingInt::Add(SaveData::Gems(), amount)); break;
        case 2: SaveData::SetShields(SaturatingInt::Add(SaveData::Shields(), amount)); break;
        case 4: SaveData::SetPinatas(SaturatingInt::Add(SaveData::Pinatas(), amount)); break;
        case 5: SaveData::SetSuperBoost(SaturatingInt::Add(SaveData::SuperBoost(), amount)); break;
        // Ignores amount, since this day grants two currencies: doubled, 50 gems and 20000 coins.
        case LastDay:
            SaveData::SetGems(SaturatingInt::Add(SaveData::Gems(), static_cast<long long>(LastDayGems) * multiplier));
            SaveData::SetCoins(SaturatingInt::Add(SaveData::Coins(), static_cast<long long>(LastDayCoins) * multiplier));
            break;
        default: break;
    }
}

void HouseDailyReward::Burst(int day, int amount) {
    GameObject* end = rewardBurstEnd.Get();
    if (day < LastDay) {
        const DailyRewardDay& cell = rewardDays[static_cast<std::size_t>(day)];
        GameObject* start = cell.blueRewardBackground ? &cell.blueRewardBackground->gameObject() : dailyRewardPanel.Get();
        // The cap limits only the picture: 250 coins fly as 20 particles while Grant adds all 250.
        RewardBurst::SpawnRewardBurst(start, end, RewardBurstVersions::DailyReward, {30.0f, 30.0f}, cell.burstSprite,
                                      std::min(amount, MaxBurstParticles), nullptr);
        return;
    }
    GameObject* panel = dailyRewardPanel.Get();
    // The last day has no single picture, so it borrows the sprites of the first two cells for two
    // bursts from the panel.
    RewardBurst::SpawnRewardBurst(panel, end, RewardBurstVersions::DailyReward, {20.0f, 20.0f}, rewardDays[0].burstSprite,
                                  LastDayFirstBurst, nullptr);
    RewardBurst::SpawnRewardBurst(panel, end, RewardBurstVersions::DailyReward, {20.0f, 20.0f}, rewardDays[1].burstSprite,
                                  LastDaySecondBurst, nullptr);
}

void HouseDailyReward::Close(MenuPetCare& house) {
    Refs::SetActive(dailyRewardPanel, false);
    house.Show();
    if (NMenuManager* manager = NMenuManager::Manager.Get()) manager->onMenuChange.Raise();
}
