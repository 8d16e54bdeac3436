#pragma once
#include "engine/Animation.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Label.h"
#include "frontend/MiniGameMenu.h"

// The fruit game's end screen: the score and the best score beside the pet, after the wipe, the
// cloud save and an interstitial when one is due. Main thread.
class MenuFruitEnd : public MiniGameMenu {
public:
    Ref<Camera> petCamera;
    Ref<Button> playAgainBtn;
    Ref<Label> highscoreText;
    Ref<Label> scoreText;
    Ref<Animation> petAnimHiScore;

    static constexpr float WipeSeconds = 0.3125f;
    // How long the screen waits for the cloud save to finish (real seconds).
    static constexpr float SaveWaitLimit = 10.0f;

    // The wait is under way (between Show and the panel showing).
    bool waiting = false;

    void Show() override;
    void Hide() override;
    void ReturnToMain();
    void ContinuePlaying();
    void ShowHighscorePanel();

protected:
    void Start() override;
    // While the end screen shows, the pet camera draws into the screen's picture each frame.
    void Update() override;

private:
    Routine InterstitialWait();
};
