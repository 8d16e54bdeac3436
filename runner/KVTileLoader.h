#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/KVLevelDocument.h"
#include "engine/Object.h"
#include "engine/TestResets.h"
#include "core/records/HXObstacleType.h"
#include "runner/HXSegment.h"
#include "runner/KVTile.h"
#include "runner/LevelReadError.h"

// A worker result as the waiting routine sees it: `done` is set on the main thread.
template <typename T>
struct KVLevelPendingTask {
    bool done = false;
    TaskResult<T> result;
};

// Runs the work on the engine's workers; the result arrives in a later frame.
template <typename T>
std::shared_ptr<KVLevelPendingTask<T>> RunOnWorker(std::function<T()> work) {
    auto pending = std::make_shared<KVLevelPendingTask<T>>();
    Engine::Current()->Workers().Run<T>(std::move(work), [pending](TaskResult<T> r) {
        pending->result = std::move(r);
        pending->done = true;
    });
    return pending;
}

// What a tile parse produced: the whole table, or an error and no table at all.
struct KVTileParseResult {
    KVTileTable tiles;
    std::optional<LevelReadError> error;
    // The document's "SaveStamp"; empty when it has none.
    std::string saveStamp;
};

// Loads the tile table at start-up and hands on to the segment loader. The text is parsed on a
// worker into a table of its own; nothing is published until the segment table is complete, and
// then both tables are published together on the main thread, `tilesLoaded` last. A text that
// fails leaves the tables unpublished and the load state Failed, with the error kept.
class KVTileLoader : public Component {
public:
    static constexpr const char* TilesFileName = "ServerData_tiles";
    enum class LoadState { NotLoaded, Loading, Loaded, Failed };

    // The first loader created; the one the static operations use.
    static inline Ref<KVTileLoader> instance;
    // The level text once loaded (set in the scene for test play); cleared when parsing starts.
    std::optional<std::string> text;
    // The text has arrived, or testing mode needs no resource load.
    bool hasFinished = false;

    // Starts the resource load (outside testing mode) and the asynchronous tile load; nothing
    // when there is no instance or a load has already started or finished.
    static void Load(const std::string& fileName);
    // Forgets the instance so that the loaders of the next scene register themselves.
    static void EditorReset();

    // The tile parse: member "Tiles" of the document, every element a tile. Runs on a worker:
    // it touches nothing shared. On any error the result holds the error and no tiles.
    static KVTileParseResult LoadNonStatic(std::string_view text, const std::string& file = TilesFileName);
    // The root's "SaveStamp" as text; empty when missing or not a scalar.
    static std::string SaveStampOf(const KVLevelDocument& document);

    // Obstacle names: a name with "_", an empty name or one without lower-case letters is first
    // normalised (PARK_BENCH -> ParkBench); then current names, then old names by number.
    static std::optional<HXObstacleType> GetObstacleTypeFromName(std::string_view name);

    // The load's state; the tables themselves are published into TempData (dict, segments,
    // tilesLoaded last). Main thread.
    static LoadState State() { return loadState; }
    // Why the last load failed; empty unless State() is Failed.
    static const std::optional<LevelReadError>& LoadError() { return loadError; }

    // Drops the published tables and lowers `tilesLoaded`; a load still running is disowned.
    static void DropLevelTables();
    static void ResetForTests();

protected:
    void Awake() override;

private:
    friend class KVSegmentLoader;

    using PendingText = KVLevelPendingTask<std::optional<std::string>>;
    static std::shared_ptr<PendingText> StartResourceRead(const std::string& fileName);
    static std::shared_ptr<KVLevelPendingTask<KVTileParseResult>> StartTileParse(std::string levelText);
    // Resource texts are read on a worker and handed over here.
    Routine ResourceRoutine(std::string fileName);
    Routine TileLoadRoutine(unsigned generation);
    static std::optional<std::string> ReadResourceText(const std::string& path);
    static void Fail(const LevelReadError& error);
    static void Publish(KVTileTable tiles, HXSegmentTable table);

    static inline LoadState loadState = LoadState::NotLoaded;
    static inline std::optional<LevelReadError> loadError;
    // Raised by every reset, so that a worker result of an older load is ignored.
    static inline unsigned generation = 0;
};
HOPLARK_TEST_RESET(Game, KVTileLoader, &KVTileLoader::ResetForTests);
