/*
 * Turns changes in game state into calls on the registered components. `paused` and `currentSpeed`
 * remember what was last applied, so a pause, a resume or a new multiplier goes out once, while
 * the tutorial's speed is written again on frames with no such change.
 */
#include "runner/AnimationSpeedController.h"

#include "core/SaveData.h"
#include "core/TempData.h"
#include "runner/AnimationSpeed.h"

void AnimationSpeedController::Update() {
    // An operation changes only clip speeds, never the list, so it is walked directly.
    if (TempData::gameState != GameState::Pause) {
        if (paused) {
            paused = false;
            for (AnimationSpeed* a : AnimationPauseList) a->ResumeAnimations();
        } else if (currentSpeed != TempData::updateTimeMultiplier) {
            // A multiplier changed during a pause still differs here, so it goes out on the second
            // running frame.
            currentSpeed = TempData::updateTimeMultiplier;
            for (AnimationSpeed* a : AnimationPauseList) a->SlowMoAnimations();
        } else if (!SaveData::CompletedTutorial()) {
            bool fullSpeed = TempData::tutorialSpeed == 1.0f;
            for (AnimationSpeed* a : AnimationPauseList) {
                if (fullSpeed) {
                    a->UpdateNormalSpeed();
                } else {
                    a->UpdateTutorialSpeed();
                }
            }
        }
    } else if (!paused) {
        paused = true;
        for (AnimationSpeed* a : AnimationPauseList) a->PauseAnimations();
    }
}
