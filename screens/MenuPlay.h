#pragma once
#include <string>

#include "engine/GameObject.h"
#include "frontend/IMenu.h"
#include "services/AdAdjuster.h"

// The in-run display: score, coins, multiplier, challenge banner, power bars and the dog-show
// tokens. Main thread.
class MenuPlay : public IMenu {
public:
    // The boost purchase window shown at the start of a run.
    Ref<GameObject> buyBoostWindow;
    Ref<GameObject> SuperBoostButton;
    // Its padded banner height places the notification banner below a top advert.
    Ref<AdAdjuster> adAdjuster;
    // Label texts.
    std::string scoreText = "0";
    std::string coinText = "0";
    std::string gallowinCoinsText = "0";
    std::string gallowinTokensText = "0/0";
    std::string scoreMultiplierText;
    bool scoreMultiplierShown = false;
    // Paw bar fill, 0 to 1.
    float gallowinTokensFill = 0.0f;
    bool pauseButtonShown = true;
    bool staminaBarShown = true;

    void ResetScore();
    // TempData::coinsCollectedOnRun with thousands separators, into both coin labels.
    void UpdateCoinDisplay();
    // "current/target" dog-show tokens and the paw bar.
    void UpdateGallowinTokens();
    void HidePauseButton() { pauseButtonShown = false; }
    void ShowPause() { pauseButtonShown = true; }
    // Shows the stamina bar for the on-foot layout, hides it in the mine cart.
    void SetBarActiveMinecart(bool onFoot) { staminaBarShown = onFoot; }
    // The first run's go prompt after the frozen jump; counted until its display is built.
    void GoTutorial() { ++goTutorialShown; }
    int goTutorialShown = 0;
    // "x" and TempData::ScoreMultiplier in "N0", shown only above 1.
    void UpdateMultiplier();
    void ShowPinataCollectedNotification() {}
    void TransitionChallenge() {}
    void ShowGemPopUp() {}
    void StartChallenge() {}
    void UpdateChallenge() {}
    void SuperBoostButtonOnClick() {}
    // The dog-show cup intro.
    Routine GallowinIntro();
    // The 3-2-1 resume countdown after a pause.
    Routine WaitForPauseResume();
    // The back key is the pause button: it pauses a run under way and resumes a paused one; it never
    // leaves the run (that goes through the run's end, which banks the coins and saves the totals).
    void OnBackButtonPressed() override;
};
