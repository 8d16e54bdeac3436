#pragma once
#include <optional>
#include <vector>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Signal.h"
#include "minigames/FruitGameShot.h"
#include "minigames/FruitShotLibrary.h"

class Blade;
class MenuFruitEnd;
class MenuFruitHUD;
class MenuFruitRevive;
class SliceableObject;
class TutorialFruit;

// The fruit-slicing scene's controller: its clock and referee. It launches fruit and bombs in shot
// patterns, moves from easy to medium patterns after 45 s of play, shakes the camera and runs the
// bomb's explosion. Main thread.
class FruitMinigameManager : public Component {
public:
    static inline Ref<FruitMinigameManager> manager;

    FruitMinigameManager();
    ~FruitMinigameManager() override;

    // A pattern's list: the lists are index lists into `patterns`.
    enum class PatternHome { None, Easy, Medium };

    // Every pattern of the scene; selectedShot, previousShot and the lists index into it.
    std::vector<FruitGameShot> patterns;
    std::vector<PatternHome> homes;
    std::optional<int> previousShot;
    int selectedShot = 0;
    int tutorialShot = 0;
    std::vector<int> easyShotObjects;
    std::vector<int> mediumShotObjects;

    Ref<Image> gameOverFlash;
    Ref<MenuFruitHUD> menuFruitHUD;
    Ref<MenuFruitEnd> menuEnd;
    Ref<MenuFruitRevive> menuRevive;
    Ref<TutorialFruit> tutorialFruit;
    Ref<Blade> blade;
    Ref<Camera> cam;
    Ref<SliceableObject> objectToShoot;

    Signal<> restart;
    Signal<> endMinigame;
    Signal<> startMinigame;

    float currentTime = 0.0f;
    static constexpr float difficultyTimer = 45.0f;
    static constexpr float PatternPause = 3.0f;
    static constexpr float CountdownSeconds = 2.0f;
    float currentShotDelay = 0.0f;
    float shotTimer = 0.0f;
    float fruitXPos = 0.0f;
    float fruitTopYPos = 4.0f;
    float camShake = 0.0f;
    float shakeRot = 0.0f;
    static constexpr float startingYpos = -4.5f;
    static constexpr float startingZpos = -2.0f;
    int currentDifficulty = 0;
    int currentShotCount = 0;
    bool closeTogether = false;
    bool difficultyChanged = false;
    bool ended = true;
    bool bomb = false;
    Vector3 fruitStartPos;
    Color flashColour = Color(0.0f, 0.0f, 0.0f, 0.0f);
    // Launches so far in this scene, and the kind the last one threw (none for "nothing").
    int launches = 0;
    std::optional<FruitMinigameShotType> lastLaunched;

    // Puts the patterns in place: the tutorial pattern, the first pattern and the two lists.
    void SetPatterns(const FruitShotLibrary& library);

    void StartMinigame();
    void Restart();
    void EndMinigame();
    void Revive(int amount);
    void SetOffBomb();
    void ResetShake();
    void GenerateFiringPositionAndAngle();
    void LoadMainScene();

    // The per-frame step with an explicit frame time (Update passes the engine's).
    void Step(float seconds);
    // Draws the next pattern without an immediate repeat.
    void ChooseNextShot();
    // Throws one record of the current pattern.
    void Launch(const ShotData& record);
    const FruitGameShot& CurrentShot() const { return patterns[static_cast<std::size_t>(selectedShot)]; }

protected:
    void Start() override;
    void Update() override;

private:
    Routine Countdown();
    Routine ExplosionSequence();
    void ReturnHome(int pattern);
    std::vector<int>& ListOf(PatternHome home) { return home == PatternHome::Medium ? mediumShotObjects : easyShotObjects; }
    // A list built with fewer than two patterns draws with repeats.
    bool easyRepeats = false;
    bool mediumRepeats = false;
    bool started = false;
};
