#pragma once
#include <array>
#include <string>
#include <vector>

#include "editor/testplay/REIMenu.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Object.h"
#include "engine/ParticleSystem.h"
#include "engine/Routine.h"
#include "engine/Vector3.h"
#include "frontend/Notification.h"
#include "runner/PowerBar.h"
#include "services/AdAdjuster.h"

// The test run's display: score, coins, multiplier as sprite tags, shields with the invincibility
// blink, four power-up bars by time left, the pause button and the 3-2-1 resume countdown, the gem
// pop-up, a queue of drop-down banners, the pinata-collected animation and the dog-show grade. It reads
// the run state in TempData. A steady frame allocates nothing. Main thread.
class REMenuPlay : public REIMenu {
public:
    static constexpr float CountdownStepSeconds = 0.7f;
    static constexpr float BannerDownSeconds = 3.0f;
    static constexpr float BannerGapSeconds = 0.8f;
    static constexpr float BannerDrop = 113.67f;
    // The pause button shows from this distance of a run on.
    static constexpr int PauseDistance = 20;

    Ref<Label> scoreText, coinText, scoreMultiplierText, shieldTxt, txtObstacleGrade;
    Ref<Label> notificationTitle, notificationDescription, wordBlack, wordWhite;
    Ref<GameObject> scorePanel, shields, shieldWindow, gemGainedPopUp, NotificationObject, pinataWindow, holderSparks;
    Ref<Image> notificationImage;
    std::array<Ref<GameObject>, 4> pinataHolders, pinatas;
    Ref<Image> pinataTransform, resumeCountdown;
    Ref<Button> pauseButton;
    Ref<ParticleSystem> starBar;
    Ref<PowerBar> powerBar1, powerBar2, powerBar3, powerBar4;
    Ref<AdAdjuster> adAdjuster;
    // Sprite names.
    std::string starSprite = "Star", coinSprite = "Coin", ladybirdSprite = "Ladybird", giftBoxSprite = "GiftBox",
                pinataSprite = "Pinata";
    std::string resumeCountdown1 = "Countdown1", resumeCountdown2 = "Countdown2", resumeCountdown3 = "Countdown3";
    // By NotificationImage: star, coin, ladybird, gift box, pinata.
    std::array<std::string, 5> notificationSprite;
    std::vector<Notification> notificationQueue;
    bool currentlyShowingNotification = false;
    bool pastGoTutorial = false;

    Vector3 origNotificationPos{0.0f, 65.0f, 0.0f};
    Vector3 pinTransOrigPos = Vector3::zero(), windowOrigPos = Vector3::zero(), windowOffScreenPos = Vector3::zero();
    std::array<Vector3, 4> pinataHoldersOrigPos{};
    Ref<GameObject> startParent;

    // The number the resume countdown shows (3, 2, 1), 0 when none.
    int countdownStep = 0;

    // Builds the banner sprites, wires the pause button and records the places; once, when the scene
    // is built.
    void SetUp();

    void Show() override;
    void OnBackButtonPressed() override { PauseButtonOnClick(); }

    // While a test runs and the pet lives: hides this screen and shows the pause screen.
    void PauseButtonOnClick();
    void ShowPause();
    void HidePauseButton();
    void UpdateCoinDisplay();
    void UpdateMultiplier();
    // The resume countdown after the pause screen: 3, 2, 1 at 0.7 s, then the run moves again.
    void StartResumeCountdown();
    void ShowGemPopUp();
    void ShowNotification(const std::string& title, const std::string& description, NotificationImage image);
    void DisplayLetterNotification();
    void ShowPinataCollectedNotification();
    void ShowFinalGallowinScore();
    // "{floor(score / max x 100)}%"; "0%" when there is no maximum.
    static std::string GradeText(float score, float maxScore);

    // The four bars' entries, largest first (ties: magnet, double jump, shield, x2), as last given.
    const std::array<PowerBarInfo, 4>& BarOrder() const { return bars; }
    // Every-frame step while the display shows; called by Update.
    void Frame();

protected:
    void Update() override;

private:
    Routine ResumeCountdown();
    Routine FadeNumber();
    Routine GemPopUp();
    Routine BannerRun();
    Routine SlideBanner(float fromY, float toY);
    Routine PinataCollected();
    void QueueNotification(Notification notification);
    void SetShieldShown(bool shown);
    std::array<PowerBarInfo, 4> bars{};
    RoutineHandle gemPopUp = 0, bannerRun = 0, resumeRoutine = 0;
    long long shownScore = -1;
    int shownShields = -1;
    bool wired = false;
};
