#include "core/InitialScene.h"

#include <memory>

#include "core/KVDebug.h"
#include "core/SceneEnums.h"
#include "core/TempData.h"
#include "engine/Clock.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

void InitialScene::Start() {
    Time::SetTargetFrameRate(TargetFrameRate);
    StartRoutine(TriggerDefaultLoaders());
}

Routine InitialScene::TriggerDefaultLoaders() {
    co_await NextFrame();
    co_await NextFrame();
    // The cached now is an absolute instant; local dates are derived from it where shown.
    TempData::cachedNow = Clock::UtcNow();
    co_await NextFrame();
    std::shared_ptr<AsyncOperation> load =
        SceneManager::LoadSceneAsync(std::string(SceneName(SceneEnums::PersistentManagers)), LoadSceneMode::Single);
    load->allowSceneActivation = false;
    // Without activation the load rests at 0.9 until allowed to build the scene.
    while (!load->isDone() && load->progress() < 0.9f) co_await NextFrame();
    if (load->failed()) {
        KVDebug::LogError("InitialScene:: loading PersistentManagers failed: " + load->error());
        co_return;
    }
    // Activating builds the new scene and destroys this one, ending the routine with it.
    load->allowSceneActivation = true;
    while (!load->isDone()) co_await NextFrame();
}
