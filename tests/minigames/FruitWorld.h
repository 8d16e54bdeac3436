#pragma once
// Shared by the fruit game's tests: the real "FruitCutting" scene over the menus' world (the
// persistent top bar, the advert spinner), a fixed seed, driven frame by frame.
#include <cmath>

#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "minigames/Blade.h"
#include "minigames/Bomb.h"
#include "minigames/Fruit.h"
#include "minigames/FruitMinigameManager.h"
#include "minigames/FruitSceneBuilder.h"
#include "minigames/MenuFruitEnd.h"
#include "minigames/MenuFruitHUD.h"
#include "minigames/MenuFruitRevive.h"
#include "minigames/PooledSliceableManager.h"
#include "minigames/Splat.h"
#include "minigames/TutorialFruit.h"
#include "runner/SwipeInputButton.h"
#include "tests/frontend/MenuWorld.h"

class FruitWorld : public MenuWorld {
protected:
    void SetUp() override {
        Start();
        SceneManager::Register("FruitCutting", FruitSceneBuilder::Build);
        SceneManager::LoadScene("FruitCutting");
        ASSERT_TRUE(world->engine->RunUntil([] { return FruitMinigameManager::manager.Get() != nullptr; }, 10));
        Frames(1);
        Random::Seed(11);
    }
    void Wait(float seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }
    static FruitMinigameManager& Game() { return *FruitMinigameManager::manager.Get(); }
    static MenuFruitHUD& Hud() { return *Game().menuFruitHUD.Get(); }
    static MenuFruitRevive& Revive() { return *Game().menuRevive.Get(); }
    static MenuFruitEnd& End() { return *Game().menuEnd.Get(); }
    static PooledSliceableManager& Pool() { return *PooledSliceableManager::Instance.Get(); }
    static Transform& BladeAt() { return Game().blade->transform(); }
    // Cuts the start fruit and waits out the countdown: play is on.
    void StartPlay() {
        Game().tutorialFruit->Cut(BladeAt());
        // The scene's own patterns stay out of the way: nothing is launched on its own.
        Game().currentShotDelay = 1e6f;
        Wait(FruitMinigameManager::CountdownSeconds + 0.1f);
    }
    // Throws one object of the kind from a fixed arc.
    static SliceableObject& Throw(FruitMinigameShotType kind) {
        SliceableObject* object = Pool().GetObject(kind);
        object->SetUp({0.0f, -4.5f, -2.0f}, {0.0f, 8.0f, -2.0f}, {1.0f, -4.5f, -2.0f});
        return *object;
    }
    // Frames until the object is gone (deactivated), at most `limit` seconds.
    float SecondsInAir(SliceableObject& o, float limit) {
        int n = 0;
        while (o.gameObject().activeSelf() && n < static_cast<int>(limit / kFrame)) {
            Frames(1);
            ++n;
        }
        return static_cast<float>(n) * kFrame;
    }
    static bool Shows(const MiniGameMenu& menu) { return menu.Panel && menu.Panel->activeSelf(); }
};
