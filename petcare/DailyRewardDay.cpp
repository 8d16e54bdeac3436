/*
 * Turns a cell's day into its look by comparing it with the current one; nothing is switched back,
 * so a cell once drawn as taken stays so.
 */
#include "petcare/DailyRewardDay.h"

#include "engine/Localization.h"

void DailyRewardDay::OnStart(int currentDay) {
    if (day < currentDay) {
        if (alphaControl) alphaControl->alpha = TakenAlpha;
        if (rewardHolder) rewardHolder->SetActive(false);
        if (acceptedTick) acceptedTick->SetActive(true);
        if (blueRewardBackground) blueRewardBackground->SetEnabled(false);
    } else if (day == currentDay) {
        if (blueRewardBackground) blueRewardBackground->SetEnabled(false);
        if (dayText) dayText->text = Localization::Get(TodayKey);
    }
}
