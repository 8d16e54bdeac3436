#include "editor/testplay/RENMenuManager.h"

#include <optional>
#include <string>

#include "core/SaveData.h"
#include "core/TempData.h"
#include "editor/REMain.h"
#include "editor/testplay/REGamePlayer.h"
#include "editor/testplay/REcsDashmere.h"
#include "engine/Log.h"
#include "runner/LevelReadError.h"
#include "runner/KVTileLoader.h"

const char* RENMenuManager::StepName(Step step) {
    switch (step) {
        case Step::Title: return "title";
        case Step::Play: return "play";
        case Step::Revive: return "revive";
        case Step::Death: return "death";
    }
    return "title";
}

void RENMenuManager::MarkTutorialsComplete() {
    SaveData::SetCompletedTutorial(true);
    SaveData::SetCompletedResTutorial(true);
    SaveData::SetCompletedFeedingTutorial(true);
    SaveData::SetCompletedPetSelectTutorial(true);
    SaveData::SetCompletedPinataTutorial(true);
    SaveData::SetCompletedPinataTutorialHalf(true);
    SaveData::SetCompletedPowerupTutorial(true);
}

void RENMenuManager::Start() {
    MarkTutorialsComplete();
    TempData::LoadSavedData();
    step = Step::Title;
    handOverNote = REMain::session.handOverNote;
}

void RENMenuManager::Update() {
    if (!levelError.empty() || KVTileLoader::State() != KVTileLoader::LoadState::Failed) return;
    const std::optional<LevelReadError>& error = KVTileLoader::LoadError();
    levelError = "The level could not be read: " + (error ? error->ToString() : std::string("no reason given")) +
                 ". LeftShift + P goes back to the editor.";
    Log::Warning("Test play: " + levelError);
}

void RENMenuManager::PlayGame() {
    REcsDashmere* controller = REcsDashmere::Instance.Get();
    if (!controller) return;
    if (step == Step::Death) EndGame();
    TempData::LoadSavedData();
    controller->StartNewGame();
    if (controller->startRefused) return;
    TempData::isPaused = false;
    step = Step::Play;
}

void RENMenuManager::AcceptRevive() {
    if (step != Step::Revive) return;
    SaveData::SetCompletedResTutorial(true);
    TempData::boughtResurrectionsThisRun += 1;
    if (REGamePlayer* pet = REGamePlayer::Manager.Get()) pet->OnMenuResurrect();
    step = Step::Play;
}

void RENMenuManager::DeclineRevive() {
    if (step != Step::Revive) return;
    if (REGamePlayer* pet = REGamePlayer::Manager.Get()) pet->SendToDeathMenu();
}

void RENMenuManager::EndGame() {
    if (REcsDashmere* controller = REcsDashmere::Instance.Get()) controller->EndGame();
    TempData::gameState = GameState::MainMenu;
    step = Step::Title;
}

void RENMenuManager::ClearToMainMenu() {
    EndGame();
    step = Step::Title;
}

void RENMenuManager::GoBackToLevelEditor() { REcsDashmere::GoBackToLevelEditor(); }

void RENMenuManager::OpenResurrectionMenu() { step = Step::Revive; }

void RENMenuManager::OnDeathMenuShow() { step = Step::Death; }
