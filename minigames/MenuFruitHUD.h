#pragma once
#include <vector>

#include "engine/Image.h"
#include "engine/Label.h"
#include "frontend/FruitMinigameSound.h"
#include "frontend/MiniGameMenu.h"
#include "minigames/FruitMinigameShotType.h"

class Splat;
class SwipeInputButton;

// The fruit game's display: the start screen, score, best score, lives, the chain bonus, the missed-
// fruit bubble and the splats. Its Panel is the in-game display. Main thread.
class MenuFruitHUD : public MiniGameMenu {
public:
    Ref<Label> startscreenScore;
    Ref<Label> scoreText;
    Ref<Label> bestText;
    Ref<Label> chainText;
    std::vector<Ref<Image>> lifeImages;
    std::vector<Ref<Splat>> splats;
    std::string lostLifeSprite = "FruitLifeLost";
    std::string lifeSprite = "FruitLife";
    // A lost life shows dim and faded beside the full ones.
    static constexpr Color FullLifeTint{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color LostLifeTint{0.3f, 0.3f, 0.3f, 0.45f};
    Ref<GameObject> missedFruitBubble;
    Ref<GameObject> cutToStart;
    Ref<GameObject> tutorialHand;
    Ref<GameObject> startFruit;
    Ref<GameObject> highscorePanel;
    Ref<SwipeInputButton> swipeButton;

    static constexpr int StartLives = 3;
    static constexpr float ChainSeconds = 1.0f;
    // The missed-fruit bubble's height in the world, at the fruit's depth.
    static constexpr float MissedBubbleY = -3.5f;

    float chainTimer = 0.0f;
    int score = 0;
    int scoreBefore = 0;
    int lives = StartLives;
    int chainValue = 0;
    bool chainRunning = false;
    // The best score the best label shows.
    int bestShown = 0;
    // The last chain sound played (for the script printer and tests).
    FruitMinigameSound lastChainSound = FruitMinigameSound::SwordSwing;

    void Show() override;
    void Hide() override;
    void UpdateScore(int points);
    // At the canvas point where the fruit camera shows the world position.
    void ShowSplat(FruitMinigameShotType kind, Vector3 position);
    // The canvas point of a world position as the fruit camera sees it.
    Vector3 CanvasPoint(Vector3 world) const;
    void ActivateMissedFruitAnim(float x);
    void BombExplode();
    void Revive(int newLives);
    void EndMinigame();
    void Restart();
    void StartMinigame();
    void ActivateTutorial();

    static Color SplatColour(FruitMinigameShotType kind);

protected:
    void Start() override;
    void Update() override;

private:
    void EndChain();
    // Adds to the score, its label, the run-time final score and the best label.
    void AddPoints(int points);
    void SetLife(int index, bool full);
    void SetTopBar(int flags);
    Routine StartRoutineBody();
    Routine MissedFruit(float x);
    Routine ChainPopUp(int length);
    bool listening = false;
};
