/*
 * Supplies the hierarchy row, inspector frame, deferred operations and keyboard editing that
 * workspace objects share. Clicks made while drawing do not touch the selection directly: they go
 * through Later into the controller's pending list. Inspector drawing must pair BeginInspector
 * with EndInspector, since the first leaves an area and an id scope open. Keyboard edits reach the
 * object only through the callbacks passed in.
 */
#include "editor/REBaseInstance.h"

#include <algorithm>
#include <utility>

#include "editor/REMain.h"
#include "editor/REMainWindow.h"
#include "editor/RESettings.h"
#include "editor/REUtility.h"
#include "engine/ImmediateGui.h"
#include "engine/Input.h"

REBaseInstance::~REBaseInstance() {
    // Only a selected object is in the selection; records freed on a worker never are.
    if (!selected) return;
    if (REMain* main = REMain::Instance.Get()) {
        auto& list = main->selectedHierarchyObjects;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}

void REBaseInstance::Later(std::function<void(REBaseInstance&)> operation) {
    REMain* main = REMain::Instance.Get();
    if (!main || !operation) return;
    std::weak_ptr<REBaseInstance> weak = weak_from_this();
    if (!weak.expired()) {
        // The queue keeps no object alive. Locking holds the object for the length of the call, so
        // an operation that drops the last other reference does not free it while it runs.
        main->PendingGUIOperations.push_back([weak, op = std::move(operation)] {
            if (std::shared_ptr<REBaseInstance> self = weak.lock()) op(*self);
        });
    } else {
        // Not shared (a record being read, a test's object): it outlives the frame by contract.
        main->PendingGUIOperations.push_back([this, op = std::move(operation)] { op(*this); });
    }
}

void REBaseInstance::OnClickedInHeirarchy() {
    Later([](REBaseInstance& self) {
        if (REMain* m = REMain::Instance.Get()) m->SetSelectedHeirarchyObject(&self);
    });
}

void REBaseInstance::DrawHierarchyRow(ImmediateGui& gui, int level, bool expandable, const std::function<void()>& onClicked) {
    gui.BeginHorizontal();
    gui.Space(static_cast<float>(level) * RESettings::HeirarchyTabSize);
    const std::string name = GetHeirarchyName();
    if (expandable) {
        // In the row's own scope: the same path as "NAME/expand" without building it.
        gui.PushId(name);
        if (gui.Button("expand", expanded ? "-" : "+")) expanded = !expanded;
        gui.PopId();
    }
    const int clicks = gui.SelectableRow(name, name, selected);
    // Must be read straight after the row, because it reports on the last item drawn.
    const bool hovered = gui.LastItemHovered();
    auto click = [&] {
        if (onClicked) onClicked();
        else OnClickedInHeirarchy();
    };
    // The row's own press is button 0; the other buttons count when they go down over it.
    if (clicks > 0) click();
    for (int button = 1; button < 3; ++button)
        if (hovered && gui.MouseDown(button)) click();
    gui.EndHorizontal();
}

Rect REBaseInstance::InspectorHeaderRect() {
    // Leaves the hierarchy's width free on the right and rests the inspector on the bottom edge of
    // the reference screen.
    return {REMainWindow::originalWidth - RESettings::HierarchyWidth - RESettings::InspectorWidth,
            REMainWindow::originalHeight - RESettings::InspectorHeight, RESettings::InspectorWidth,
            RESettings::WindowHeaderHeight};
}

Rect REBaseInstance::InspectorBodyRect() {
    Rect header = InspectorHeaderRect();
    // The body takes what the header leaves of InspectorHeight, so a change to the header height
    // moves the dividing line but not the bottom edge.
    return {header.x, header.y + RESettings::WindowHeaderHeight, RESettings::InspectorWidth,
            RESettings::InspectorHeight - RESettings::WindowHeaderHeight};
}

void REBaseInstance::DrawInspectorHeader(ImmediateGui& gui, const std::string& inspectorName) {
    gui.BeginArea("Inspector header", InspectorHeaderRect());
    gui.PushId(inspectorName);
    gui.BeginHorizontal();
    REUtility::Label(gui, inspectorName, Color(0.2f, 1.0f, 0.2f, 1.0f));
    if (gui.Button("_", "_")) {
        Later([](REBaseInstance& self) {
            if (REMain* m = REMain::Instance.Get()) m->UnselectObjectIfSelected(&self);
        });
    }
    gui.EndHorizontal();
    gui.PopId();
    gui.EndArea();
}

void REBaseInstance::BeginInspector(ImmediateGui& gui, const std::string& title) {
    DrawInspectorHeader(gui, title);
    gui.BeginArea(title, InspectorBodyRect());
    gui.PushId(title);
}

bool REBaseInstance::EndInspector(ImmediateGui& gui, Vector2 pointer) {
    // Closes in the reverse order of BeginInspector: the id scope was opened inside the area.
    gui.PopId();
    gui.EndArea();
    return InspectorBodyRect().Contains(pointer);
}

bool REBaseInstance::IsSelectedInHierarchy() const {
    REMain* main = REMain::Instance.Get();
    // Asks the controller's selection rather than the selected flag, and answers false when there
    // is no controller.
    return main && main->IsObjectSelected(this);
}

float REBaseInstance::LaneStep(float x, bool right) {
    // With lanes 1.5 apart, a right step takes -1.5 to 0, -0.4 to 0 and 0.4 to 1.5. At 1.5 it
    // stays there, so a step cannot leave the outer lanes.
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
        // Set for D alone, so that the duplicate shortcut does not also slide the object sideways.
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
        // The position is read afresh for each key, so W and D held together add up to a diagonal;
        // a value read once before the loop would lose the earlier move. Scaling by deltaTime
        // keeps the speed independent of the frame rate.
        setPosition(position() + move.perSecond * deltaTime);
    }
    if (command && Input::GetKeyDown(KeyCode::D) && duplicate) duplicate();
    // Lane steps run after the held moves, so the snapped x replaces any sideways movement from
    // the same frame. They act once per press, and y and z are kept.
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
