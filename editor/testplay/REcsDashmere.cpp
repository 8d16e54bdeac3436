#include "editor/testplay/REcsDashmere.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/GameConstants.h"
#include "core/GameLoadingScreen.h"
#include "editor/REMain.h"
#include "engine/Input.h"

namespace {
// Digit presets as multiples of MinSpeed, number row or keypad; the first released wins.
constexpr std::array<std::pair<int, float>, 6> SpeedPresets = {
    {{0, 0.0f}, {3, 3.0f}, {4, 0.5f}, {5, 0.1f}, {6, 5.0f}, {7, 10.0f}}};
constexpr float SpeedStepPerSecond = 0.2f;

bool DigitReleased(int digit) {
    return Input::GetKeyUp(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + digit)) ||
           Input::GetKeyUp(static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad0) + digit));
}
}  // namespace

void REcsDashmere::ReadTestingKeys(float deltaTime) {
    const float minSpeed = GameConstants::GameplayConstants::MinSpeed();
    const float maxSpeed = GameConstants::GameplayConstants::MaxSpeed();
    float& speed = REMain::TestingSpeed;
    // A step that would cross a bound stops at it; a preset outside the bounds comes back inside on
    // the first step.
    if (Input::GetKey(KeyCode::LeftBracket)) speed = std::max(speed - SpeedStepPerSecond * deltaTime, minSpeed);
    if (Input::GetKey(KeyCode::RightBracket)) speed = std::min(speed + SpeedStepPerSecond * deltaTime, maxSpeed);
    if (Input::GetKeyUp(KeyCode::I))
        if (GameObject* panel = runInfoPanel.Get()) panel->SetActive(!panel->activeSelf());
    for (const auto& [digit, multiple] : SpeedPresets) {
        if (!DigitReleased(digit)) continue;
        speed = multiple * minSpeed;
        break;
    }
    if (Input::GetKey(KeyCode::LeftShift) && Input::GetKey(KeyCode::P)) GoBackToLevelEditor();
}

void REcsDashmere::GoBackToLevelEditor() {
    if (!REMain::IsInTestingMode) return;
    REMain::IsInTestingMode = false;
    GameLoadingScreen::LoadNewScene(SceneEnums::Editor);
}

int REcsDashmere::GetIndexOfCell(const stCell* cell) const {
    auto it = std::find(cells.begin(), cells.end(), cell);
    return it == cells.end() ? -1 : static_cast<int>(it - cells.begin());
}
