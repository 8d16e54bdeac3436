#pragma once
#include "editor/testplay/REIMenu.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/TestResets.h"

// The test-play revive offer: free, with a 3-second countdown that declines when it runs out and that
// stands still while a message box shows. A decline leads to the end-of-run screen through the pet.
class REMenuResurrection : public REIMenu {
public:
    static constexpr float timeAllowed = 3.0f;
    static constexpr float PopInSeconds = 0.3f;

    // The offer is on screen.
    static inline bool InResMenu = false;

    Ref<Button> ButtonSaveMeFree, SpeedUp;
    Ref<GameObject> timer, ScaleParent;
    Ref<Image> timerFill;
    Ref<Label> timeRemainingText;
    float timeInCountdown = 0.0f;
    bool animating = false;
    bool showing = false;
    // Only ever cleared: holds the countdown.
    bool paused = false;
    // The countdown sound is playing (started by Show, stopped by a decline or a revive).
    bool countdownSoundOn = false;

    // Wires the buttons; once, when the scene is built.
    void SetUp();

    void Show() override;
    // The back key declines once the revive tutorial is done.
    void OnBackButtonPressed() override;

    void FreeRevive();
    // Decline, as the SpeedUp button and a countdown run out; ignored during the pop-in.
    void BackButtonOnClick();
    void SpeedPressed() { BackButtonOnClick(); }
    // The decline without waiting for the pop-in.
    void DeclineNow();

    static void ResetForTests() { InResMenu = false; }

private:
    Routine PopIn();
    Routine Countdown();
    void Decline();
    void StopCountdownSound();
    RoutineHandle countdown = 0;
    bool wired = false;
};
HOPLARK_TEST_RESET(Game, REMenuResurrection, &REMenuResurrection::ResetForTests);
