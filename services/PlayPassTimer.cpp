#include "services/PlayPassTimer.h"

#include <algorithm>
#include <cstdio>

#include "core/RemoteConfigData.h"
#include "core/SaveData.h"

void PlayPassTimer::Show(bool counting) {
    active = counting;
    if (claimButton) claimButton->SetActive(!counting);
    gameObject().SetActive(counting);
}

void PlayPassTimer::OnStart() {
    endDate = SaveData::GetPlayPassTimerSave(saveStringIdentifier);
    Show(endDate > TempData::cachedNow);
}

void PlayPassTimer::StartTimer() {
    Show(true);
    SaveData::SetPlayPassTimerSave(saveStringIdentifier, TempData::cachedNow + RemoteConfigData::PlayPassTimeSpan());
    endDate = SaveData::GetPlayPassTimerSave(saveStringIdentifier);
}

void PlayPassTimer::ResetTimer() {
    // Saved as a start is, so a relaunch does not put back the cooldown an advert took away.
    SaveData::SetPlayPassTimerSave(saveStringIdentifier, TempData::cachedNow);
    endDate = SaveData::GetPlayPassTimerSave(saveStringIdentifier);
}

void PlayPassTimer::Update() {
    if (!active) return;
    // Total hours, so a timer longer than a day still ends on time.
    timeUntilOpen = TempData::TimeUntilCanOpen(endDate, 0.0f, 0.0f);
    if (timerText) {
        char text[48];
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", timeUntilOpen.hours, timeUntilOpen.minutes, timeUntilOpen.seconds);
        timerText->text = text;
    }
    if (timerFill) {
        const double remaining = static_cast<double>((endDate - TempData::cachedNow).count());
        // The remote length is at least a minute; the guard keeps a hand-set length from dividing by 0.
        const double length = std::max<double>(1.0, static_cast<double>(
                                                        std::chrono::duration_cast<std::chrono::seconds>(RemoteConfigData::PlayPassTimeSpan()).count()));
        timerFill->SetFillAmount(static_cast<float>(remaining / length));
    }
    if (timeUntilOpen.hours <= 0 && timeUntilOpen.minutes <= 0 && timeUntilOpen.seconds <= 0) Show(false);
}
