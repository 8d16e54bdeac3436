/*
 * Runs a round of the fruit game: its clock, the choice of shot patterns, the launches, the camera
 * shake and the bomb's ending. Update passes the frame time to Step, which waits out the current
 * delay, then hands the selected pattern's next record to Launch; that takes an object from the
 * pool and sets its flight. After a pattern's last record, ChooseNextShot draws another from the
 * easy or medium list. The ended flag holds back the clock and the launches, and the events
 * connected in Start, together with SetOffBomb and Revive, change it.
 */
#include "minigames/FruitMinigameManager.h"

#include <algorithm>

#include "core/GameLoadingScreen.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/AudioSource.h"
#include "engine/Easing.h"
#include "engine/Time.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"
#include "frontend/GameAudioController.h"
#include "minigames/Blade.h"
#include "minigames/MenuFruitHUD.h"
#include "minigames/PooledSliceableManager.h"
#include "minigames/TutorialFruit.h"

FruitMinigameManager::FruitMinigameManager() {
    manager = this;
    // Tweens of the scene just unloaded must not be stopped by this scene's StopAll.
    Tweens::ForgetAll();
}

FruitMinigameManager::~FruitMinigameManager() {
    // A newer manager may already have registered itself, and its entry must survive this one's
    // destruction.
    if (manager.Get() == this) manager.Reset();
}

void FruitMinigameManager::SetPatterns(const FruitShotLibrary& library) {
    patterns.clear();
    homes.clear();
    easyShotObjects.clear();
    mediumShotObjects.clear();
    previousShot.reset();
    // Patterns are known by their index in patterns, and homes runs parallel to it. The tutorial
    // and first patterns get indexes 0 and 1 and no home, so they are never drawn at random.
    auto add = [&](const FruitGameShot& shot, PatternHome home) {
        patterns.push_back(shot);
        homes.push_back(home);
        const int index = static_cast<int>(patterns.size()) - 1;
        if (home != PatternHome::None) ListOf(home).push_back(index);
        return index;
    };
    tutorialShot = add(library.tutorialShot, PatternHome::None);
    selectedShot = add(library.firstShot, PatternHome::None);
    for (const FruitGameShot& shot : library.easy) add(shot, PatternHome::Easy);
    for (const FruitGameShot& shot : library.medium) add(shot, PatternHome::Medium);
    // A list with a single pattern never has it taken out, since that would leave nothing to draw;
    // the pattern repeats instead.
    easyRepeats = easyShotObjects.size() < 2;
    mediumRepeats = mediumShotObjects.size() < 2;
    closeTogether = CurrentShot().closeTogether;
    if (closeTogether) GenerateFiringPositionAndAngle();
}

void FruitMinigameManager::Start() {
    if (PooledSliceableManager* pool = PooledSliceableManager::Instance.Get()) pool->Initialise();
    if (GameAudioController* audio = GameAudioController::Instance.Get())
        if (audio->mainSource) audio->mainSource->Stop();
    started = true;
    startMinigame.Connect([this, life = LifeToken()] {
        if (*life) StartMinigame();
    });
    restart.Connect([this, life = LifeToken()] {
        if (*life) Restart();
    });
    endMinigame.Connect([this, life = LifeToken()] {
        if (*life) EndMinigame();
    });
    if (TutorialFruit* fruit = tutorialFruit.Get()) fruit->SetUp();
    if (MenuFruitHUD* hud = menuFruitHUD.Get()) hud->Show();
}

void FruitMinigameManager::StartMinigame() { StartRoutine(Countdown()); }

Routine FruitMinigameManager::Countdown() {
    currentTime = 0.0f;
    currentDifficulty = 0;
    currentShotCount = 0;
    currentShotDelay = 0.0f;
    co_await Seconds(CountdownSeconds);
    // Cleared only after the wait, because Step launches as soon as it is; the delay of 0 set
    // above lets the first launch come at once.
    ended = false;
}

void FruitMinigameManager::ReturnHome(int pattern) {
    const PatternHome home = homes[static_cast<std::size_t>(pattern)];
    if (home == PatternHome::None) return;
    if ((home == PatternHome::Easy ? easyRepeats : mediumRepeats)) return;  // never taken out
    std::vector<int>& list = ListOf(home);
    // An index is held at most once, so no pattern gets a double chance in the draw.
    if (std::find(list.begin(), list.end(), pattern) == list.end()) list.push_back(pattern);
}

void FruitMinigameManager::Restart() {
    if (TutorialFruit* fruit = tutorialFruit.Get()) fruit->SetUp();
    // The pattern in play goes back to its own list, so every game draws from the full lists.
    if (previousShot) ReturnHome(*previousShot);
    previousShot.reset();
    difficultyChanged = false;
    selectedShot = tutorialShot;
    currentShotCount = 0;
    closeTogether = CurrentShot().closeTogether;
    if (closeTogether) GenerateFiringPositionAndAngle();
}

void FruitMinigameManager::EndMinigame() {
    ended = true;
    // With the flag down, the shake dies away instead of being held near full.
    bomb = false;
    SaveData::saving = true;
    SaveData::OpenCloudSave("HoplarkSave");
}

// Play resumes with no countdown, and the clock, the difficulty and the place in the pattern are
// left as they were.
void FruitMinigameManager::Revive(int amount) {
    if (Blade* b = blade.Get()) b->Restart();
    if (MenuFruitHUD* hud = menuFruitHUD.Get()) hud->Revive(amount);
    ended = false;
}

void FruitMinigameManager::SetOffBomb() {
    // Stops the launches and the clock at once, while endMinigame is raised only when the
    // explosion sequence has run.
    ended = true;
    bomb = true;
    if (MenuFruitHUD* hud = menuFruitHUD.Get()) hud->BombExplode();
    if (Blade* b = blade.Get()) b->StopInput();
    StartRoutine(ExplosionSequence());
}

// At normal time scale this lasts about 2.6 seconds (0.5 + 1.05 + 1 + 0.05) and two frames, then
// raises endMinigame.
Routine FruitMinigameManager::ExplosionSequence() {
    co_await Seconds(0.5f);
    if (Image* flash = gameOverFlash.Get()) {
        TweenArgs args;
        args.time = 1.05f;
        args.easeType = Ease::EaseInQuart;
        args.ignoreTimeScale = true;
        Tweens::Value(&flash->gameObject(), 0.0f, 1.0f, std::move(args), [this](float alpha) {
            if (Image* image = gameOverFlash.Get()) {
                image->color.a = alpha;
                flashColour = image->color;
            }
        });
    }
    // The flash ignores the time scale, so its 1.05 seconds are waited out in real time too.
    co_await RealSeconds(1.05f);
    co_await Seconds(1.0f);
    GameAudioController::StopFruitGameSound(FruitMinigameSound::BombSetOff);
    GameAudioController::PlayFruitGameSound(FruitMinigameSound::BombExplodes);
    co_await Seconds(0.05f);
    co_await NextFrame();
    co_await NextFrame();
    flashColour = Color(1.0f, 1.0f, 1.0f, 0.0f);
    if (Image* flash = gameOverFlash.Get()) flash->color = flashColour;
    endMinigame.Raise();
}

void FruitMinigameManager::ResetShake() {
    camShake = 1.0f;
    shakeRot = 0.0f;
}

void FruitMinigameManager::GenerateFiringPositionAndAngle() {
    fruitXPos = Random::Range(-2.4f, 2.4f);
    fruitTopYPos = Random::Range(4.0f, 13.0f);
}

void FruitMinigameManager::LoadMainScene() {
    // A load is already under way, so a second request is ignored.
    if (GameLoadingScreen::IsPanelActive()) return;
    Tweens::StopAll();
    GameLoadingScreen::LoadNewScene(SceneEnums::Main);
}

void FruitMinigameManager::Update() { Step(Time::deltaTime()); }

void FruitMinigameManager::Step(float seconds) {
    // These totals also grow while ended is set, since the test for it comes later.
    TempData::deltaTime = seconds;
    TempData::timeSinceLastInterstitisal += seconds;
    TempData::totalPlayTime += seconds;

    // The shake comes before the ended test so that it carries on after a bomb stops play. It
    // loses 2 per second, so from 1 it is gone in half a second, unless bomb puts it back to 1 on
    // every step.
    if (camShake > 0.0f) {
        if (bomb) camShake = 1.0f;
        camShake = std::max(0.0f, camShake - 2.0f * seconds);
        const float r = Random::Range(-4.0f * camShake, 4.0f * camShake);
        shakeRot = (r - shakeRot) * std::min(1.0f, 15.0f * seconds);
        if (Camera* camera = cam.Get()) camera->transform().SetRotation(Quaternion::Euler(shakeRot, shakeRot, 0.0f));
    }
    if (ended) return;

    currentTime += seconds;
    shotTimer += seconds;
    if (currentTime > difficultyTimer) currentDifficulty = 1;
    if (shotTimer < currentShotDelay) return;
    // Time past the delay is dropped, not carried over: with a delay of 0.5 and steps of 0.2, the
    // launch comes at 0.6 and the next wait starts from 0.
    shotTimer = 0.0f;
    // A closeTogether pattern keeps the column and height drawn when it was selected; others get
    // new ones for each launch.
    if (!closeTogether) GenerateFiringPositionAndAngle();
    const FruitGameShot& shot = CurrentShot();
    // A pattern with no records launches nothing here, and the count below then moves straight on
    // to the next pattern.
    if (currentShotCount < static_cast<int>(shot.shotData.size())) {
        const ShotData record = shot.shotData[static_cast<std::size_t>(currentShotCount)];
        Launch(record);
        currentShotDelay = record.delay;
    }
    ++currentShotCount;
    // After the last record, ChooseNextShot replaces the delay just set with PatternPause.
    if (currentShotCount >= static_cast<int>(CurrentShot().shotData.size())) ChooseNextShot();
}

void FruitMinigameManager::ChooseNextShot() {
    PatternHome inUse = PatternHome::Easy;
    if (currentDifficulty == 1) {
        difficultyChanged = true;
        inUse = PatternHome::Medium;
    }
    std::vector<int>& list = ListOf(inUse);
    if (list.empty()) {
        // An empty list leaves selectedShot alone, so the same pattern starts over.
        Log::Warning("fruit: no pattern to draw; the current one repeats");
    } else {
        // For example, with easy patterns 2, 3 and 4, drawing 3 leaves 2 and 4. If 4 comes next, 3
        // goes back and 4 is taken out, leaving 2 and 3.
        selectedShot = list[static_cast<std::size_t>(Random::Range(0, static_cast<int>(list.size())))];
        // The pattern just finished goes back to its own list after the draw, so it cannot repeat at once.
        if (previousShot) ReturnHome(*previousShot);
        const bool repeats = inUse == PatternHome::Easy ? easyRepeats : mediumRepeats;
        if (!repeats) list.erase(std::remove(list.begin(), list.end(), selectedShot), list.end());
    }
    currentShotCount = 0;
    currentShotDelay = PatternPause;
    previousShot = selectedShot;
    closeTogether = CurrentShot().closeTogether;
    if (closeTogether) GenerateFiringPositionAndAngle();
}

void FruitMinigameManager::Launch(const ShotData& record) {
    using T = FruitMinigameShotType;
    const float X = fruitXPos;
    const float H = fruitTopYPos;
    const float u = Random::Value();
    const Vector3 start{X + record.xOffset, startingYpos + record.yOffset, startingZpos};
    // The path crosses towards the other side. With no offset, a launch column of 2 starts at x 2,
    // has its apex point at x 0 and, for u = 0.5, ends at x -1.
    const Vector3 apex{record.xOffset, H + record.yOffset, startingZpos};
    const Vector3 end{(record.xOffset - X) * u, startingYpos + record.yOffset, startingZpos};
    fruitStartPos = start;

    // The upper bound is exclusive, hence the + 1 that lets the last fruit kind be drawn.
    auto anyFruit = [] { return static_cast<T>(Random::Range(FirstFruitKind, LastFruitKind + 1)); };
    std::optional<T> kind;
    switch (record.objectsToShoot) {
        case T::AnyFruit: kind = anyFruit(); break;
        case T::FruitOrNothing:
            if (Random::Range(0, 2) == 0) kind = anyFruit();
            break;
        case T::FruitBombOrNothing: {
            // One chance in three each: 0 is a fruit, 1 a bomb, and 2 leaves kind empty.
            const int draw = Random::Range(0, 3);
            if (draw == 0) kind = anyFruit();
            else if (draw == 1) kind = T::Bomb;
            break;
        }
        case T::BombOrNothing:
            if (Random::Range(0, 2) == 0) kind = T::Bomb;
            break;
        default: kind = record.objectsToShoot; break;
    }
    ++launches;
    // Cleared before the early returns, so that an empty draw or a missing pool object does not
    // leave the previous launch's object here.
    objectToShoot.Reset();
    lastLaunched = kind;
    // An empty draw still counts as a launch, and Step still waits out its record's delay.
    if (!kind) return;
    PooledSliceableManager* pool = PooledSliceableManager::Instance.Get();
    SliceableObject* object = pool ? pool->GetObject(*kind) : nullptr;
    if (!object) return;
    objectToShoot = object;
    object->SetUp(start, apex, end);
}
