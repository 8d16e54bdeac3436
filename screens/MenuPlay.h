#pragma once
#include <array>
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Vector2.h"
#include "frontend/IMenu.h"
#include "runner/PowerBar.h"
#include "services/AdAdjuster.h"

class Button;
class Image;
class Label;
class ParticleSystem;
class ScaleBounce;
class Slider;

// The in-run display: score, coins, multiplier, shields, the coin-boost and power bars, the best-score
// chase, the pause button and the 3-2-1 resume countdown; also the head starts and their purchase
// window, the first run's hints, the pinata and gem notices, the run challenge and the dog-show tokens.
// Scene references may be missing (bare displays in tests): every write checks them. Main thread.
class MenuPlay : public IMenu {
public:
    // Scene references (filled when "Main" is built).
    Ref<Label> totalCoinsText, scoreText, coinText, scoreMultiplierText, shieldTxt, highscoreText, gallowinCoinsText,
        gallowinTokensText, challengeText, initialChallengeText, initialChallengeTitle, resumeCountdown,
        gallowinResumeCountdown, gallowinTitle, gallowinStartTokens, boostAmountText;
    Ref<GameObject> buyBoostWindow, boostBarWindow, pinataWindow, holderSparks, boostTxt, shields, coinBoostTxt,
        tutorialArrowHolder, scorePanel, staminaBarHolder, shieldWindow, highscorePanel, tutorialHand, gemGainedPopUp,
        gallowinPanel, gallowinStartPanel, gallowinHeaderPanel, challengeHolder, challengeProgresseHolder;
    std::array<Ref<GameObject>, 4> pinataHolders, pinatas;
    Ref<Image> goImgTutorial, tutorial, tapClip, shieldImage, pinataTransform, highscoreImg, gallowinTrophyIcon;
    std::array<Ref<Image>, 3> boostArray;
    Ref<ParticleSystem> smoke;
    std::array<std::string, 5> gallowinTrophySprites{"TrophyRank0", "TrophyRank1", "TrophyRank2", "TrophyRank3",
                                                     "TrophyRank4"};
    Ref<Button> SuperBoostButton, pauseButton, buyBoostButton, closeBoostWindow, gallowinPauseButton;
    Ref<Slider> staminaBar, gallowinTokenBar;
    std::array<Ref<PowerBar>, 4> powerBars;  // powerBar1 to powerBar4
    // Its padded banner height places the notification banner below a top advert.
    Ref<AdAdjuster> adAdjuster;
    // The live-event token display revealed at the end of the first run.
    Ref<GameObject> eventWindow, eventIcon, tokenNumOnRun;

    // State.
    Vector3 origHighscorePanelPos;
    RoutineHandle gemPopUp = 0;
    bool tapAnimationPlaying = false;
    bool goTutorialActive = false;
    bool pastGoTutorial = false;
    // Engine real time (seconds since start-up) of the last accepted head-start use; a clock moved
    // back does not lock the button.
    double lastClick = -1.0;
    float endTutorialTime = 2.0f;
    float coinValue = 0.0f;
    int cachedShields = -1;
    RoutineHandle IEnumAlphaBackground = 0;
    Vector2 pinTransOrigPos, windowOrigPos, windowOffScreenPos;
    std::array<Vector2, 4> pinataHoldersOrigPos{};
    GameObject* startParent = nullptr;
    // The running best-score hide sequence; the runner clears it when a run ends.
    RoutineHandle highscoreHideRoutine = 0;
    std::array<PowerBarInfo, 4> values{{{PowerBar::PowerType::Magnet, 0.0f},
                                        {PowerBar::PowerType::Shield, 0.0f},
                                        {PowerBar::PowerType::DoubleJump, 0.0f},
                                        {PowerBar::PowerType::X2, 0.0f}}};
    static constexpr double TapGuardSeconds = 0.3;
    static constexpr int SuperBoostPrice = 2000;

    // Wires the buttons and records the positions; called once when "Main" is built.
    void SetUp();

    void Show() override;
    void Hide() override;
    // Closes the head-start purchase window when open, else acts as the pause button.
    void OnBackButtonPressed() override;
    void PauseButtonOnClick();
    void ShowPause();
    void HidePauseButton();
    void ResetScore();
    // TempData::coinsCollectedOnRun in "N0", into both coin labels.
    void UpdateCoinDisplay();
    // "x" and TempData::ScoreMultiplier in "N0", shown only above 1.
    void UpdateMultiplier();
    // Shows the coin-boost bar on foot, hides it in the mine cart.
    void SetBarActiveMinecart(bool isActive);
    void AnimatedShow();
    // The 3-2-1 resume countdown; all waits are game time.
    Routine WaitForPauseResume();
    Label* CountdownText() const;

    // Head starts.
    void SuperBoostButtonOnClick();
    void BuyBoost();
    void CloseBoostOnClick();

    // First-run hints.
    void ShowTutArrow(Vector3 eulerDegrees);
    void SetBackgroundAlpha();
    void GoTutorial();

    // Pinata and gem notices.
    void ShowPinataCollectedNotification();
    void ShowGemPopUp();

    // Run challenge and dog show.
    void StartChallenge();
    void TransitionChallenge();
    void UpdateChallenge();
    Routine GallowinIntro();
    void UpdateGallowinTokens();
    // The highest rank whose threshold the tokens reach on that show segment (clamped to 0-4).
    static int GallowinRank(int segment, int tokens);

    // The frame step's power-bar part, on the run state; public for its tests.
    void UpdatePowerBars();

protected:
    void Update() override;

private:
    void FrameStep();
    void TutorialHintStep();
    void EndOfTutorialStep();
    void UpdateShields();
    void UpdateBestScore();
    Routine AnimateHideHighscore();
    Routine FadeNumber(Label* text);
    Routine StartSuperBoost();
    Routine CheckToRemoveSuperBoost();
    Routine UpdateCoins();
    Routine AlphaBackground();
    Routine TapAnimation();
    Routine GoTutorialSequence();
    Routine GemPopUpAnimation();
    Routine PinataAnim(int toWhichSlot);
    bool ChallengesShown() const;
    // The values last written, so a steady frame formats no text.
    long long shownScore = -1;
    int shownHighscoreGap = -1;
    bool wired = false;
};
