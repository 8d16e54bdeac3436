/*
 * Prepares the process-wide state that a benchmarked run reads, in the order ResetStores, Load,
 * StartScene: the stores are reset and pointed at the test data, the level tables are parsed and
 * published in TempData, and the scene is loaded and stepped until its controller has cells. A
 * separate clock function gives the CPU time of the calling thread.
 */
#include "bench/ShippedCourse.h"

#include <atomic>
#include <ctime>
#include <memory>
#include <string>
#include <utility>

#include "core/SaveData.h"
#include "core/StateHost.h"
#include "core/TempData.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/TextResources.h"
#include "engine/Time.h"
#include "runner/CsDashmere.h"
#include "runner/HXSegmentManager.h"
#include "runner/KVSegmentLoader.h"
#include "runner/KVTileLoader.h"
#include "runner/VornEnvironmentManager.h"
#include "screens/GameStateHost.h"
#include "tests/support/TestDataDir.h"

namespace ShippedCourse {

void ResetStores() {
    Log::SetMinimumLevel(LogLevel::Error);
    TempData::ResetForTests();
    HXSegmentManager::ResetForTests();
    KVTileLoader::ResetForTests();
    PlayerPrefs::ResetForTests();
    SaveData::ResetForTests();
    Time::ResetForTests();
    Random::Seed(7);
    TextResources::SetDataDirectory(HOPLARK_TEST_DATA_DIR);
    Assets::ResetForTests();
    VornEnvironmentManager::Instance().Initialise();
    // The run reaches the missions, the challenge and the coin meter's tile rule as in the game.
    StateHost::Install(std::make_shared<GameStateHost>());
}

bool Load(bool testMarks) {
    auto tiles = TextResources::Load(std::string("JSON/LevelData/") + KVTileLoader::TilesFileName);
    auto segments = TextResources::Load(std::string("JSON/LevelData/") + KVSegmentLoader::SegmentsFileName);
    if (!tiles || !segments) return false;
    // Tiles are parsed first because the segments are read against them. Both results stay local
    // until both have parsed, so a failure leaves the tables in TempData as they were.
    KVTileParseResult t = KVTileLoader::LoadNonStatic(*tiles);
    if (t.error) return false;
    KVSegmentParseResult s = KVSegmentLoader::LoadNonStatic(*segments, t.tiles, testMarks);
    if (s.error) return false;
    HXSegmentManager::hasSortedLists = false;
    TempData::dict = std::move(t.tiles);
    TempData::segments = std::move(s.segments);
    TempData::sortedSegments.clear();
    // Set last, with release order: a thread that reads true with acquire order also sees the
    // tables written above.
    TempData::tilesLoaded.store(true, std::memory_order_release);
    return true;
}

bool StartScene(Engine& engine, const std::string& name, std::function<CsDashmere*(Scene&)> build) {
    // Held by the registered builder, which the registry keeps past this call.
    auto controller = std::make_shared<CsDashmere*>(nullptr);
    SceneManager::ClearRegistry();
    SceneManager::Register(name, [controller, build = std::move(build)](Scene& scene) { *controller = build(scene); });
    SceneManager::LoadScene(name);
    // The pointer is tested before the cells because it stays null until the builder has run.
    return engine.RunUntil([controller] { return *controller && !(*controller)->cells.empty(); }, 30, Frame);
}

// Only the difference between two readings on the same thread means anything; time spent asleep or
// on other threads is not counted.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace ShippedCourse
