#pragma once
#include <cstdint>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "frontend/IMenu.h"
#include "services/RewardedVideoType.h"

class Button;
class Image;
class Label;
class Slider;

// The revive offer after a crash: continue for gems, for free, with the pass, or for a rewarded advert,
// within a three-second countdown; otherwise the run ends. Its panel selects the run camera and blocks
// the focus-loss pause. Main thread.
class MenuResurrection : public IMenu {
public:
    // The offer's buttons, as the script checks name them.
    enum class Choice { None, Gems, Free, Pass };

    bool animating = false;
    // The offer is live; cleared when it is answered.
    bool showing = false;
    // The countdown stands still (a gem purchase was tried; left set when it failed).
    bool paused = false;
    static constexpr float TimeAllowed = 3.0f;
    float timeInCountdown = 0.0f;
    // Gems the offer costs now; 0 for a free revive.
    int resurrectionCost = 1;

    Ref<Label> gemsCostTextFront, timeRemainingText;
    Ref<Slider> timerFill;
    Ref<Image> tutorialTap, tutorialMask;
    Ref<GameObject> ScaleParent, timer;
    Ref<Button> ButtonSaveMeGems, ButtonWatchVid, ButtonSaveMeFree, ButtonSaveMePlayPass, SpeedUp;

    ~MenuResurrection() override;
    // Wires the buttons and the advert listeners; called once when "Main" is built.
    void SetUp();

    void Show() override;
    // The back key declines, but only after the revive tutorial.
    void OnBackButtonPressed() override { SpeedPressed(); }
    void ButtonSaveMeOnClick();
    void WatchVidPressed();
    void VideoWatchedResurrection(RewardedVideoType type);
    void NoVideoAvailableResurrection(RewardedVideoType type);
    void SpeedPressed();
    // Declines: the run ends. Refused while the show animation runs.
    void BackButtonOnClick();

    // Free revives the current pet and the pass allow in one run.
    static int FreeRevivesAllowed();
    // 1 doubled for each revive paid in this run; the doubling stops at 2^30 so the price never overflows.
    static int PriceFor(int paidRevives);

    // The script's answers: accept presses the revive button the offer shows; decline acts as the
    // decline button.
    void SaveMe();
    void Decline() { SpeedPressed(); }
    Choice ShownChoice() const;
    // An advert was asked for and has not answered: the countdown holds.
    bool AdvertPending() const { return advertPending; }

private:
    Routine ShowAnimation();
    Routine Countdown();
    Routine TutorialHint();
    Routine ReviveAfterVideo();
    void SetCountdownText(int seconds);
    // Stops the offer's timed routines, never the one running now (it ends by returning).
    void StopTimedRoutines();
    RoutineHandle showRoutine = 0, countdownRoutine = 0, hintRoutine = 0, videoRoutine = 0;
    bool advertPending = false;
    int shownSeconds = -1;
    std::uint64_t completeConnection = 0, failConnection = 0;
    bool connected = false;
};

const char* ReviveChoiceName(MenuResurrection::Choice choice);
