#include "editor/testplay/RETestingEnvironmentStandIn.h"

#include "core/GameLoadingScreen.h"
#include "core/TempData.h"
#include "editor/REMain.h"
#include "engine/Input.h"
#include "engine/Time.h"

void RETestingEnvironmentStandIn::ReturnToEditor() {
    if (!REMain::IsInTestingMode) return;
    REMain::IsInTestingMode = false;
    GameLoadingScreen::LoadNewScene(SceneEnums::Editor);
}

void RETestingEnvironmentStandIn::Update() {
    TempData::deltaTime = Time::deltaTime();
    if (Input::GetKeyDown(KeyCode::Escape)) ReturnToEditor();
}
