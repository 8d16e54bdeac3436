#include "screens/MenuPlay.h"

#include "core/TempData.h"
#include "core/GameState.h"
#include "runner/CsDashmere.h"
#include "frontend/MenuLinks.h"
#include "engine/Log.h"
#include "engine/NumberText.h"

Routine MenuPlay::GallowinIntro() {
    Log::Debug("MenuPlay: dog-show cup intro");
    co_return;
}

Routine MenuPlay::WaitForPauseResume() { co_return; }

void MenuPlay::UpdateCoinDisplay() {
    coinText = NumberText::Format(TempData::coinsCollectedOnRun, "N0");
    gallowinCoinsText = coinText;
}

void MenuPlay::ResetScore() { scoreText = "0"; }

void MenuPlay::OnBackButtonPressed() {
    CsDashmere* run = CsDashmere::Instance.Get();
    if (!run) return;
    if (TempData::gameState == GameState::Playing) {
        run->PauseResumeGame(true);
    } else if (TempData::gameState == GameState::Pause) {
        run->PauseResumeGame(false);
    } else {
        return;  // dying or ended: the run's own screens lead on
    }
    MenuLinks::Play(MenuLinks::Sound::MenuBack);
}

void MenuPlay::UpdateMultiplier() {
    const int multiplier = TempData::ScoreMultiplier();
    scoreMultiplierShown = multiplier > 1;
    if (scoreMultiplierShown) scoreMultiplierText = "x" + NumberText::Format(static_cast<long long>(multiplier), "N0");
}

void MenuPlay::UpdateGallowinTokens() {
    gallowinTokensText = std::to_string(TempData::currGallowinTokens) + "/" + std::to_string(TempData::maxGallowinTokens);
    gallowinTokensFill = TempData::maxGallowinTokens > 0
                             ? static_cast<float>(TempData::currGallowinTokens) / static_cast<float>(TempData::maxGallowinTokens)
                             : 0.0f;
}
