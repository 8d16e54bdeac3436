/*
 * Drives the test-play screens as a stack and keeps step in line with it. PushMenu and PopMenu
 * change the stack, ShowTop shows the new top and sets the music to suit it, and SyncStep derives
 * step from it. The Display methods, PlayGame and the revive calls build on these, while the run
 * itself is reached through the functions in run. Several methods also work without screens; they
 * then set step themselves, because SyncStep leaves it alone. Start hooks up the focus signal and
 * opens the title, and Update passes the back keys to the top screen.
 */
#include "editor/testplay/RENMenuManager.h"

#include <optional>
#include <string>

#include "core/SaveData.h"
#include "core/TempData.h"
#include "editor/REMain.h"
#include "editor/testplay/REGamePlayer.h"
#include "editor/testplay/REIMenu.h"
#include "editor/testplay/REMenuDeath.h"
#include "editor/testplay/REMenuMain2.h"
#include "editor/testplay/REMenuPause.h"
#include "editor/testplay/REMenuPlay.h"
#include "editor/testplay/REMenuResurrection.h"
#include "editor/testplay/REcsDashmere.h"
#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "frontend/GameAudioController.h"
#include "runner/KVTileLoader.h"
#include "runner/LevelReadError.h"
#include "runner/PlayerState.h"
#include "services/AdsUtility.h"
#include "services/KVMsgBox.h"
#include "platform/LocalAdverts.h"

const char* RENMenuManager::StepName(Step step) {
    switch (step) {
        case Step::Title: return "title";
        case Step::Play: return "play";
        case Step::Revive: return "revive";
        case Step::Death: return "death";
    }
    return "title";
}

RENMenuManager::RENMenuManager() {
    // The newest manager takes the static place, through which the screens and the run host find
    // it.
    Manager = this;
    ConnectRun();
}

void RENMenuManager::ConnectRun() {
    // Looked up at each call: the controller and the pet are the scene's.
    run.startNewGame = [] {
        REcsDashmere* controller = REcsDashmere::Instance.Get();
        if (!controller) {
            TempData::gameState = GameState::Playing;
            return true;
        }
        controller->StartNewGame();
        // StartNewGame returns nothing used here; the refusal is read from the controller's flag
        // right after the call.
        return !controller->startRefused;
    };
    run.endGame = [] {
        if (REcsDashmere* controller = REcsDashmere::Instance.Get()) controller->EndGame();
    };
    run.showMainCamera = [] {
        if (REcsDashmere* controller = REcsDashmere::Instance.Get()) controller->ShowMainCamera();
    };
    run.applyInstantCameraTransform = [] {
        if (REcsDashmere* controller = REcsDashmere::Instance.Get()) controller->ApplyInstantCameraTransform();
    };
    run.sendToDeathMenu = [] {
        if (REGamePlayer* pet = REGamePlayer::Manager.Get()) {
            // With a pet, the pet decides when the end-of-run screen comes; without one it opens
            // at once.
            pet->SendToDeathMenu();
        } else if (RENMenuManager* m = Manager.Get()) {
            m->OnDeathMenuShow();
        }
    };
    run.onMenuResurrect = [] {
        if (REGamePlayer* pet = REGamePlayer::Manager.Get()) pet->OnMenuResurrect();
    };
    run.petDead = [] {
        const REGamePlayer* pet = REGamePlayer::Manager.Get();
        return pet && pet->currentPlayerState == PlayerState::Dead;
    };
    run.pauseObstacleAudio = [](bool paused) {
        if (REcsDashmere* controller = REcsDashmere::Instance.Get()) controller->PauseObstacleAudio(paused);
    };
    run.goBackToLevelEditor = [] { REcsDashmere::GoBackToLevelEditor(); };
}


RENMenuManager::~RENMenuManager() {
    // Cleared only if it still points here, so destroying an old manager does not unregister a
    // newer one.
    if (Manager.Get() == this) Manager.Reset();
}

REIMenu* RENMenuManager::Top() const { return menuStack.empty() ? nullptr : menuStack.back().Get(); }

void RENMenuManager::SyncStep() {
    // Without the title screen the manager counts as bare, and step keeps the value the run
    // methods gave it.
    if (!reMenuMain2) return;
    const REIMenu* top = Top();
    if (top && top == reMenuResurrection.Get()) {
        step = Step::Revive;
    } else if (top && top == reMenuDeath.Get()) {
        // The pause screen counts as Play too: with title, play and pause stacked, step stays
        // Play.
        step = Step::Death;
    } else if (top && (top == reMenuPlay.Get() || top == reMenuPause.Get())) {
        step = Step::Play;
    } else {
        step = Step::Title;
    }
}

bool RENMenuManager::RunDisplayShowing() const {
    const REMenuPlay* play = reMenuPlay.Get();
    return play && play->IsPanelShowing();
}

void RENMenuManager::ShowTop() {
    REIMenu* top = Top();
    if (!top) return;
    top->Show();
    if (GameAudioController* audio = GameAudioController::Instance.Get()) {
        // Music follows the screen on top, so it is set again on each push and on each pop that
        // shows the next screen.
        if (top->ShouldPlayMusic) {
            audio->ResumeMusic();
        } else {
            audio->PauseMusic();
        }
    }
}

void RENMenuManager::PushMenu(REIMenu* menu) {
    GameAudioController::PlayMenuForward();
    // The sound has already played by now, even for a null menu or one that is already on top; the
    // stack then stays as it is.
    if (!menu || Top() == menu) return;
    if (REIMenu* top = Top()) top->Hide();
    menuStack.emplace_back(menu);
    ShowTop();
    SyncStep();
}

void RENMenuManager::PopMenu(bool showNextMenu) {
    if (menuStack.empty()) return;
    // A copy, because pop_back destroys the stack's own entry and Hide is called after that. The
    // screen is off the stack by the time it hides.
    Ref<REIMenu> popped = menuStack.back();
    menuStack.pop_back();
    if (REIMenu* menu = popped.Get()) menu->Hide();
    // Done even when nothing is shown next, so step matches the shortened stack before the caller
    // pushes another screen.
    SyncStep();
    if (!showNextMenu) return;
    if (menuStack.empty()) {
        DisplayMainMenu();
        return;
    }
    // A screen destroyed under the stack leaves a hole: start again from the title.
    if (!Top()) {
        ClearToMainMenu();
        return;
    }
    ShowTop();
    SyncStep();
}

void RENMenuManager::DisplayMainMenu() {
    // Drops the entries without hiding them, so screens still visible must be hidden first, as
    // ClearToMainMenu does.
    menuStack.clear();
    PushMenu(reMenuMain2.Get());
    shownMainMenu = true;
}

void RENMenuManager::ClearToMainMenu() {
    if (!menuStack.empty()) {
        // The top is hidden and removed first, then the rest from the bottom up; entries whose
        // screen is gone are skipped.
        if (REIMenu* top = Top()) top->Hide();
        menuStack.pop_back();
    }
    for (Ref<REIMenu>& menu : menuStack)
        if (REIMenu* m = menu.Get()) m->Hide();
    menuStack.clear();
    DisplayMainMenu();
}

void RENMenuManager::DisplayPlayMenu() {
    TempData::isPaused = false;
    PushMenu(reMenuPlay.Get());
}

void RENMenuManager::DisplayPauseMenu() {
    GameAudioController::StopHeadStart();
    GameAudioController::StopMagnet();
    GameAudioController::StopShield();
    TempData::isPaused = true;
    PushMenu(reMenuPause.Get());
}

void RENMenuManager::DisplayLevelEndMenu() { PushMenu(reMenuDeath.Get()); }

void RENMenuManager::OpenResurrectionMenu() {
    // With screens, PushMenu's sync sets this again. Without them PushMenu returns early on null,
    // and this line alone records the offer, which AcceptRevive and DeclineRevive test for.
    step = Step::Revive;
    PushMenu(reMenuResurrection.Get());
}

void RENMenuManager::OnDeathMenuShow() {
    step = Step::Death;
    // Swaps the top for the end-of-run screen: title and play become title and death. The pop
    // shows nothing, so the title does not flash up in between. On an empty stack it does nothing.
    PopMenu(false);
    PushMenu(reMenuDeath.Get());
}

void RENMenuManager::PlayGame() {
    // EndGame resets step to Title, so the check comes first. Taking the end-of-run screen off
    // leaves the title below, and the play screen goes on top of that.
    if (step == Step::Death) {
        EndGame();
        if (Top() && Top() == reMenuDeath.Get()) PopMenu(false);
    }
    TempData::LoadSavedData();
    if (run.startNewGame) {
        // A refused start returns before step and the stack move on to Play.
        if (!run.startNewGame()) return;
    } else {
        TempData::gameState = GameState::Playing;
    }
    step = Step::Play;
    DisplayPlayMenu();
}

void RENMenuManager::AcceptRevive() {
    if (step != Step::Revive) return;
    if (REMenuResurrection* revive = reMenuResurrection.Get()) {
        // FreeRevive also stops the countdown and pops the screen, and that pop brings step back
        // to Play when the run display lies below.
        revive->FreeRevive();
        return;
    }
    // No screens: the revive's own steps.
    SaveData::SetCompletedResTutorial(true);
    TempData::boughtResurrectionsThisRun += 1;
    if (run.onMenuResurrect) run.onMenuResurrect();
    step = Step::Play;
}

void RENMenuManager::DeclineRevive() {
    if (step != Step::Revive) return;
    if (REMenuResurrection* revive = reMenuResurrection.Get()) {
        revive->DeclineNow();
        return;
    }
    // Without a pet the connected function ends in OnDeathMenuShow, which moves step to Death.
    if (run.sendToDeathMenu) run.sendToDeathMenu();
}

void RENMenuManager::EndGame() {
    if (run.endGame) run.endGame();
    // Set here as well as asking the run, so the state returns to the main menu even when the run
    // entry is empty.
    TempData::gameState = GameState::MainMenu;
    step = Step::Title;
}

void RENMenuManager::SetPlayResumeCountdown() {
    if (REMenuPlay* play = reMenuPlay.Get()) play->StartResumeCountdown();
}

void RENMenuManager::OnHideStartingConsumables() {
    if (REMenuPlay* play = reMenuPlay.Get()) play->ShowPause();
}

void RENMenuManager::UpdateMultiplyerDisplay() {
    if (REMenuPlay* play = reMenuPlay.Get()) play->UpdateMultiplier();
}

void RENMenuManager::UpdateCoinDisplay() {
    if (REMenuPlay* play = reMenuPlay.Get()) play->UpdateCoinDisplay();
}

void RENMenuManager::OnApplicationFocus(bool focused) {
    if (focused) return;
    // The isPaused test keeps a second loss of focus from pausing again.
    if (TempData::gameState == GameState::Playing && !TempData::isPaused) {
        TempData::isPaused = true;
        DisplayPauseMenu();
    }
}

void RENMenuManager::ShowMainCamera() {
    if (run.showMainCamera) run.showMainCamera();
}

void RENMenuManager::ApplyInstantCameraTransform() {
    if (run.applyInstantCameraTransform) run.applyInstantCameraTransform();
}

void RENMenuManager::PauseObstacleAudio(bool paused) {
    if (run.pauseObstacleAudio) run.pauseObstacleAudio(paused);
}

void RENMenuManager::GoBackToLevelEditor() {
    if (run.goBackToLevelEditor) run.goBackToLevelEditor();
}

// An empty entry counts as a living pet.
bool RENMenuManager::PetDead() const { return run.petDead && run.petDead(); }

void RENMenuManager::MarkTutorialsComplete() {
    SaveData::SetCompletedTutorial(true);
    SaveData::SetCompletedResTutorial(true);
    SaveData::SetCompletedFeedingTutorial(true);
    SaveData::SetCompletedPetSelectTutorial(true);
    SaveData::SetCompletedPinataTutorial(true);
    SaveData::SetCompletedPinataTutorialHalf(true);
    SaveData::SetCompletedPowerupTutorial(true);
}

void RENMenuManager::StartScreens() {
    // The title is set up once, even if StartScreens is called both directly and from Start.
    if (started) return;
    started = true;
    // The game's advert banner stays behind: test play shows no adverts.
    if (AdsUtility* ads = AdsUtility::Instance.Get())
        ads->HideBanner();
    else
        LocalAdverts::HideBanner();
    // The flags are set before the saved data is loaded and before the title shows.
    MarkTutorialsComplete();
    TempData::LoadSavedData();
    DisplayMainMenu();
}

void RENMenuManager::Start() {
    handOverNote = REMain::session.handOverNote;
    // The callback captures this directly, so OnDestroy has to disconnect it before the manager
    // goes away.
    focusConnection = Device::FocusChanged().Connect([this](bool focused) { OnApplicationFocus(focused); });
    focusConnected = true;
    StartScreens();
}

void RENMenuManager::Update() {
    // The filled levelError doubles as a latch: the failure is recorded and logged once, not every
    // frame.
    if (levelError.empty() && KVTileLoader::State() == KVTileLoader::LoadState::Failed) {
        const std::optional<LevelReadError>& error = KVTileLoader::LoadError();
        levelError = "The level could not be read: " + (error ? error->ToString() : std::string("no reason given")) +
                     ". LeftShift + P goes back to the editor.";
        Log::Warning("Test play: " + levelError);
    }
    if (!Input::GetKeyDown(KeyCode::Escape) && !Input::GetKeyDown(KeyCode::P)) return;
    // An open yes/no box takes the back key itself (it answers No).
    if (KVMsgBox::IsShowingDialog()) return;
    if (REIMenu* top = Top()) top->OnBackButtonPressed();
}

void RENMenuManager::OnDestroy() {
    // If Start never ran there is no connection to drop, which the flag tells apart from a real
    // handle.
    if (focusConnected) Device::FocusChanged().Disconnect(focusConnection);
    focusConnected = false;
}
