/*
 * Runs the display through a whole fruit game, driven by the manager's start, restart and end
 * signals. Show puts up the start screen with the in-game panel hidden, and StartMinigame swaps
 * the two after a short delay. During play, points pass through UpdateScore, which opens or
 * prolongs a chain, and Update or a lifted finger closes the chain and may pay a bonus. Misses
 * count lives down, and the last one raises the end signal. The running score is copied to
 * TempData::finalFruitScore for the end screen.
 */
#include "minigames/MenuFruitHUD.h"

#include <algorithm>
#include <string>

#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"
#include "frontend/GameAudioController.h"
#include "frontend/MenuTopBarNew.h"
#include "minigames/FruitAnalytics.h"
#include "minigames/FruitMinigameManager.h"
#include "minigames/Splat.h"
#include "runner/SwipeInputButton.h"

namespace {
void SetText(const Ref<Label>& label, const std::string& text) {
    if (Label* l = label.Get()) l->text = text;
}

constexpr Vector3 HandTarget{0.8f, -0.2f, 0.0f};
}  // namespace

void MenuFruitHUD::Start() {
    FruitMinigameManager* game = FruitMinigameManager::manager.Get();
    if (game) {
        // The manager's signals hold these handlers apart from the menu, so each one tests its
        // life token before it touches a member.
        game->startMinigame.Connect([this, life = LifeToken()] {
            if (*life) StartMinigame();
        });
        game->restart.Connect([this, life = LifeToken()] {
            if (*life) Restart();
        });
        game->endMinigame.Connect([this, life = LifeToken()] {
            if (*life) EndMinigame();
        });
    }
    if (SwipeInputButton* button = swipeButton.Get())
        button->onPointerUp.Connect([this, life = LifeToken()](const PointerEventData&) {
            // A lifted finger ends the chain at once.
            if (*life && chainRunning) EndChain();
        });
}

void MenuFruitHUD::SetTopBar(int flags) {
    if (MenuTopBarNew* bar = MenuTopBarNew::instance.Get()) bar->SetShouldShow(flags);
}

void MenuFruitHUD::Show() {
    // Only the base panel is hidden here. This class's own Hide logs a button press and leaves for
    // the main scene, so calling it would end the game instead.
    MiniGameMenu::Hide();
    Refs::SetActive(cutToStart, true);
    Refs::SetActive(startFruit, true);
    Refs::SetActive(highscorePanel, true);
    SetTopBar(MenuTopBarNew::PullForwardUI | MenuTopBarNew::ShowBottomBar | MenuTopBarNew::ShowCloseButton);
    const int best = SaveData::BestFruitScore();
    SetText(startscreenScore, ": " + std::to_string(best));
    bestShown = best;
    SetText(bestText, std::to_string(best));
    // Before the first game there is no score worth showing, so the panel switched on above goes
    // off again. StartMinigame marks the tutorial as completed, which keeps the panel on from the
    // next start screen.
    if (!SaveData::CompletedFruitTutorial()) {
        TempData::showEndTutorial = false;
        Refs::SetActive(highscorePanel, false);
    }
    ActivateTutorial();
}

void MenuFruitHUD::ActivateTutorial() {
    GameObject* hand = tutorialHand.Get();
    if (!hand) return;
    if (GameObject* holder = hand->GetParent()) holder->SetActive(true);
    // The hand goes back to its origin and loses its old tween first, because this runs at each
    // Show. Otherwise a restart would begin the loop from wherever the hand had stopped, with two
    // tweens moving it.
    hand->GetTransform().localPosition = Vector3::zero();
    Tweens::Stop(hand);
    TweenArgs args;
    args.time = 2.0f;
    args.isLocal = true;
    args.loopType = LoopType::Loop;
    Tweens::MoveTo(hand, HandTarget, args);
}

void MenuFruitHUD::Hide() {
    FruitAnalytics::Button("X");
    if (FruitMinigameManager* game = FruitMinigameManager::manager.Get()) game->LoadMainScene();
}

void MenuFruitHUD::StartMinigame() {
    ++TempData::totalFruitGames;
    FruitAnalytics::Button("Play");
    if (!SaveData::CompletedFruitTutorial()) SaveData::SetCompletedFruitTutorial(true);
    StartRoutine(StartRoutineBody());
}

// The start screen's texts and hand go at once, but the start fruit stays for 1.5 seconds, and
// only then does the in-game panel appear.
Routine MenuFruitHUD::StartRoutineBody() {
    SetTopBar(MenuTopBarNew::ShouldHide);
    Refs::SetActive(highscorePanel, false);
    Refs::SetActive(cutToStart, false);
    if (GameObject* hand = tutorialHand.Get())
        if (GameObject* holder = hand->GetParent()) holder->SetActive(false);
    co_await Seconds(1.5f);
    Refs::SetActive(startFruit, false);
    MiniGameMenu::Show();
}

// Each hit restarts the chain's clock, so a chain lasts as long as the gaps between hits stay
// under ChainSeconds. The score from before the first hit is kept, and EndChain takes the chain's
// worth from it.
void MenuFruitHUD::UpdateScore(int points) {
    if (!chainRunning) {
        chainRunning = true;
        chainTimer = 0.0f;
        scoreBefore = score;
    } else {
        chainTimer = 0.0f;
    }
    AddPoints(points);
}

void MenuFruitHUD::AddPoints(int points) {
    score += points;
    SetText(scoreText, std::to_string(score));
    TempData::finalFruitScore = score;
    // The stored best is only compared here, not written; the end screen saves it. Once the score
    // has passed it, the label follows each further point in green until Restart turns it white.
    if (SaveData::BestFruitScore() < score) {
        bestShown = score;
        SetText(bestText, std::to_string(score));
        if (Label* best = bestText.Get()) best->color = Color(0.0f, 1.0f, 0.0f, 1.0f);
    }
}

void MenuFruitHUD::Update() {
    if (!chainRunning) return;
    chainTimer += TempData::deltaTime;
    if (chainTimer >= ChainSeconds) EndChain();
}

// The chain's worth is the points gained since it began, and it needs at least 3 to pay. From 10
// to 13 the difference is 3, so the score becomes 16; from 10 to 12 nothing is added.
void MenuFruitHUD::EndChain() {
    chainRunning = false;
    const int d = score - scoreBefore;
    chainTimer = 0.0f;
    if (d > 2) {
        chainValue = d;
        StartRoutine(ChainPopUp(d));
        // The bonus doubles the chain; it starts no chain of its own.
        AddPoints(d);
    }
}

Routine MenuFruitHUD::ChainPopUp(int length) {
    // Lengths of 5 and more share the top sound, 4 has the middle one and 3, the shortest that
    // EndChain sends, has the first.
    lastChainSound = length >= 5   ? FruitMinigameSound::ComboSound3
                     : length == 4 ? FruitMinigameSound::ComboSound2
                                   : FruitMinigameSound::ComboSound1;
    GameAudioController::PlayFruitGameSound(lastChainSound);
    Label* chain = chainText.Get();
    if (chain) {
        chain->text = std::to_string(length);
        chain->gameObject().SetActive(true);
    }
    co_await Seconds(1.0f);
    if (Label* label = chainText.Get()) label->gameObject().SetActive(false);
}

Color MenuFruitHUD::SplatColour(FruitMinigameShotType kind) {
    using T = FruitMinigameShotType;
    switch (kind) {
        case T::Apple: case T::Strawberry: return Color(1.0f, 0.0f, 0.0f, 1.0f);
        case T::Lemon: case T::Mango: return Color(1.0f, 0.92f, 0.016f, 1.0f);
        case T::Pear: case T::Pomelo: return Color(0.0f, 1.0f, 0.0f, 1.0f);
        case T::Orange: case T::Perssimon: return Color(1.0f, 0.42f, 0.0f, 1.0f);
        default: return Color(1.0f, 1.0f, 1.0f, 1.0f);
    }
}

// The camera gives the point as a fraction of its view, which is then laid over this menu's
// rectangle: 0.25 across a rectangle that starts at 0 and is 1000 wide gives x = 250. Without a
// camera or a rectangle the world x and y are returned unchanged.
Vector3 MenuFruitHUD::CanvasPoint(Vector3 world) const {
    FruitMinigameManager* game = FruitMinigameManager::manager.Get();
    const Camera* camera = game ? game->cam.Get() : nullptr;
    const RectTransform* area = GetComponent<RectTransform>();
    if (!camera || !area) return {world.x, world.y, 0.0f};
    const Vector3 viewport = camera->WorldToViewportPoint(world);
    const Rect rect = area->worldRect();
    return {rect.x + viewport.x * rect.width, rect.y + viewport.y * rect.height, 0.0f};
}

// The first splat that is ready is used. When all are busy the hit simply leaves no splat, so the
// list's size limits how many show at once.
void MenuFruitHUD::ShowSplat(FruitMinigameShotType kind, Vector3 position) {
    const Color colour = SplatColour(kind);
    for (const Ref<Splat>& item : splats)
        if (Splat* splat = item.Get(); splat && splat->ready) {
            splat->ActivateSplat(colour, CanvasPoint(position));
            return;
        }
}

void MenuFruitHUD::SetLife(int index, bool full) {
    // The counters can run past the icons the scene has; those have nothing to show.
    if (index < 0 || index >= static_cast<int>(lifeImages.size())) return;
    if (Image* icon = lifeImages[static_cast<std::size_t>(index)].Get()) {
        icon->sprite = full ? lifeSprite : lostLifeSprite;
        icon->color = full ? FullLifeTint : LostLifeTint;
    }
}

void MenuFruitHUD::ActivateMissedFruitAnim(float x) {
    // Lives are counted down first, so the new count is also the index of the icon to dim: from 3
    // to 2 dims icon 2, the last of three. Below zero nothing more happens, so a late miss after
    // the last life or a bomb cannot start the ending twice.
    --lives;
    if (lives < 0) return;
    StartRoutine(MissedFruit(x));
    GameAudioController::PlayFruitGameSound(FruitMinigameSound::MissedFruit);
    SetLife(lives, false);
}

Routine MenuFruitHUD::MissedFruit(float x) {
    if (GameObject* bubble = missedFruitBubble.Get()) {
        // Where the fruit left the screen, kept whole inside it.
        Vector3 at = CanvasPoint({x, MissedBubbleY, FruitMinigameManager::startingZpos});
        const RectTransform* area = GetComponent<RectTransform>();
        const RectTransform* shape = bubble->GetComponent<RectTransform>();
        if (area && shape) {
            const Rect rect = area->worldRect();
            const float half = shape->sizeDelta.x * 0.5f;
            // Half the bubble's width is the margin on both axes. std::clamp needs its low bound
            // not to exceed its high one, so the menu's rectangle must be at least that width in
            // both directions.
            at.x = std::clamp(at.x, rect.x + half, rect.x + rect.width - half);
            at.y = std::clamp(at.y, rect.y + half, rect.y + rect.height - half);
        }
        bubble->GetTransform().SetPosition(at);
        bubble->SetActive(true);
    }
    if (lives == 0) {
        // The game is marked as ended at once, but the signal waits a second so the bubble can be
        // seen before the revive offer opens.
        if (FruitMinigameManager* game = FruitMinigameManager::manager.Get()) game->ended = true;
        co_await Seconds(1.0f);
        if (FruitMinigameManager* game = FruitMinigameManager::manager.Get()) game->endMinigame.Raise();
        co_await Seconds(1.0f);
    } else {
        co_await Seconds(1.0f);
    }
    Refs::SetActive(missedFruitBubble, false);
}

void MenuFruitHUD::BombExplode() {
    lives = 0;
    for (int i = 0; i < static_cast<int>(lifeImages.size()); ++i) SetLife(i, false);
}

void MenuFruitHUD::EndMinigame() {
    GameAudioController::PlayFruitGameSound(FruitMinigameSound::GameOver);
    if (SwipeInputButton* button = swipeButton.Get()) button->gameObject().SetActive(false);
}

void MenuFruitHUD::Revive(int newLives) {
    // The icons are filled from index 0 up, which matches the count: with 1 life only icon 0 is
    // lit, and that is the one the next miss dims.
    lives = newLives;
    if (SwipeInputButton* button = swipeButton.Get()) button->gameObject().SetActive(true);
    for (int i = 0; i < newLives; ++i) SetLife(i, true);
}

void MenuFruitHUD::Restart() {
    score = 0;
    SetText(scoreText, "0");
    lives = StartLives;
    // An open chain is dropped without its bonus. Left running, it would end during the new game
    // and compare the new score with the old game's starting point.
    chainRunning = false;
    if (Label* best = bestText.Get()) best->color = Color::white();
    if (SwipeInputButton* button = swipeButton.Get()) button->gameObject().SetActive(true);
    for (int i = 0; i < static_cast<int>(lifeImages.size()); ++i) SetLife(i, true);
    Show();
}
