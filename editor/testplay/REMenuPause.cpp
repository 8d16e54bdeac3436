/*
 * Shows the pause screen and handles the ways off it. Show pauses the game audio and the obstacle
 * sounds; resuming pops the screen and asks the manager for the countdown. The ways to the title
 * and to the level editor ask first and act only on Yes, in callbacks that fetch the menu manager
 * afresh because the answer comes later.
 */
#include "editor/testplay/REMenuPause.h"

#include "core/SaveData.h"
#include "core/TempData.h"
#include "editor/testplay/REMenuMain2.h"
#include "editor/testplay/RENMenuManager.h"
#include "frontend/GameAudioController.h"
#include "services/KVMsgBox.h"

void REMenuPause::SetUp() {
    if (wired) return;
    wired = true;
    Ref<REMenuPause> self(this);
    // The background acts as a second resume button.
    for (const Ref<Button>& resume : {ResumeButton, backgroundButton})
        if (Button* b = resume.Get()) b->onClick.Connect([self] {
            if (self) self->BackButtonOnClick();
        });
    if (Button* b = HomeButton.Get()) b->onClick.Connect([self] {
        if (self) self->MainMenuButtonOnClick();
    });
    if (Button* b = levelEditorButton.Get()) b->onClick.Connect([self] {
        if (self) self->LevelEditorOnClick();
    });
}

void REMenuPause::Show() {
    REIMenu::Show();
    if (GameAudioController* audio = GameAudioController::Instance.Get()) audio->PauseResumeAudio(true);
    if (RENMenuManager* menus = RENMenuManager::Manager.Get()) menus->PauseObstacleAudio(true);
}

void REMenuPause::BackButtonOnClick() {
    RENMenuManager* menus = RENMenuManager::Manager.Get();
    // Only the screen on top resumes: a late press on a hidden pause screen pops nothing.
    if (!menus || menus->Top() != this) return;
    GameAudioController::PlayMenuBack();
    menus->PopMenu(true);
    menus->SetPlayResumeCountdown();
    // The shield sound is played again only if shield time is left.
    if (TempData::invincibilityTimeRemaining > 0.0f) GameAudioController::PlayShield();
}

void REMenuPause::MainMenuButtonOnClick() {
    // Until the pinata tutorial is completed the press is ignored, without even a question.
    if (!SaveData::CompletedPinataTutorial()) return;
    KVMsgBox::Show(REMenuMain2::QuestionTitle, HomeQuestion, KVMsgBoxType::YesNo, [](KVMsgBoxResponse answer) {
        if (answer != KVMsgBoxResponse::Yes) return;
        RENMenuManager* menus = RENMenuManager::Manager.Get();
        if (!menus) return;
        GameAudioController::PlayMenuBack();
        menus->EndGame();
        menus->ClearToMainMenu();
    });
}

// Unlike the way to the title, this one does not depend on the pinata tutorial.
void REMenuPause::LevelEditorOnClick() {
    KVMsgBox::Show(REMenuMain2::QuestionTitle, REMenuMain2::LevelEditorQuestion, KVMsgBoxType::YesNo,
                   [](KVMsgBoxResponse answer) {
                       if (answer != KVMsgBoxResponse::Yes) return;
                       GameAudioController::PlayMenuBack();
                       if (RENMenuManager* menus = RENMenuManager::Manager.Get()) menus->GoBackToLevelEditor();
                   });
}
