#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editor/GUIPopup.h"
#include "editor/REBaseInstance.h"
#include "editor/RETileData.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/TestResets.h"
#include "core/records/SegmentSpawnLoc.h"

class RESegmentInstance;

// A tile in the workspace, in a segment or free-standing: a view over one shared tile record, to
// which it subscribes for its lifetime. It loads the tile's art model (by type, variation and the
// holding segment's location), keeps one child object per child record, draws the tile inspector
// and the tile's ground grid. Main thread.
class RETileInstance : public REBaseInstance, public RETileData::Subscriber {
public:
    // One child object and the record it shows (valid while the record is in its list).
    template <typename Record>
    struct Child {
        Record* record = nullptr;
        std::shared_ptr<REBaseInstance> object;
    };

    explicit RETileInstance(std::shared_ptr<RETileData> record);
    RETileInstance(const RETileInstance&) = delete;
    RETileInstance& operator=(const RETileInstance&) = delete;
    ~RETileInstance() override;

    std::shared_ptr<RETileData> data;
    // The children in record order; the tile owns them.
    std::vector<Child<REPowerupData>> editorPowerups;
    std::vector<Child<REObstacleData>> editorObstacles;
    std::vector<Child<RECoinData>> editorCoins;
    std::vector<Child<RECoinSetData>> editorCoinSets;
    std::vector<Child<RECoinCurveData>> editorCoinCurves;
    // The segment holding the tile, set when a segment adds, draws or lays it out; the
    // controller clears it for free tiles on every GUI pass.
    RESegmentInstance* currentParent = nullptr;
    int indexOnDraw = 0;
    int selectedIndex = 0;
    int oldVariation = -1;
    // The next child made from a record notice is offered for selection.
    bool selectNextCreatedObject = false;
    // Triangles per category for the inspector, in insertion order; rebuilt by AddToScene.
    std::vector<std::pair<std::string, int>> polyCounts;
    // The breakdown's "{0}: {1}" lines, written when it is taken, not on every pass.
    std::vector<std::string> polyCountLabels;
    GUIPopup typeDropDown;
    GUIPopup variationDropDown;

    // Slots of REBaseInstance.
    void DrawGUIInHierarchy(ImmediateGui& gui, int level) override;
    void DrawExpandedGUI(ImmediateGui& gui, int level) override;
    bool DrawInspectorWindow(ImmediateGui& gui, Vector2 pointer) override;
    std::string GetHeirarchyName() const override { return data ? data->Name : std::string(); }
    void UpdateGUIWidgets() override;
    void AddToScene(Transform* parent, Vector3 newPosition) override;
    void SetPosition(Vector3 newPosition) override;
    void RemoveFromScene() override;
    // The mesh's world position; zero without a mesh.
    Vector3 GetWorldPosition() const override;
    // The ground grid, as line segments for the desktop.
    void OnPostRender() override;
    // The mesh's transform; without a mesh one log line per tile object, and null.
    Transform* GetCurrentTransform() override;
    // Queues the removal of a child's record from the tile record; other objects are ignored.
    void RemoveChild(REBaseInstance* child) override;
    int GetPolyCountIncludingChildren() const override;
    void ForEachChild(const std::function<void(REBaseInstance&)>& visit) override;
    void Duplicate(const RECoinSetData& record) override;
    void Duplicate(const RECoinCurveData& record) override;
    void Duplicate(const REObstacleData& record);
    void Duplicate(const RECoinData& record);
    void Duplicate(const REPowerupData& record);
    void SetDirty() override {
        if (data) data->IsDirty = true;
    }

    // Record notices.
    void OnTileTypeChanged() override;
    void OnTileValuesReplaced() override;
    void OnCreated(RECoinData& coin) override;
    void OnCreated(RECoinSetData& set) override;
    void OnCreated(RECoinCurveData& curve) override;
    void OnCreated(REObstacleData& obstacle) override;
    void OnCreated(REPowerupData& powerup) override;
    void OnRemoved(const RECoinData& coin) override;
    void OnRemoved(const RECoinSetData& set) override;
    void OnRemoved(const RECoinCurveData& curve) override;
    void OnRemoved(const REObstacleData& obstacle) override;
    void OnRemoved(const REPowerupData& powerup) override;

    // Expands the tile; with the create-and-select key held, also asks to select `child`.
    void SelectChildObject(REBaseInstance& child);
    // Places the mesh for the corner layout: local position and turn about the vertical axis.
    void SetVisualPosition(float yRotation, Vector3 localPosition);
    // Counts the type's variations in the art set of the holding segment's location and
    // rebuilds the shared "Variation {0}" list when its size differs (always when forced).
    void UpdateVariationWidget(bool force);
    void UpdatePolyCounts();
    // The model address for the tile's type and variation in the holding segment's art set;
    // a variation outside the list shows entry 0 (one log line per tile object).
    std::string GetResourcePathFromType(EnCellType type, int variation) const;
    // Replaces the mesh with the model for type and variation, under the remembered parent.
    void SetMeshFromType(EnCellType type, int variation);
    // The location whose art set the tile uses: the holding segment's, Anywhere when free.
    SegmentSpawnLoc ArtLocation() const;
    // The stored variation is not an entry of the art set's list for the type.
    bool VariationOutsideArtSet() const;
    // Flips the active state of the mesh's first renderer object; false without a mesh or one.
    bool ToggleMeshVisibility();
    // The first renderer object under the mesh, or null.
    GameObject* FirstRendererObject() const;
    bool HasMesh() const { return tileMesh.Get() != nullptr; }
    GameObject* Mesh() const { return tileMesh.Get(); }
    Vector3 LocalPosition() const { return position; }

    // The shared "Variation {0}" entries.
    static const std::vector<std::string>& VariationNames();
    static void ResetForTests();

private:
    // Builds and places the object of one child record (and offers it for selection).
    template <typename Record>
    void AddChildFor(std::vector<Child<Record>>& list, Record& record, std::shared_ptr<REBaseInstance> object,
                     Vector3 localPosition);
    template <typename Record>
    void DropChildFor(std::vector<Child<Record>>& list, const Record& record);
    // Makes the child objects of every child record (construction and import).
    void BuildChildren();
    void DropAllChildren();
    // Puts every child into the scene under the mesh.
    void AddChildrenToScene();

    Ref<GameObject> tileMesh;
    Transform* parent = nullptr;
    Ref<GameObject> parentObject;
    Vector3 position;
    bool loggedBadTransform = false;
    bool loggedBadVariation = false;
};
HOPLARK_TEST_RESET(Game, RETileInstance, &RETileInstance::ResetForTests);
