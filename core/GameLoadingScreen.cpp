/*
 * Runs a scene change as a small state machine held in static fields and advanced once per frame.
 * LoadNewScene hands over to BeginChange, which queues the unload and the load together; Update
 * then passes from unloading to loading and calls FinishLoad, which keeps the finished operation
 * so the next change knows what to unload. A failed load falls back to Main through the same entry
 * point. The two wipe routines stand apart from this and touch only the wipe image and the logo.
 */
#include "core/GameLoadingScreen.h"

#include <algorithm>

#include "core/StateHost.h"
#include "core/TempData.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"

void GameLoadingScreen::Awake() {
    // The first screen to wake keeps the slot; a later one leaves it alone, and OnDestroy clears
    // it only for its holder.
    if (!instance) instance = this;
}

void GameLoadingScreen::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void GameLoadingScreen::Start() {
    SetBar(0.0f);
    if (!loadingImage.empty() && perScreenImage) perScreenImage->sprite = loadingImage;
}

float GameLoadingScreen::LoadingBarValue() const { return loadingBarFill ? loadingBarFill->fillAmount() : 0.0f; }

void GameLoadingScreen::SetBar(float value) {
    if (loadingBarFill) loadingBarFill->SetFillAmount(value);
}

void GameLoadingScreen::SetWipeFill(float value) {
    if (fauxLoadingPanel) fauxLoadingPanel->SetFillAmount(value);
}

bool GameLoadingScreen::IsPanelActive() {
    GameLoadingScreen* screen = instance.Get();
    return screen && screen->panel && screen->panel->activeSelf();
}

void GameLoadingScreen::SetPanelShown(bool shown) {
    if (panel) panel->SetActive(shown);
}

void GameLoadingScreen::LoadNewScene(SceneEnums sceneName) {
    GameLoadingScreen* screen = instance.Get();
    if (!screen) {
        Log::Error("GameLoadingScreen:: no loading screen, cannot load " + std::string(SceneName(sceneName)));
        return;
    }
    if (isUnloading || isLoading) {
        Log::Warning("GameLoadingScreen:: " + std::string(SceneName(sceneName)) + " ignored: a change to " +
                     std::string(SceneName(loadedScene)) + " is under way");
        return;
    }
    screen->BeginChange(sceneName);
}

void GameLoadingScreen::BeginChange(SceneEnums sceneName) {
    SetPanelShown(true);
    StateHost::Current().HideTopBar();
    // Each change starts its bar from empty; within the change it only rises.
    SetBar(0.0f);
    // Null on the first change and after a failed load: no scene is recorded for unloading, so the
    // change goes straight to loading.
    if (previousLoadingOperation) {
        StateHost::Current().ClearPools();
        currentUnloadingOperation = SceneManager::UnloadSceneAsync(previousLoadingOperation->sceneName());
        previousLoadingOperation.reset();
        isUnloading = true;
    } else {
        isLoading = true;
    }
    loadedScene = sceneName;
    // Queued behind the unload; the engine runs scene operations one at a time.
    currentLoadingOperation = SceneManager::LoadSceneAsync(std::string(SceneName(sceneName)), LoadSceneMode::Additive);
}

void GameLoadingScreen::Update() {
    if (isUnloading) {
        if (currentLoadingOperation) {
            // The load's progress counts half until the unload is done: 0.4 shows as 0.2, then as
            // 0.4 afterwards. The max keeps the bar from falling.
            SetBar(std::max(LoadingBarValue(), currentLoadingOperation->progress() * 0.5f));
        }
        if (!currentUnloadingOperation || currentUnloadingOperation->isDone()) {
            if (currentUnloadingOperation && currentUnloadingOperation->failed()) {
                Log::Error("GameLoadingScreen:: unloading " + currentUnloadingOperation->sceneName() +
                           " failed: " + currentUnloadingOperation->error());
            }
            currentUnloadingOperation.reset();
            isUnloading = false;
            // A failed unload does not stop the change. The block below runs in this same frame,
            // so a load already done finishes at once.
            isLoading = true;
        }
    }
    if (isLoading) {
        if (currentLoadingOperation) {
            SetBar(std::max(LoadingBarValue(), currentLoadingOperation->progress()));
        }
        if (!currentLoadingOperation || currentLoadingOperation->isDone()) FinishLoad();
    }
}

void GameLoadingScreen::FinishLoad() {
    // Cleared first, because LoadNewScene refuses requests while it is set and the fallback to
    // Main would be ignored.
    isLoading = false;
    std::shared_ptr<AsyncOperation> op = currentLoadingOperation;
    if (!op || op->failed()) {
        std::string name = op ? op->sceneName() : std::string(SceneName(loadedScene));
        Log::Error("GameLoadingScreen:: loading " + name + " failed" + (op ? ": " + op->error() : std::string()));
        SetPanelShown(false);
        // Back to the house, unless the house itself failed: then there is nothing better to load.
        if (loadedScene != SceneEnums::Main) LoadNewScene(SceneEnums::Main);
        return;
    }
    previousLoadingOperation = op;
    if (Scene* scene = SceneManager::GetSceneByName(op->sceneName())) SceneManager::SetActiveScene(scene);
    SetPanelShown(false);
}

Vector3 GameLoadingScreen::LogoScale() const { return logo ? logo->transform().localScale : Vector3::zero(); }

void GameLoadingScreen::SetLogoScale(Vector3 scale) {
    if (logo) logo->transform().localScale = scale;
}

// The logo's scales all lie on one line through the origin, where a spherical interpolation is the
// straight one.
Routine GameLoadingScreen::ScreenWipeIn(float timeAllowed, bool reset) {
    float t = 0.0f;
    // Fill and scale are set before the image is shown, so no cover left from an earlier wipe
    // appears.
    SetWipeFill(reset ? 1.0f : 0.0f);
    SetLogoScale(Vector3::zero());
    if (fauxLoadingPanel) fauxLoadingPanel->gameObject().SetActive(true);
    while (t < 1.0f) {
        // With timeAllowed 1 and frames of 0.25 s, t reaches 1 in four passes; a zero deltaTime
        // holds the wipe where it is.
        t += TempData::deltaTime / timeAllowed;
        if (!reset) SetWipeFill(t);
        SetLogoScale(Vector3::Lerp(Vector3::zero(), Vector3::one(), t));
        co_await EndOfFrame();
    }
}

Routine GameLoadingScreen::ScreenWipeOut(float timeAllowed) {
    const float half = timeAllowed * 0.5f;
    const Vector3 swollen{1.2f, 1.2f, 1.2f};
    float t = 0.0f;
    do {
        t += TempData::deltaTime / half;
        SetLogoScale(Vector3::Lerp(Vector3::one(), swollen, t));
        co_await EndOfFrame();
    } while (t < 1.0f);
    t = 0.0f;
    do {
        t += TempData::deltaTime / half;
        // Each pass starts from the scale already reached, so the shrinking is not linear: with t
        // at 0.25, 0.5, 0.75 and 1 the logo goes from 1.2 to 0.9, 0.45, 0.1125 and 0.
        SetLogoScale(Vector3::Lerp(LogoScale(), Vector3::zero(), t));
        SetWipeFill(1.0f - t);
        co_await EndOfFrame();
    } while (t < 1.0f);
    if (fauxLoadingPanel) fauxLoadingPanel->gameObject().SetActive(false);
}

void GameLoadingScreen::ResetForTests() {
    instance.Reset();
    currentLoadingOperation.reset();
    currentUnloadingOperation.reset();
    previousLoadingOperation.reset();
    isUnloading = false;
    isLoading = false;
    loadedScene = SceneEnums::PersistentManagers;
    loadingImage.clear();
}
