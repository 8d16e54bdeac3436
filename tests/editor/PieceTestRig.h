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

// A tile object with a model of its own (a bare scene object) that the objects on it hang from.
// Like the editor's tile it builds an object for each child record the record gains (and puts it
// into the scene) and drops it when the record loses it; it counts the gizmo passes handed up.
class PieceTestTile : public RETileInstance {
public:
    explicit PieceTestTile(std::shared_ptr<RETileData> record, Vector3 at = {})
        : RETileInstance(std::move(record)), mesh(GameObject::Create("TileMesh")) {
        mesh->GetTransform().localPosition = at;
    }
    Transform* GetCurrentTransform() override { return mesh.Get() ? &mesh->GetTransform() : nullptr; }
    void OnPostRender() override { ++postRenders; }
    void RemoveChild(REBaseInstance* child) override {
        if (auto* set = dynamic_cast<RECoinSetInstance*>(child)) data->RemoveCoinSet(*set->Data);
        if (auto* curve = dynamic_cast<RECoinCurveInstance*>(child)) data->RemoveCoinCurve(*curve->data);
    }
    void Duplicate(const RECoinSetData& set) override { data->DuplicateCoinSet(set); }
    void Duplicate(const RECoinCurveData& curve) override { data->DuplicateCoinCurve(curve); }

    void OnCreated(REPowerupData& r) override { Add(powerups, REPowerupInstance::Create(*this, r), r.Position()); }
    void OnCreated(REObstacleData& r) override { Add(obstacles, REObstacleInstance::Create(*this, r), r.StartPosition()); }
    void OnCreated(RECoinSetData& r) override { Add(coinSets, RECoinSetInstance::Create(*this, r), r.Position()); }
    void OnCreated(RECoinCurveData& r) override { Add(coinCurves, RECoinCurveInstance::Create(*this, r), r.Position()); }
    void OnCreated(RECoinData& r) override { Add(coins, RECoinInstance::Create(*this, r), r.Position()); }
    void OnRemoved(const REPowerupData& r) override { Drop(powerups, [&](auto& o) { return o->Data == &r; }); }
    void OnRemoved(const REObstacleData& r) override { Drop(obstacles, [&](auto& o) { return o->data == &r; }); }
    void OnRemoved(const RECoinSetData& r) override { Drop(coinSets, [&](auto& o) { return o->Data == &r; }); }
    void OnRemoved(const RECoinCurveData& r) override { Drop(coinCurves, [&](auto& o) { return o->data == &r; }); }
    void OnRemoved(const RECoinData& r) override { Drop(coins, [&](auto& o) { return o->Data == &r; }); }

    Ref<GameObject> mesh;
    int postRenders = 0;
    std::vector<std::shared_ptr<REPowerupInstance>> powerups;
    std::vector<std::shared_ptr<REObstacleInstance>> obstacles;
    std::vector<std::shared_ptr<RECoinSetInstance>> coinSets;
    std::vector<std::shared_ptr<RECoinCurveInstance>> coinCurves;
    std::vector<std::shared_ptr<RECoinInstance>> coins;

private:
    template <typename List, typename Object>
    void Add(List& list, Object object, Vector3 at) {
        list.push_back(object);
        object->AddToScene(GetCurrentTransform(), at);
    }
    template <typename List, typename Match>
    void Drop(List& list, Match match) {
        auto it = std::find_if(list.begin(), list.end(), match);
        if (it == list.end()) return;
        (*it)->RemoveFromScene();
        list.erase(it);
    }
};

// The editor controller over an empty level, a tile record and two tile objects that show it
// (the same tile in two places of the workspace). The controller's frame runs each selected
// object's keyboard editing; Pass draws an inspector into the recording GUI.
class PieceTestRig : public EditorSceneFixture {
protected:
    void SetUp() override {
        EditorSceneFixture::SetUp();
        Input::ResetForTests();
        REMain::SelectLevel((user.path() / "levels").string(), "ServerData");
        main = GameObject::Create("Editor", nullptr)->AddComponent<REMain>();
        Step();
        tileA = std::make_unique<PieceTestTile>(record, Vector3{0, 0, 0});
        tileB = std::make_unique<PieceTestTile>(record, Vector3{79.98f, 0, 0});
    }
    void TearDown() override {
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
        object.DrawInspectorWindow();
        gui.EndPass();
    }
    RecordingGui& Gui() { return main->recordingGui; }
    // The pending operations queued by the passes, run as the controller's next frame does.
    void RunPending() { Step(); }
    int LineCount() const { return static_cast<int>(WorldLines::Segments().size()); }

    REMain* main = nullptr;
    std::shared_ptr<RETileData> record = std::make_shared<RETileData>();
    std::unique_ptr<PieceTestTile> tileA;
    std::unique_ptr<PieceTestTile> tileB;
};
