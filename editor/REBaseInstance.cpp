#include "editor/REBaseInstance.h"

#include "editor/REMain.h"
#include "editor/RESettings.h"
#include "editor/REUtility.h"
#include "engine/Input.h"

void REBaseInstance::OnClickedInHeirarchy() {
    REMain* main = REMain::Instance.Get();
    if (!main) return;
    main->PendingGUIOperations.push_back([this] {
        if (REMain* m = REMain::Instance.Get()) m->SetSelectedHeirarchyObject(this);
    });
}

bool REBaseInstance::IsSelectedInHierarchy() const {
    REMain* main = REMain::Instance.Get();
    return main && main->IsObjectSelected(this);
}

float REBaseInstance::LaneStep(float x, bool right) {
    if (right) return x >= 0.0f ? RESettings::LaneWidth : 0.0f;
    return x <= 0.0f ? -RESettings::LaneWidth : 0.0f;
}

void REBaseInstance::KeyboardEdit(float deltaTime, bool guiWantsText, const std::function<Vector3()>& position,
                                  const std::function<void(Vector3)>& setPosition, const std::function<void()>& duplicate) {
    if (guiWantsText) return;
    const bool command = REUtility::CommandControlHeld();
    struct Held {
        KeyCode key;
        Vector3 perSecond;
        bool notWithCommand;
    };
    const Held moves[] = {
        {KeyCode::W, {0, 0, RESettings::ObjectMoveSpeedZ}, false},
        {KeyCode::S, {0, 0, -RESettings::ObjectMoveSpeedZ}, false},
        {KeyCode::A, {-RESettings::ObjectMoveSpeedX, 0, 0}, false},
        {KeyCode::D, {RESettings::ObjectMoveSpeedX, 0, 0}, true},
        {KeyCode::R, {0, RESettings::ObjectMoveSpeedY, 0}, false},
        {KeyCode::F, {0, -RESettings::ObjectMoveSpeedY, 0}, false},
    };
    for (const Held& move : moves) {
        if (!Input::GetKey(move.key) || (move.notWithCommand && command)) continue;
        setPosition(position() + move.perSecond * deltaTime);
    }
    if (command && Input::GetKeyDown(KeyCode::D) && duplicate) duplicate();
    if (Input::GetKeyDown(KeyCode::LeftBracket)) {
        Vector3 p = position();
        p.x = LaneStep(p.x, false);
        setPosition(p);
    }
    if (Input::GetKeyDown(KeyCode::RightBracket)) {
        Vector3 p = position();
        p.x = LaneStep(p.x, true);
        setPosition(p);
    }
}
