#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/GUIPopup.h"
#include "editor/REBaseInstance.h"
#include "editor/RETileData.h"
#include "editor/RETileInstance.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Vector3.h"
#include "core/records/SegmentSpawnLoc.h"
#include "runner/enCellDir.h"

// An editor segment: its record as the segment file stores it, and its workspace object. The
// record's tile list (`tiles`, what the file stores) and the tile objects that show those records
// in the workspace (`tileObjects`) are kept in step: the segment's own operations change both,
// and any other change to `tiles` is followed on the next Refresh or AddToScene. A copy takes
// the record only; its tile objects are made anew. Main thread.
class RESegmentInstance : public REBaseInstance {
public:
    RESegmentInstance() = default;
    RESegmentInstance(const RESegmentInstance& other);
    RESegmentInstance& operator=(const RESegmentInstance& other);
    ~RESegmentInstance() override;

    std::string Name;
    bool ShouldTest = false;
    // Development segment; the runner skips it.
    bool isEditorDevVersion = false;
    bool shouldSpawnRandomTokens = true;
    int MaxPolyCount = 0;
    SegmentSpawnLoc segmentLocation = SegmentSpawnLoc::Anywhere;
    // The segment's tiles in course order; the records belong to the master tile list.
    std::vector<std::shared_ptr<RETileData>> tiles;
    // Run speeds bounding where the runner may choose the segment; MaxSpawn 0 = no bound.
    float MinSpawn = 0.0f;
    float MaxSpawn = 0.0f;
    // Bookkeeping only: the save writes every segment.
    bool isDirty = true;
    // The tile objects, one per entry of `tiles` once in step; the segment owns them.
    std::vector<std::shared_ptr<RETileInstance>> tileObjects;
    GUIPopup typeDropDown;

    // Length of one tile along the course, in world units.
    static constexpr float TileLength = 39.99f;
    // Where tile k's mesh stands relative to the segment's root and which way it faces.
    struct TilePlacement {
        Vector3 position;
        enCellDir heading = enCellDir::North;
        // Turn about the vertical axis, heading x 90 degrees.
        float yRotation = 0.0f;
    };
    // The corner layout: from the origin heading North, each tile is placed, a CornerLeft turns
    // the heading left and a CornerRight right, then the point moves one tile length in the new
    // heading (North +z, East +x, South -z, West -x). One entry per tile, in order.
    std::vector<TilePlacement> CornerLayout() const;

    // The sequential triangle measure: the largest sum of `window` consecutive tiles' counts
    // (tiles past the end count 0); 0 without tiles.
    static int SequentialPolys(const std::vector<int>& perTile, int window);

    // The compact segment record.
    std::string ConstructJSONString() const;

    // A different location marks the segment dirty; in the scene every tile's variation goes
    // back to 0 and its mesh is rebuilt from the new location's art set.
    void SetSegmentLocation(SegmentSpawnLoc location);
    // Appends the tile (record and object); with `addToScene` and the segment in the scene the
    // tile's mesh is made and the corners laid out.
    void AddTileToSegment(const std::shared_ptr<RETileInstance>& tile, bool addToScene = true);
    void AddTileToSegment(const std::shared_ptr<RETileData>& tile, bool addToScene = true);
    // Swap with the neighbour when there is one; the tiles are re-placed in every case.
    void MoveTileUpList(RETileInstance* tile);
    void MoveTileDownList(RETileInstance* tile);
    // Takes the tile out (deselected, out of the scene) when the segment holds it.
    void RemoveTileFromList(RETileInstance* tile);
    // 0 outside the list, else the tile's count with its children.
    int GetPolysAtTileIndex(int index) const;
    int GetMaxPolys(int numTilesToCheck) const;
    // The corner layout applied to the tile meshes; tiles without a mesh are skipped.
    void UpdateVisualsForCorners();
    // Makes `tileObjects` show `tiles`, in order, keeping the objects of records still there.
    void SyncTileObjects();
    // The segment's root object while it is in the scene.
    GameObject* Root() const { return renderParent.Get(); }
    // Flips the first renderer object of every tile that has one to the opposite of the first
    // such tile's state; false when no tile has a mesh.
    bool ToggleAllTiles();

    std::string GetHeirarchyName() const override { return isEditorDevVersion ? Name + " [DEV]" : Name; }
    void DrawGUIInHierarchy(ImmediateGui& gui, int level) override;
    void DrawExpandedGUI(ImmediateGui& gui, int level) override;
    bool DrawInspectorWindow(ImmediateGui& gui, Vector2 pointer) override;
    void UpdateGUIWidgets() override;
    void AddToScene(Transform* parent, Vector3 newPosition) override;
    void SetPosition(Vector3 newPosition) override;
    void RemoveFromScene() override;
    void RefreshPositions() override;
    Vector3 GetWorldPosition() const override;
    int GetPolyCountIncludingChildren() const override;
    void ForEachChild(const std::function<void(REBaseInstance&)>& visit) override {
        for (const auto& tile : tileObjects) visit(*tile);
    }
    void Refresh() override;

private:
    // The spawn-distance fields: a finite number not below 0 that differs is stored.
    void SpawnField(ImmediateGui& gui, const char* id, float& value);

    Ref<GameObject> renderParent;
    Vector3 position;
};
