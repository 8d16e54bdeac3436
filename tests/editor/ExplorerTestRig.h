#pragma once
#include <memory>
#include <string>

#include "editor/BaseWindow.h"
#include "editor/REMain.h"
#include "engine/GameObject.h"
#include "engine/RecordingGui.h"
#include "tests/editor/EditorSceneFixture.h"

// An editor controller with no level pair on disk (the built-in course), lists replaced by the
// test; the controller's own recording GUI draws the screen and its windows every frame.
class ExplorerTestRig : public EditorSceneFixture {
protected:
    void SetUp() override {
        EditorSceneFixture::SetUp();
        RovOziv::BaseWindow::screenSize = {1280, 800};
        REMain::SelectLevel((user / "levels").string(), "ServerData");
        main = GameObject::Create("Editor", nullptr)->AddComponent<REMain>();
        engine.Step(1.0f / 60);
        main->masterSegments.clear();
        main->masterTiles.clear();
        main->workspaceSegments.clear();
        main->workspaceTiles.clear();
        main->selectedHierarchyObjects.clear();
        main->dialogs.clear();
    }

    std::shared_ptr<RESegmentInstance> AddSegment(const std::string& name) {
        auto segment = std::make_shared<RESegmentInstance>();
        segment->Name = name;
        main->masterSegments.push_back(segment);
        return segment;
    }

    std::shared_ptr<RETileData> AddTile(const std::string& name) {
        auto tile = std::make_shared<RETileData>();
        tile->Name = name;
        main->masterTiles.push_back(tile);
        return tile;
    }

    // The pass that sees the input queued before it, then the frame update that runs what it queued.
    void Frame() {
        engine.Step(1.0f / 60);
        engine.Step(1.0f / 60);
    }
    void Click(const std::string& path, int count = 1) {
        gui().Click(path, count);
        Frame();
    }
    void Type(const std::string& path, const std::string& text) {
        gui().Type(path, text);
        Frame();
    }
    RecordingGui& gui() { return main->recordingGui; }

    int RowsUnder(const std::string& prefix) {
        int rows = 0;
        for (const RecordingGui::Item& item : main->recordingGui.Items())
            rows += item.kind == "row" && item.path.rfind(prefix, 0) == 0;
        return rows;
    }

    REMain* main = nullptr;
};
