#include "events/MissionPanel.h"

#include <algorithm>

#include "core/GameConstants.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Localization.h"
#include "engine/Slider.h"
#include "events/Mission.h"
#include "frontend/GameAudioController.h"
#include "services/FirebaseManager.h"
#include "services/LoadingIndicator.h"

void MissionPanel::SetUp() {
    if (connected) return;
    connected = true;
    Ref<MissionPanel> self(this);
    for (int row = 0; row < 3; ++row) {
        GameObject* skip = MissionTabs[static_cast<std::size_t>(row)].skipMissionButton.Get();
        if (Button* button = skip ? skip->GetComponent<Button>() : nullptr)
            button->onClick.Connect([self, row] {
                if (self) self->AskToSkip(row);
            });
    }
    if (LoadingIndicator* ads = LoadingIndicator::instance.Get())
        adConnection = ads->RewardedAdComplete.Connect([self](RewardedVideoType type) {
            if (self) self->OnAdRewarded(type);
        });
}

void MissionPanel::OnDestroy() {
    if (connected)
        if (LoadingIndicator* ads = LoadingIndicator::instance.Get()) ads->RewardedAdComplete.Disconnect(adConnection);
    connected = false;
}

void MissionPanel::Show() {
    UpdateAllMissionTabs();
    SetMultiplierText();
}

void MissionPanel::UpdateAllMissionTabs() {
    Mission::UpdateCurrentMissionSet();
    for (int row = 0; row < 3; ++row)
        if (const Mission* mission = Mission::SlotMission(row))
            MissionTabs[static_cast<std::size_t>(row)].UpdateWithMission(*mission, true);
    SetMultiplierText();
}

void MissionPanel::SetMultiplierText() {
    const int term = Mission::CurrentMissionsComplete() + Mission::currentRank;
    if (Label* text = currentMultiplier.Get()) text->text = "x" + std::to_string(term);
    if (Label* text = nextMultiplier.Get()) text->text = "x" + std::to_string(term + 1);
    if (Slider* fill = bar.Get()) fill->SetValueWithoutNotify(0.0f);
}

void MissionPanel::AskToSkip(int row) {
    currentMissionToSkip = Mission::SlotValue(row);
    currentMissionTab = row;
    LoadingIndicator::Show(RewardedVideoType::MissionSkipAd);
}

void MissionPanel::OnAdRewarded(RewardedVideoType type) {
    if (type != RewardedVideoType::MissionSkipAd || !gameObject().activeInHierarchy()) return;
    if (currentMissionToSkip < 0 || currentMissionToSkip >= Mission::TableLength) return;
    SkipMission();
}

void MissionPanel::SkipMission() {
    if (currentMissionToSkip < 0 || currentMissionToSkip >= Mission::TableLength) return;
    Mission& mission = Mission::MissionList()[static_cast<std::size_t>(currentMissionToSkip)];
    GameAudioController::PlayShopUpgrade();
    if (FirebaseManager* analytics = FirebaseManager::FirebaseInstance())
        analytics->LogEvent("MissionComplete", {{"MissionID", mission.Name()}, {"Method", "skipped"}});
    mission.skippedMission = true;
    mission.SetProgress(static_cast<float>(mission.Goal()));
    Mission::SaveAll();
    StartRoutine(AnimateRow(std::clamp(currentMissionTab, 0, 2)));
    StartRoutine(AnimateBar());
}

Routine MissionPanel::AnimateRow(int row) {
    Ref<MissionPanel> self(this);
    ++animations;
    MissionTabObject& tab = MissionTabs[static_cast<std::size_t>(row)];
    if (GameObject* skip = tab.skipMissionButton.Get()) skip->SetActive(false);
    const float start = tab.progressBar ? tab.progressBar->value() : 0.0f;
    float elapsed = 0.0f;
    while (elapsed < SkipAnimationTime) {
        co_await GameConstants::WaitTimers::waitForEndFrame;
        if (!self) co_return;
        elapsed += TempData::deltaTime;
        if (Slider* fill = tab.progressBar.Get())
            fill->SetValueWithoutNotify(std::min(1.0f, start + 2.0f * elapsed * (1.0f - start)));
    }
    --animations;
}

Routine MissionPanel::AnimateBar() {
    Ref<MissionPanel> self(this);
    ++animations;
    float elapsed = 0.0f;
    while (elapsed < SkipAnimationTime) {
        co_await GameConstants::WaitTimers::waitForEndFrame;
        if (!self) co_return;
        elapsed += TempData::deltaTime;
        if (Slider* fill = bar.Get()) fill->SetValueWithoutNotify(std::min(1.0f, 2.0f * elapsed));
    }
    UpdateAllMissionTabs();
    SaveData::SaveAll();
    --animations;
}
