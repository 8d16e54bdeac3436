/*
 * Drives the course streaming without the game around it and writes down what a cursor passes.
 * PrintStream resets the shared run state, loads both level tables, steps a scene holding the pool
 * and the controller, then moves the cursor cell by cell through StreamRun, whose frames also ask
 * for new cells. The parts talk mostly through TempData rather than arguments, so reset, load,
 * scene and run start must keep that order.
 */
#include "runner/KVStreamReport.h"

#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "core/GameConstants.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/TextResources.h"
#include "engine/Time.h"
#include "runner/CsDashmere.h"
#include "runner/HXSegmentManager.h"
#include "runner/KVSegmentLoader.h"
#include "runner/KVTileLoader.h"
#include "runner/PoolingManager.h"
#include "runner/VornEnvironmentManager.h"
#include "runner/RunHost.h"

namespace {
constexpr float FrameSeconds = 1.0f / 60.0f;
// The cursor gives up when the course stops growing for this long (a broken table).
constexpr int MaxFramesPerCell = 60 * 600;
constexpr const char* SceneName = "StreamReport";

std::string Fixed(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    return buffer;
}

// A cell without a tile prints empty quotes for name and segment, and an empty model address
// prints as a dash, so the columns stay in place.
std::string CellLine(int index, const stCell& cell) {
    const KVTile* tile = cell.TileDefinition.get();
    const Vector3 p = cell.cellPosition;
    std::string line = std::to_string(index) + "  (" + Fixed(p.x) + ", " + Fixed(p.y) + ", " + Fixed(p.z) + ")  " +
                       std::string(LevelEnumName(cell.cellDirection)) + "  " + std::string(LevelEnumName(cell.cellType)) +
                       "  " + std::string(LevelEnumName(cell.cellSubTheme)) + "  \"" + (tile ? tile->name : "") +
                       "\"  \"" + (tile ? tile->segment : "") + "\"  " +
                       (cell.cellModelAddress.empty() ? std::string("-") : cell.cellModelAddress);
    return line;
}

std::size_t PoolInstances(const PoolingManager& pool) {
    std::size_t total = 0;
    for (const auto& [path, managed] : pool.objectPools) total += managed->InstanceCount();
    return total;
}

// A level table pair read at once from the built-in resources, published as the loaders would.
std::string LoadCourse() {
    const std::string tilesPath = std::string("JSON/LevelData/") + KVTileLoader::TilesFileName;
    const std::string segmentsPath = std::string("JSON/LevelData/") + KVSegmentLoader::SegmentsFileName;
    std::optional<std::string> tilesText = TextResources::Load(tilesPath);
    std::optional<std::string> segmentsText = TextResources::Load(segmentsPath);
    if (!tilesText || !segmentsText) return (tilesText ? segmentsPath : tilesPath) + " is missing";
    KVTileParseResult tiles = KVTileLoader::LoadNonStatic(*tilesText);
    if (tiles.error) return tiles.error->ToString();
    // Segments are parsed against the tile table, so this must come before that table is moved
    // into TempData.
    KVSegmentParseResult segments = KVSegmentLoader::LoadNonStatic(*segmentsText, tiles.tiles, false);
    if (segments.error) return segments.error->ToString();
    HXSegmentManager::hasSortedLists = false;
    TempData::dict = std::move(tiles.tiles);
    TempData::segments = std::move(segments.segments);
    TempData::sortedSegments.clear();
    // The release store comes last, so a thread that sees the flag through an acquire load also
    // sees the filled tables.
    TempData::tilesLoaded.store(true, std::memory_order_release);
    return {};
}

// The report's run has no screens around it but counts as showing its in-run display: the theme
// clock runs only while that shows.
class DisplayShowingHost : public NoRunHost {
public:
    bool RunDisplayShowing() const override { return true; }
};

// The per-frame steps of a playing run that move the course: clock, theme clock, portal timer,
// the pet cursor, the cells and the streaming.
struct StreamRun {
    CsDashmere& controller;
    Engine& engine;

    void Frame() {
        engine.Step(FrameSeconds);
        TempData::time = Time::time();
        TempData::deltaTime = Time::deltaTime();
        HXSegmentManager::Update(controller.Host());
        const enCellSubTheme sub = TempData::currentSubTheme;
        // Time in these two sub-themes is counted separately and leaves portalTimer standing
        // still.
        if (sub == enCellSubTheme::WildWest || sub == enCellSubTheme::MinecartMinigame)
            TempData::timeInPortals += TempData::deltaTime;
        else
            TempData::portalTimer += TempData::deltaTime;
        controller.UpdateCells();
        controller.CreateNewCellsIfNeeded(false);
    }

    // Runs until the cursor steps into the next cell; false when there is none to step into.
    bool AdvanceCursor() {
        // 36000 frames of 1/60 second are ten minutes of run time without entering a new cell.
        for (int frame = 0; frame < MaxFramesPerCell; ++frame) {
            Frame();
            TempData::playerTimer += TempData::playerRunSpeed * TempData::deltaTime;
            if (TempData::playerTimer < 1.0f) continue;
            std::shared_ptr<stCell> next = TempData::playerCurrentCell ? TempData::playerCurrentCell->Next() : nullptr;
            if (!next) {
                // Held at the cell's end until a later frame finds a next cell; otherwise the
                // waiting time would pile up and be spent as a rush through several cells.
                TempData::playerTimer = 1.0f;
                continue;
            }
            // The remainder carries over: a timer of 1.04 becomes 0.04 in the new cell, so no
            // distance is lost at the border.
            TempData::playerTimer -= 1.0f;
            TempData::playerCurrentCell = next;
            next->visited = true;
            TempData::AddDistanceToRun(25);
            return true;
        }
        return false;
    }
};
}  // namespace

std::string KVStreamReport::PrintStream(int cellCount, std::uint64_t seed, bool* ok) {
    if (ok) *ok = true;
    auto fail = [ok](std::string text) {
        if (ok) *ok = false;
        return text;
    };
    Engine engine;
    Random::Seed(seed);
    TempData::ResetForTests();
    HXSegmentManager::ResetForTests();
    VornEnvironmentManager::Instance().Initialise();
    if (std::string error = LoadCourse(); !error.empty()) return fail("course not loaded: " + error);

    SceneManager::Register(SceneName, [](Scene& scene) {
        scene.CreateGameObject("PoolingManager")->AddComponent<PoolingManager>();
        scene.CreateGameObject("CsDashmere")->AddComponent<CsDashmere>()->host = std::make_shared<DisplayShowingHost>();
    });
    SceneManager::LoadScene(SceneName);
    // The instances are looked up after this step; if the scene did not come up they are null and
    // the report ends.
    engine.Step(FrameSeconds);
    CsDashmere* controller = CsDashmere::Instance.Get();
    PoolingManager* pool = PoolingManager::instance.Get();
    if (!controller || !pool) return fail("stream not started: the report scene did not load");

    // The first frame of "Main" and the start of a run.
    SaveData::SetCompletedTutorial(true);
    // Draws below 50 start the course in Park1; the others leave the sub-theme as it is. The draw
    // depends on the seed set above.
    if (Random::Range(0, 100) < 50) TempData::currentSubTheme = enCellSubTheme::Park1;
    // No engine step runs between here and the check for empty cells, so CreateCells has to put
    // down its start cell before its first wait.
    controller->StartRoutine(controller->CreateCells());
    TempData::ResetData();
    TempData::gameState = GameState::Playing;
    if (controller->cells.empty()) return fail("stream not started: no start cell");
    TempData::playerCurrentCell = controller->cells.front();
    // The cursor starts inside the first cell, with 0.652 of it left to run.
    TempData::playerTimer = 0.348f;

    StreamRun run{*controller, engine};
    std::string out;
    std::vector<std::pair<int, std::size_t>> samples;
    std::vector<std::string> themes;
    for (int index = 0; index < cellCount; ++index) {
        if (index > 0 && !run.AdvanceCursor()) {
            out += "the course stopped growing after " + std::to_string(index) + " cells\n";
            break;
        }
        const stCell& cell = *TempData::playerCurrentCell;
        const std::string theme(LevelEnumName(cell.cellSubTheme));
        // Only changes are kept: cells in A, A, B, A give A, B, A, counted as two transitions
        // below.
        if (themes.empty() || themes.back() != theme) themes.push_back(theme);
        out += CellLine(index, cell) + "\n";
        // Samples fall after cells 25, 50, 75 and so on; a report of fewer than 25 cells has none.
        if ((index + 1) % 25 == 0) samples.emplace_back(index + 1, PoolInstances(*pool));
    }

    out += "sub-themes:";
    for (std::size_t i = 0; i < themes.size(); ++i) out += (i ? " -> " : " ") + themes[i];
    // The empty case needs its own branch because 0 - 1 on an unsigned size would wrap to a huge
    // number.
    out += "\ntheme transitions: " + std::to_string(themes.empty() ? 0 : themes.size() - 1) + "\n";
    out += "pool instances after cells:";
    for (const auto& [cells, count] : samples) out += " " + std::to_string(cells) + ":" + std::to_string(count);
    out += "\n";
    for (const auto& [path, managed] : pool->objectPools)
        out += path + "  instances " + std::to_string(managed->InstanceCount()) + ", free " +
               std::to_string(managed->FreeCount()) + "\n";

    // The cursor and spawn list sit in static TempData and would outlive the local engine, so they
    // are released with the cells while it still exists.
    controller->DestroyAllCells();
    TempData::playerCurrentCell.reset();
    TempData::tileSpawnList.clear();
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}
