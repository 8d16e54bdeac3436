#pragma once
#include <memory>
#include <string>
#include <vector>

#include "editor/REBaseInstance.h"
#include "editor/RETileData.h"
#include "runner/SegmentSpawnLoc.h"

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
