/*
 * Waits StaySeconds in a routine begun by Start, then loads the main scene.
 */
#include "minigames/MinigameSceneStandIn.h"

#include "core/GameLoadingScreen.h"

void MinigameSceneStandIn::Start() { StartRoutine(ReturnToHouse()); }

Routine MinigameSceneStandIn::ReturnToHouse() {
    co_await Seconds(StaySeconds);
    GameLoadingScreen::LoadNewScene(SceneEnums::Main);
}
