#include "screens/MenuPlay.h"

#include "core/TempData.h"
#include "engine/NumberText.h"

void MenuPlay::Show() {
    if (GameObject* panel = Panel.Get()) panel->SetActive(true);
}

void MenuPlay::Hide() {
    if (GameObject* panel = Panel.Get()) panel->SetActive(false);
}

void MenuPlay::UpdateCoinDisplay() {
    coinText = NumberText::Format(TempData::coinsCollectedOnRun, "N0");
    gallowinCoinsText = coinText;
}

void MenuPlay::UpdateGallowinTokens() {
    gallowinTokensText = std::to_string(TempData::currGallowinTokens) + "/" + std::to_string(TempData::maxGallowinTokens);
    gallowinTokensFill = TempData::maxGallowinTokens > 0
                             ? static_cast<float>(TempData::currGallowinTokens) / static_cast<float>(TempData::maxGallowinTokens)
                             : 0.0f;
}
