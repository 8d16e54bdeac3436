/*
 * Decides what follows the end of a fruit game: a revive offer or the end screen. The manager's
 * end signal calls Show, and the buttons or a finished advert then either revive the game through
 * the manager or pass on to the end screen. The usedPlayPassRes flag links one ending to the next,
 * so the ending after a pass revive skips the offer.
 */
#include "minigames/MenuFruitRevive.h"

#include "core/TempData.h"
#include "minigames/FruitMinigameManager.h"
#include "minigames/MenuFruitEnd.h"
#include "minigames/MenuFruitHUD.h"
#include "services/LoadingIndicator.h"

namespace {
void ShowEndScreen() {
    FruitMinigameManager* game = FruitMinigameManager::manager.Get();
    if (!game) return;
    if (MenuFruitEnd* end = game->menuEnd.Get()) end->Show();
    // The base Hide is named outright because the HUD's own Hide would leave for the main scene.
    if (MenuFruitHUD* hud = game->menuFruitHUD.Get()) hud->MiniGameMenu::Hide();
}
}  // namespace

void MenuFruitRevive::Start() {
    if (FruitMinigameManager* game = FruitMinigameManager::manager.Get())
        game->endMinigame.Connect([this, life = LifeToken()] {
            if (*life) Show();
        });
    if (LoadingIndicator* ads = LoadingIndicator::instance.Get())
        adConnection = ads->RewardedAdComplete.Connect([this, life = LifeToken()](RewardedVideoType type) {
            if (*life) OnAdWatched(type);
        });
    if (Button* b = reviveAdButton.Get()) b->onClick.Connect([this, life = LifeToken()] { if (*life) OnRevivePress(); });
    if (Button* b = playpassButton.Get()) {
        b->onClick.Connect([this, life = LifeToken()] { if (*life) OnPlayPassRevive(); });
        b->gameObject().SetActive(TempData::HasPlayPassOrSub);
    }
    if (Button* b = noThanks.Get()) b->onClick.Connect([this, life = LifeToken()] { if (*life) OnClosePress(); });
}

void MenuFruitRevive::OnDestroy() {
    if (LoadingIndicator* ads = LoadingIndicator::instance.Get()) ads->RewardedAdComplete.Disconnect(adConnection);
}

bool MenuFruitRevive::Showing() const { return Panel && Panel->activeSelf(); }

void MenuFruitRevive::Show() {
    // A pass revive sets the flag, so the next ending lands below: the flag is cleared for the
    // following game and the end screen opens without an offer.
    if (!usedPlayPassRes) {
        MiniGameMenu::Show();
        return;
    }
    usedPlayPassRes = false;
    ShowEndScreen();
}

void MenuFruitRevive::OnRevivePress() { LoadingIndicator::Show(RewardedVideoType::RindcutterRevive); }

void MenuFruitRevive::OnAdWatched(RewardedVideoType type) {
    // A completion that arrives once the offer is gone (after no thanks) must not revive a finished game.
    if (type != RewardedVideoType::RindcutterRevive || !Showing()) return;
    if (FruitMinigameManager* game = FruitMinigameManager::manager.Get()) game->Revive(1);
    Hide();
}

void MenuFruitRevive::OnPlayPassRevive() {
    // The panel must still be open, so a second press after Hide cannot grant another three lives.
    if (!Showing()) return;
    if (FruitMinigameManager* game = FruitMinigameManager::manager.Get()) game->Revive(3);
    usedPlayPassRes = true;
    Hide();
}

void MenuFruitRevive::OnClosePress() {
    ShowEndScreen();
    Hide();
}
