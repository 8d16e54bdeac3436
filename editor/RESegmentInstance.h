#pragma once
#include <memory>
#include <string>
#include <vector>

#include "editor/REBaseInstance.h"
#include "editor/RETileData.h"
#include "engine/Vector3.h"
#include "runner/SegmentSpawnLoc.h"
#include "runner/enCellDir.h"

// An editor segment: its record as the segment file stores it, and its workspace object. Until
// the segment's scene objects exist it keeps only where the controller placed it.
class RESegmentInstance : public REBaseInstance {
public:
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

    std::string GetHeirarchyName() const override { return Name; }
    void AddToScene(Transform* parent, Vector3 newPosition) override {
        (void)parent;
        position = newPosition;
    }
    void SetPosition(Vector3 newPosition) override { position = newPosition; }
    Vector3 GetWorldPosition() const override { return position; }

private:
    Vector3 position;
};
