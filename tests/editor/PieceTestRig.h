#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>
#include <string>

#include "editor/RECoinCurveInstance.h"
#include "editor/RECoinInstance.h"
#include "editor/RECoinSetInstance.h"
#include "editor/REMain.h"
#include "editor/REObstacleInstance.h"
#include "editor/REPowerupInstance.h"
#include "editor/RETileData.h"
#include "editor/RETileInstance.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/RecordingGui.h"
#include "engine/Transform.h"
#include "engine/WorldLines.h"
#include "tests/editor/EditorSceneFixture.h"

// The objects a tile object made for one kind of child record, in record order.
template <typename Object, typename Record>
std::vector<Object*> ChildrenOf(const std::vector<RETileInstance::Child<Record>>& list) {
    std::vector<Object*> out;
    for (const auto& c : list) out.push_back(static_cast<Object*>(c.object.get()));
    return out;
}

// The editor controller over an empty level, a tile record and two tile objects in the scene
// that show it (the same tile in two places of the workspace). The controller's frame runs each selected
// object's keyboard editing; Pass draws an inspector into the recording GUI.
class PieceTestRig : public EditorSceneFixture {
protected:
    void SetUp() override {
        EditorSceneFixture::SetUp();
        Input::ResetForTests();
        REMain::SelectLevel((user.path() / "levels").string(), "ServerData");
        main = GameObject::Create("Editor", nullptr)->AddComponent<REMain>();
        Step();
        record->Name = "Tile A";
        record->SetType(EnCellType::Run);
        tileA = std::make_shared<RETileInstance>(record);
        tileA->AddToScene(nullptr, Vector3{0, 0, 0});
        tileB = std::make_shared<RETileInstance>(record);
        tileB->AddToScene(nullptr, Vector3{79.98f, 0, 0});
    }
    void TearDown() override {
        tileA.reset();
        tileB.reset();
        Input::ResetForTests();
        EditorSceneFixture::TearDown();
    }

    void Step(float dt = 1.0f / 60) { engine.Step(dt); }
    void Key(KeyCode key, bool down) { Input::QueueKey(key, down); }
    // Holds `key` over `frames` frames of `dt`, then lets it go.
    void Hold(KeyCode key, int frames, float dt) {
        Key(key, true);
        for (int i = 0; i < frames; ++i) Step(dt);
        Key(key, false);
        Step(dt);
    }
    // A tap: down for one frame, up the next.
    void Tap(KeyCode key) {
        Key(key, true);
        Step();
        Key(key, false);
        Step();
    }
    // One inspector pass of `object` into the controller's recording GUI.
    template <typename Object>
    void Pass(Object& object) {
        RecordingGui& gui = main->recordingGui;
        gui.BeginPass();
        object.DrawInspectorWindow(gui, Vector2{});
        gui.EndPass();
    }
    RecordingGui& Gui() { return main->recordingGui; }
    // The pending operations queued by the passes, run as the controller's next frame does.
    void RunPending() { Step(); }
    int LineCount() const { return static_cast<int>(WorldLines::Segments().size()); }
    // The lines one gizmo pass of `object` adds.
    static int GizmoLines(REBaseInstance& object) {
        WorldLines::Clear();
        object.OnPostRender();
        return static_cast<int>(WorldLines::Segments().size());
    }
    static Transform& MeshOf(RETileInstance& tile) { return tile.Mesh()->GetTransform(); }

    REMain* main = nullptr;
    std::shared_ptr<RETileData> record = std::make_shared<RETileData>();
    // The same tile record shown twice, as in two segments.
    std::shared_ptr<RETileInstance> tileA;
    std::shared_ptr<RETileInstance> tileB;
};
