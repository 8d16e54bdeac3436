#include "bench/ShippedCourse.h"

#include <atomic>
#include <ctime>
#include <string>
#include <utility>

#include "core/TempData.h"
#include "engine/TextResources.h"
#include "runner/HXSegmentManager.h"
#include "runner/KVSegmentLoader.h"
#include "runner/KVTileLoader.h"

namespace ShippedCourse {

bool Load(bool testMarks) {
    auto tiles = TextResources::Load(std::string("JSON/LevelData/") + KVTileLoader::TilesFileName);
    auto segments = TextResources::Load(std::string("JSON/LevelData/") + KVSegmentLoader::SegmentsFileName);
    if (!tiles || !segments) return false;
    KVTileParseResult t = KVTileLoader::LoadNonStatic(*tiles);
    if (t.error) return false;
    KVSegmentParseResult s = KVSegmentLoader::LoadNonStatic(*segments, t.tiles, testMarks);
    if (s.error) return false;
    HXSegmentManager::hasSortedLists = false;
    TempData::dict = std::move(t.tiles);
    TempData::segments = std::move(s.segments);
    TempData::sortedSegments.clear();
    TempData::tilesLoaded.store(true, std::memory_order_release);
    return true;
}

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace ShippedCourse
