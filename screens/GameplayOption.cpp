/*
 * Connects the developer panel's toggles and buttons to run state, saved progress and two
 * overlays. Init does the wiring once and the handlers do the work later; the overlays are also
 * matched to their toggles at once, since a change handler alone would leave the starting state
 * unapplied.
 */
#include "screens/GameplayOption.h"

#include "core/FramesPerSecond.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Toggle.h"
#include "events/DailyTaskManager.h"
#include "frontend/NMenuManager.h"
#include "runner/GamePlayer.h"
#include "runner/PlayerCollisions.h"
#include "screens/MenuDeveloperOptions.h"
#include "screens/RunInfoPanel.h"

namespace {
// Switches the whole object that carries the component, not just the component; an empty reference
// is ignored.
template <typename T>
void ShowObject(const Ref<T>& component, bool shown) {
    if (T* c = component.Get()) c->gameObject().SetActive(shown);
}
}  // namespace

void GameplayOption::SkipTutorials(MenuDeveloperOptions& panel) {
    SaveData::SetCompletedTutorial(true);
    SaveData::SetCompletedResTutorial(true);
    SaveData::SetCompletedPettingTutorial(true);
    SaveData::SetCompletedPinataTutorial(true);
    SaveData::SetCompletedPowerupTutorial(true);
    SaveData::SetCompletedPetCareTutorial(true);
    // Only a count of zero or less is raised to 1, so a real run count is kept.
    if (SaveData::TotalRuns() <= 0) SaveData::SetTotalRuns(1);
    if (TempData::gameState == GameState::Pause) {
        if (GamePlayer* player = GamePlayer::Manager.Get()) player->collisions->ForceDeath(true);
    }
    panel.Hide();
    if (NMenuManager* manager = NMenuManager::Manager.Get()) manager->ClearToMainMenu();
}

void GameplayOption::Init(MenuDeveloperOptions& panel) {
    // Every change flips the flag, so toggle and flag agree only when both start off.
    if (Toggle* god = godmodeToggle.Get()) god->onValueChanged.Connect([](bool) { TempData::isInvincible = !TempData::isInvincible; });
    if (Toggle* fps = fpsInfoToggle.Get()) {
        fps->onValueChanged.Connect([this](bool on) { ShowObject(frameRateComponent, on); });
        ShowObject(frameRateComponent, fps->isOn());
    }
    if (Toggle* info = runInfoToggle.Get()) {
        info->onValueChanged.Connect([this](bool on) { ShowObject(runInfoPanel, on); });
        ShowObject(runInfoPanel, info->isOn());
    }
    MenuDeveloperOptions* owner = &panel;
    // The handler holds a plain pointer, so the panel must outlive this binding.
    Bind(skipTutorial, [owner] { SkipTutorials(*owner); });
    Bind(skipPortall, [] { SaveData::SetTotalRunTime(PortalsOpenRunTime); });
    Bind(unlockDailyWord, [] {
        DailyTaskManager* daily = DailyTaskManager::Manager.Get();
        if (!daily) return;
        // Awards one letter for each position still open: a five-letter word at index 2 gets three
        // calls, for 2, 3 and 4. A finished word gets none.
        for (int i = daily->wordLetterIndex; i < static_cast<int>(daily->currentWord.size()); ++i) daily->AwardLetter();
    });
}
