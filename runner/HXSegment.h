#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/records/CourseTables.h"
#include "core/records/SegmentSpawnLoc.h"
#include "runner/KVTile.h"

// One segment: a named run of tiles that the segment manager queues as a unit.
class HXSegment {
public:
    std::string name;
    // The segment's tiles in course order; shared with the tile table.
    std::vector<std::shared_ptr<KVTile>> definitions;
    // False while the segment is locked after use.
    bool canUseSegment = true;
    bool randomSpawnTokens = true;
    // Seconds the segment stays locked after it has been queued.
    float timeUntilNextAllowed = 0.0f;
    // Bounds of the run speed (units of TempData.playerRunSpeed, despite the names) at which
    // the segment may be chosen; maxSpawnDistance 0 means no upper bound.
    float minSpawnDistance = 0.0f;
    float maxSpawnDistance = 10.0f;

    // Makes the segment unusable for the given seconds of the game clock (TempData::time, read
    // as now). The lock is kept as its start and length, so it ends on its own even when the
    // scene that was current at the time is gone.
    void LockSegmentForTime(float seconds, float now) {
        canUseSegment = false;
        lockedAt = now;
        lockSeconds = seconds;
    }
    // Lifts a lock whose time has passed; a clock that went back (a new game clock) lifts it too.
    void RefreshLock(float now) {
        if (!canUseSegment && (now >= lockedAt + lockSeconds || now < lockedAt)) ClearLock();
    }
    void ClearLock() {
        canUseSegment = true;
        lockedAt = 0.0f;
        lockSeconds = 0.0f;
    }

private:
    float lockedAt = 0.0f;
    float lockSeconds = 0.0f;
};
