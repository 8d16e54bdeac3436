#include "editor/testplay/RETestingEnvironmentStandIn.h"

#include "core/TempData.h"
#include "editor/testplay/REcsDashmere.h"
#include "engine/Input.h"
#include "engine/Time.h"

void RETestingEnvironmentStandIn::ReturnToEditor() { REcsDashmere::GoBackToLevelEditor(); }

void RETestingEnvironmentStandIn::Update() {
    TempData::deltaTime = Time::deltaTime();
    if (Input::GetKeyDown(KeyCode::Escape)) ReturnToEditor();
}
