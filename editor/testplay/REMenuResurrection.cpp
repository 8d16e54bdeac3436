/*
 * Runs one revive offer from its appearance to a single outcome. Show raises the flags and starts
 * PopIn, which grows the panel and then starts Countdown if the revive tutorial is already done.
 * The offer ends through FreeRevive or Decline; both clear showing, so a later press or a late
 * countdown finds nothing to end. Both also stop the sound and take the screen off the manager's
 * stack, and the run learns the outcome through the manager's run entries.
 */
#include "editor/testplay/REMenuResurrection.h"

#include "core/SaveData.h"
#include "core/TempData.h"
#include "editor/testplay/RENMenuManager.h"
#include "engine/NumberText.h"
#include "engine/Tweens.h"
#include "frontend/GameAudioController.h"
#include "services/KVMsgBox.h"

void REMenuResurrection::SetUp() {
    if (wired) return;
    wired = true;
    // The callbacks hold a Ref and test it, so a click that arrives after this screen is destroyed
    // does nothing.
    Ref<REMenuResurrection> self(this);
    if (Button* b = ButtonSaveMeFree.Get()) b->onClick.Connect([self] {
        if (self) self->FreeRevive();
    });
    if (Button* b = SpeedUp.Get()) b->onClick.Connect([self] {
        if (self) self->SpeedPressed();
    });
}

void REMenuResurrection::Show() {
    REIMenu::Show();
    GameAudioController::PlaySaveMeCountdown();
    countdownSoundOn = true;
    GameAudioController::StopHeadStart();
    GameAudioController::StopMagnet();
    GameAudioController::StopShield();
    InResMenu = true;
    showing = true;
    paused = false;
    if (Button* b = ButtonSaveMeFree.Get()) b->gameObject().SetActive(true);
    if (GameObject* t = timer.Get()) t->SetActive(true);
    StartRoutine(PopIn());
}

Routine REMenuResurrection::PopIn() {
    // Holds off BackButtonOnClick, and with it the back key and SpeedUp, until the pop-in ends.
    // FreeRevive and DeclineNow do not look at it.
    animating = true;
    if (GameObject* scale = ScaleParent.Get()) {
        scale->GetTransform().localScale = Vector3(0.25f, 0.25f, 0.25f);
        TweenArgs args;
        args.time = PopInSeconds;
        args.easeType = Ease::EaseInOutQuad;
        args.isLocal = true;
        Tweens::ScaleTo(scale, Vector3::one(), args);
    }
    co_await Seconds(PopInSeconds);
    // The offer can be answered during the wait, so showing is tested again before a countdown
    // starts. Until the tutorial is done no countdown runs and the offer waits for an answer.
    if (SaveData::CompletedResTutorial() && showing) {
        if (countdown) StopRoutine(countdown);
        countdown = StartRoutine(Countdown());
    }
    animating = false;
}

Routine REMenuResurrection::Countdown() {
    timeInCountdown = 0.0f;
    while (true) {
        if (timeInCountdown >= timeAllowed) {
            if (Label* text = timeRemainingText.Get()) text->text.assign(1, '0');
            // The routine is about to end by itself, so its handle is cleared before Decline and
            // no later call tries to stop it.
            countdown = 0;
            if (showing) Decline();
            co_return;
        }
        if (!paused && !KVMsgBox::IsShowingDialog()) {
            timeInCountdown += TempData::deltaTime;
            if (Label* text = timeRemainingText.Get()) text->text = NumberText::Format(static_cast<double>(timeAllowed - timeInCountdown), "N2");
            // Goes from 1 down to 0: after 1.5 of 3 seconds it is 0.5. A frame that oversteps the
            // end is held at 0.0001 instead of a negative fill.
            const float fill = 1.0f - timeInCountdown / timeAllowed;
            if (Image* image = timerFill.Get()) image->SetFillAmount(fill <= 0.0f ? 1e-4f : fill);
        }
        co_await NextFrame{};
    }
}

void REMenuResurrection::OnBackButtonPressed() {
    if (SaveData::CompletedResTutorial()) BackButtonOnClick();
}

void REMenuResurrection::BackButtonOnClick() {
    if (!animating) DeclineNow();
}

void REMenuResurrection::DeclineNow() {
    if (!showing) return;
    if (countdown) StopRoutine(countdown);
    countdown = 0;
    Decline();
}

void REMenuResurrection::StopCountdownSound() {
    GameAudioController::StopSaveMeCountdown();
    countdownSoundOn = false;
}

void REMenuResurrection::Decline() {
    StopCountdownSound();
    InResMenu = false;
    showing = false;
    GameAudioController::PlayMenuBack();
    RENMenuManager* menus = RENMenuManager::Manager.Get();
    if (!menus) return;
    // Shows the run display below again; OnDeathMenuShow later pops that display, so this screen
    // must be gone first.
    menus->PopMenu(true);
    if (menus->run.sendToDeathMenu) {
        menus->run.sendToDeathMenu();
    } else {
        // No pet in the scene: straight to the end-of-run screen.
        menus->OnDeathMenuShow();
    }
}

void REMenuResurrection::FreeRevive() {
    if (!showing) return;
    // From the next offer on, the countdown runs and the back key declines.
    SaveData::SetCompletedResTutorial(true);
    TempData::boughtResurrectionsThisRun += 1;
    RENMenuManager* menus = RENMenuManager::Manager.Get();
    if (menus && menus->run.onMenuResurrect) menus->run.onMenuResurrect();
    // The countdown and its sound end with the offer, so a next offer counts from its own start.
    if (countdown) StopRoutine(countdown);
    countdown = 0;
    StopCountdownSound();
    InResMenu = false;
    showing = false;
    if (menus) menus->PopMenu(true);
}
