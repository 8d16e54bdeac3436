/*
 * Brings the player from the last fruit to the score panel while a wipe covers the change. Show
 * logs the finished game and starts InterstitialWait, which wipes in, gives a running save time to
 * finish, runs the interstitial step, opens the panel and wipes out again. The score arrives in
 * TempData::finalFruitScore and is cleared once the panel has used it. Hide puts the pet camera
 * and the top bar back, and both button paths call it before they hand over to the game manager.
 */
#include "minigames/MenuFruitEnd.h"

#include <cmath>

#include "core/GameLoadingScreen.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "frontend/MenuTopBarNew.h"
#include "minigames/FruitAnalytics.h"
#include "minigames/FruitMinigameManager.h"
#include "minigames/MinigameInterstitial.h"
#include "services/FirebaseManager.h"

void MenuFruitEnd::Start() {
    if (Button* again = playAgainBtn.Get())
        again->onClick.Connect([this, life = LifeToken()] {
            if (*life) ContinuePlaying();
        });
}

void MenuFruitEnd::Update() {
    if (Camera* camera = petCamera.Get(); camera && camera->enabled() && camera->targetTexture) camera->Render();
}

void MenuFruitEnd::Show() {
    if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance()) {
        // Without a manager the event still goes out, with 0 seconds. The time is rounded down, so
        // 61.9 is logged as 61.
        FruitMinigameManager* game = FruitMinigameManager::manager.Get();
        const int seconds = game ? static_cast<int>(std::floor(game->currentTime)) : 0;
        firebase->LogEvent("Rindcutter", {AnalyticsParameter("Action", "Complete"),
                                          AnalyticsParameter("Count", TempData::totalFruitGames),
                                          AnalyticsParameter("Distance", seconds),
                                          AnalyticsParameter("Value", TempData::finalFruitScore)});
    }
    waiting = true;
    StartRoutine(InterstitialWait());
}

Routine MenuFruitEnd::InterstitialWait() {
    if (GameLoadingScreen* loading = GameLoadingScreen::instance.Get()) co_await loading->ScreenWipeIn(WipeSeconds, false);
    const float saveAsked = Time::realtimeSinceStartup();
    // The limit is measured in real time, so a slowed or paused game clock cannot stretch the
    // wait.
    while (SaveData::saving || TempData::oneSaveActive) {
        if (Time::realtimeSinceStartup() - saveAsked > SaveWaitLimit) {
            Log::Warning("fruit: the cloud save has not finished after 10 s; the end screen goes on");
            break;
        }
        co_await NextFrame();
    }
    co_await EndOfFrame();
    co_await MinigameInterstitial::Run();
    MiniGameMenu::Show();
    ShowHighscorePanel();
    if (MenuTopBarNew* bar = MenuTopBarNew::instance.Get())
        // The panel covers the screen: the bar comes in front of it so its close leads home.
        bar->SetShouldShow(MenuTopBarNew::ShowBottomBar | MenuTopBarNew::ShowCloseButton | MenuTopBarNew::PullForwardUI);
    if (GameLoadingScreen* loading = GameLoadingScreen::instance.Get()) co_await loading->ScreenWipeOut(WipeSeconds);
    waiting = false;
    if (Camera* camera = petCamera.Get()) camera->SetEnabled(true);
    if (Animation* pet = petAnimHiScore.Get()) pet->CrossFadeQueued("LoopingWag");
    // This comes after ShowHighscorePanel on purpose: an earlier reset would show a score of 0 and
    // lose a new best.
    TempData::finalFruitScore = 0;
}

void MenuFruitEnd::ShowHighscorePanel() {
    // The best is stored before it is read back, so a record shows at once: with 40 stored and 52
    // scored, both labels give 52.
    if (TempData::finalFruitScore > SaveData::BestFruitScore()) SaveData::SetBestFruitScore(TempData::finalFruitScore);
    const std::string best = std::to_string(SaveData::BestFruitScore());
    if (Label* label = highscoreText.Get()) label->text = Localization::Get("SinglewordHighscore") + ": " + best;
    if (Label* label = scoreText.Get())
        label->text = Localization::Format("SinglewordScoreSmart", {{"primaryArgument", std::to_string(TempData::finalFruitScore)}});
}

void MenuFruitEnd::ContinuePlaying() {
    FruitAnalytics::Button("DeathContinue");
    // Hide must come before the restart signal. Hide tells the top bar to hide, while the HUD's
    // restart handler shows it again for the start screen; the other way round the bar would stay
    // hidden.
    Hide();
    if (FruitMinigameManager* game = FruitMinigameManager::manager.Get()) game->restart.Raise();
}

void MenuFruitEnd::ReturnToMain() {
    FruitAnalytics::Button("DeathMainMenu");
    Hide();
    if (FruitMinigameManager* game = FruitMinigameManager::manager.Get()) game->LoadMainScene();
}

void MenuFruitEnd::Hide() {
    MiniGameMenu::Hide();
    if (Camera* camera = petCamera.Get()) camera->SetEnabled(false);
    if (Animation* pet = petAnimHiScore.Get()) pet->gameObject().SetActive(true);
    if (MenuTopBarNew* bar = MenuTopBarNew::instance.Get()) bar->SetShouldShow(MenuTopBarNew::ShouldHide);
}
