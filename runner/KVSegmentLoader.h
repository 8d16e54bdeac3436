#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Object.h"
#include "runner/HXSegment.h"
#include "runner/KVTile.h"
#include "runner/KVTileLoader.h"
#include "runner/LevelReadError.h"

// What a segment parse produced: the table to publish (every location but Anywhere), or an
// error and no table at all.
struct KVSegmentParseResult {
    HXSegmentTable segments;
    std::optional<LevelReadError> error;
    // Testing mode: segments are marked for test, but none at a location the test table serves
    // (Tutorial, From* and PortalEnd marks only), so the whole table is tested.
    bool wholeTableTested = false;
};

// Loads the segment tables once the tile loader has parsed the tiles, and publishes both.
class KVSegmentLoader : public Component {
public:
    static constexpr const char* SegmentsFileName = "ServerData_segments";

    static inline Ref<KVSegmentLoader> instance;
    std::optional<std::string> text;
    bool hasFinished = false;

    // Starts reading the segment text early, before the tile load. Called first at start-up.
    static void PreLoad();
    // Called by the tile loader with the parsed tile table; parses on a worker, then publishes
    // the tile and segment tables on the main thread. Without an instance the load fails
    // (instead of waiting for ever).
    // `tileSaveStamp` is the tile document's save stamp, which the segment document must carry too.
    static void Load(const std::string& fileName, std::shared_ptr<const KVTileTable> tiles, unsigned loadGeneration,
                     std::string tileSaveStamp = {});
    static void EditorReset();

    // The segment parse, against a complete tile table. In testing mode the segments marked
    // "ShouldTest" form a table of their own that replaces the main one when it holds any
    // segment of a playable location. Runs on a worker: it reads `tiles` and touches nothing
    // shared. With `tileSaveStamp`, a segment document whose "SaveStamp" differs is refused first:
    // the two files were not written by one save.
    static KVSegmentParseResult LoadNonStatic(std::string_view text, const KVTileTable& tiles, bool testingMode,
                                              const std::string& file = SegmentsFileName,
                                              std::optional<std::string> tileSaveStamp = std::nullopt);

protected:
    void Awake() override;

private:
    static std::shared_ptr<KVLevelPendingTask<KVSegmentParseResult>> StartSegmentParse(
        std::string levelText, std::shared_ptr<const KVTileTable> tiles, bool testing, std::string tileSaveStamp);
    Routine ResourceRoutine(std::string fileName);
    Routine SegmentLoadRoutine(std::shared_ptr<const KVTileTable> tiles, unsigned loadGeneration, std::string tileSaveStamp);
    // Debug lines with the number of segments published per location.
    static void LogSegmentCounts(const HXSegmentTable& table);
};
