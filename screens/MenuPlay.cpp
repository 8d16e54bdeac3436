#include "screens/MenuPlay.h"


#include "core/TempData.h"

namespace {
// Whole number with "," thousands separators (en-GB "N0").
std::string FormatN0(long long value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}
}  // namespace

void MenuPlay::Show() {
    if (GameObject* panel = Panel.Get()) panel->SetActive(true);
}

void MenuPlay::Hide() {
    if (GameObject* panel = Panel.Get()) panel->SetActive(false);
}

void MenuPlay::UpdateCoinDisplay() {
    coinText = FormatN0(TempData::coinsCollectedOnRun);
    gallowinCoinsText = coinText;
}

void MenuPlay::UpdateGallowinTokens() {
    gallowinTokensText = std::to_string(TempData::currGallowinTokens) + "/" + std::to_string(TempData::maxGallowinTokens);
    gallowinTokensFill = TempData::maxGallowinTokens > 0
                             ? static_cast<float>(TempData::currGallowinTokens) / static_cast<float>(TempData::maxGallowinTokens)
                             : 0.0f;
}
