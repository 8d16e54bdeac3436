#include "editor/testplay/RETestingEnvironmentStandIn.h"

#include "core/TempData.h"
#include "editor/testplay/RENMenuManager.h"
#include "editor/testplay/REcsDashmere.h"
#include "engine/Input.h"
#include "engine/Time.h"

void RETestingEnvironmentStandIn::ReturnToEditor() { REcsDashmere::GoBackToLevelEditor(); }

void RETestingEnvironmentStandIn::Update() {
    TempData::deltaTime = Time::deltaTime();
    // With the test-play screens the back key is theirs (the title asks before going back).
    if (RENMenuManager::Manager) return;
    if (Input::GetKeyDown(KeyCode::Escape)) ReturnToEditor();
}
