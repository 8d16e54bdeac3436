/*
 * Brings the segment table from text to the running game in steps spread over frames. PreLoad
 * starts a routine that reads the level text into the loader; Load starts a second one that waits
 * for that text, parses it on a worker and reports to KVTileLoader through Publish or Fail. The
 * members text and hasFinished link the two routines. LoadNonStatic, the parse itself, uses none
 * of the loader's state, and the load generation tells a waiting routine that its load is out of
 * date.
 */
#include "runner/KVSegmentLoader.h"

#include "core/KVDebug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "runner/KVLevelReader.h"
#include "runner/KVTileLoader.h"
#include "editor/REMain.h"

namespace {

using Lists = std::map<SegmentSpawnLoc, std::vector<std::shared_ptr<HXSegment>>>;

// Indexing the map creates an empty list for each location. The parse relies on this when it adds
// an Anywhere test segment by walking the map, which would otherwise miss locations without a
// segment so far.
Lists EmptyLists() {
    Lists lists;
    for (const LevelEnumEntry& e : LevelEnum<SegmentSpawnLoc>::entries) lists[static_cast<SegmentSpawnLoc>(e.value)];
    return lists;
}

// The locations whose test segments make test play use the test table.
constexpr SegmentSpawnLoc TestTableLocations[] = {
    SegmentSpawnLoc::City,     SegmentSpawnLoc::City2,           SegmentSpawnLoc::Park,
    SegmentSpawnLoc::Park2,    SegmentSpawnLoc::WildWest,        SegmentSpawnLoc::MinecartMinigame,
    SegmentSpawnLoc::PortalEntrance, SegmentSpawnLoc::CupContest, SegmentSpawnLoc::Park3,
};

}  // namespace

KVSegmentParseResult KVSegmentLoader::LoadNonStatic(std::string_view text, const KVTileTable& tiles, bool testingMode,
                                                    const std::string& file, std::optional<std::string> tileSaveStamp) {
    KVSegmentParseResult result;
    KVLevelReader r(file);
    KVLevelDocument document;
    if (!r.ParseDocument(text, document)) {
        result.error = r.Error();
        return result;
    }
    // The stamps are compared only if the caller passes one. A mismatch ends the load before a
    // segment is read, as tile names from another save might not match.
    if (const std::string stamp = KVTileLoader::SaveStampOf(document); tileSaveStamp && stamp != *tileSaveStamp) {
        r.Fail("", "SaveStamp", stamp, "the segment file and the tile file were not written by one save (tile file \"" +
                                           KVLevelReader::Excerpt(*tileSaveStamp) + "\")");
        result.error = r.Error();
        return result;
    }
    Lists main = EmptyLists();
    Lists test = EmptyLists();
    const KVLevelNode segments = r.RequiredArray(document.Root(), "", "Segments");
    bool anyTiles = false;  // a course whose segments hold no tile would run on nothing
    for (std::size_t i = 0; i < segments.Size() && !r.Failed(); ++i) {
        const KVLevelNode node = segments[i];
        std::string el = "Segments[" + std::to_string(i) + "]";
        if (!node.IsObject()) {
            r.Fail(el, "", node.Dump().substr(0, 60), "a segment must be a JSON object");
            break;
        }
        // Skipped before its tiles are looked up, so an EditorDev segment may name tiles that the
        // table lacks.
        if (r.LenientBoolean(node, "EditorDev")) continue;
        auto segment = std::make_shared<HXSegment>();
        segment->name = r.Text(node, el, "Name");
        // Later errors in this segment carry its name too, as in: Segments[4] "Bridge".
        el += " \"" + KVLevelReader::Excerpt(segment->name) + "\"";
        segment->randomSpawnTokens = r.LenientBoolean(node, "RandomTokenSpawning");
        if (const KVLevelNode names = r.Array(node, el, "Tiles")) {
            segment->definitions.reserve(names.Size());
            char buffer[64];
            for (std::size_t k = 0; k < names.Size() && !r.Failed(); ++k) {
                std::optional<std::string_view> tileName = names[k].ScalarText(buffer);
                // An array or object in the list has no text; mapping it to end() sends it through
                // the same failure as an unknown name.
                auto found = tileName ? tiles.find(std::string(*tileName)) : tiles.end();
                if (found == tiles.end()) {
                    const std::string member = "Tiles[" + std::to_string(k) + "]";
                    r.Fail(el, member, tileName ? std::string(*tileName) : names[k].Dump(), "names no tile of the tile table");
                    break;
                }
                segment->definitions.push_back(found->second);
            }
        }
        bool shouldTest = r.LenientBoolean(node, "ShouldTest");
        // nullopt makes these three numbers required, whereas a missing location below reads as
        // Anywhere.
        segment->minSpawnDistance = r.Decimal(node, el, "MinSpawnDistance", std::nullopt);
        segment->maxSpawnDistance = r.Decimal(node, el, "MaxSpawnDistance", std::nullopt);
        segment->timeUntilNextAllowed = r.Decimal(node, el, "TimeUntilNextAllowed", std::nullopt);
        SegmentSpawnLoc location = r.Name<SegmentSpawnLoc>(node, el, "location", SegmentSpawnLoc::Anywhere);
        // One check covers the reads above, which return defaults after a failure; without it a
        // half-read segment would enter the lists.
        if (r.Failed()) break;
        // A marked segment goes into the test lists in addition to main, so main stays complete if
        // the test table is not chosen in the end.
        if (shouldTest && testingMode) {
            if (location == SegmentSpawnLoc::Anywhere) {
                for (auto& [loc, list] : test) list.push_back(segment);
            } else {
                test[location].push_back(segment);
            }
        }
        anyTiles = anyTiles || !segment->definitions.empty();
        main[location].push_back(segment);
    }
    if (!r.Failed() && !anyTiles) r.Fail("", "Segments", "", "no segment holds a tile: the course would be empty");
    if (r.Failed()) {
        result.error = r.Error();
        return result;
    }
    // One marked segment in a listed location switches the whole course to the test table, and so
    // does one marked for Anywhere, since it fills each test list. Marks found only elsewhere, say
    // on a Tutorial segment, leave main in use and set wholeTableTested.
    bool useTest = false;
    for (SegmentSpawnLoc loc : TestTableLocations) useTest = useTest || !test[loc].empty();
    bool anyMarked = false;
    for (const auto& [loc, list] : test) anyMarked = anyMarked || !list.empty();
    result.wholeTableTested = anyMarked && !useTest;
    Lists& chosen = useTest ? test : main;
    // The Anywhere list gets no entry in the result, so a segment of that location reaches it only
    // through the test table, where it already stands in the other lists.
    for (auto& [loc, list] : chosen)
        if (loc != SegmentSpawnLoc::Anywhere) result.segments[loc] = std::move(list);
    return result;
}

void KVSegmentLoader::Awake() {
    // The first loader to wake keeps instance and outlives scene changes; a later one changes
    // neither.
    if (instance) return;
    instance = this;
    SceneManager::DontDestroyOnLoad(&gameObject());
}

// In testing mode nothing is read here and SegmentLoadRoutine does not wait, so text must be set
// by then or the load fails.
void KVSegmentLoader::PreLoad() {
    if (KVSegmentLoader* loader = instance.Get(); loader && !REMain::IsInTestingMode)
        loader->StartRoutine(loader->ResourceRoutine(SegmentsFileName));
}

void KVSegmentLoader::EditorReset() { instance.Reset(); }

void KVSegmentLoader::Load(const std::string& fileName, std::shared_ptr<const KVTileTable> tiles,
                           unsigned loadGeneration, std::string tileSaveStamp) {
    KVSegmentLoader* loader = instance.Get();
    if (!loader) {
        KVTileLoader::Fail(LevelReadError{fileName, "", "", "", "no segment loader exists"});
        return;
    }
    loader->StartRoutine(loader->SegmentLoadRoutine(std::move(tiles), loadGeneration, std::move(tileSaveStamp)));
}

Routine KVSegmentLoader::ResourceRoutine(std::string fileName) {
    std::shared_ptr<KVTileLoader::PendingText> pending = KVTileLoader::StartResourceRead(fileName);
    while (!pending->done) co_await NextFrame();
    // text is set before the flag, because the waiting routine takes it once the flag is up. A
    // failed read raises the flag too, with text empty, so the wait ends in an error and not in an
    // endless loop.
    text = pending->result.ok() ? std::move(*pending->result.value) : std::nullopt;
    hasFinished = true;
}

std::shared_ptr<KVLevelPendingTask<KVSegmentParseResult>> KVSegmentLoader::StartSegmentParse(
    std::string levelText, std::shared_ptr<const KVTileTable> tiles, bool testing, std::string tileSaveStamp) {
    // The closure owns its text and stamp and shares ownership of the tile table, so the table
    // stays alive until the worker is done with it.
    return RunOnWorker<KVSegmentParseResult>(
        [t = std::move(levelText), tiles = std::move(tiles), testing, stamp = std::move(tileSaveStamp)] {
            return LoadNonStatic(t, *tiles, testing, SegmentsFileName, stamp);
        });
}

Routine KVSegmentLoader::SegmentLoadRoutine(std::shared_ptr<const KVTileTable> tiles, unsigned loadGeneration,
                                            std::string tileSaveStamp) {
    while (!hasFinished && !REMain::IsInTestingMode) co_await RealSeconds(0.01f);
    // If the generation changed during the wait, this load ends before it takes text, which stays
    // for another load.
    if (loadGeneration != KVTileLoader::generation) co_return;
    std::optional<std::string> taken = std::move(text);
    // Moving from an optional leaves it holding an emptied string; the reset makes it count as
    // missing for the next load.
    text.reset();
    if (!taken) {
        KVTileLoader::Fail(LevelReadError{SegmentsFileName, "", "", "", "the level text is missing"});
        co_return;
    }
    std::shared_ptr<KVLevelPendingTask<KVSegmentParseResult>> pending =
        StartSegmentParse(std::move(*taken), tiles, REMain::IsInTestingMode, std::move(tileSaveStamp));
    while (!pending->done) co_await NextFrame();
    // More frames have passed during the parse, so the generation is compared again and an
    // outdated result is dropped without a report.
    if (loadGeneration != KVTileLoader::generation) co_return;
    // This covers a worker task that itself stopped; a text the parser refused arrives as
    // parsed.error.
    if (!pending->result.ok()) {
        KVTileLoader::Fail(LevelReadError{SegmentsFileName, "", "", "", "the segment parse stopped: " + pending->result.error});
        co_return;
    }
    KVSegmentParseResult& parsed = *pending->result.value;
    if (parsed.error) {
        KVTileLoader::Fail(*parsed.error);
        co_return;
    }
    // Counted before Publish, which is handed the lists by move.
    LogSegmentCounts(parsed.segments);
    KVTileLoader::Publish(*tiles, std::move(parsed.segments));
}

void KVSegmentLoader::LogSegmentCounts(const HXSegmentTable& table) {
    static constexpr std::pair<const char*, SegmentSpawnLoc> lines[] = {
        {"City segments length: ", SegmentSpawnLoc::City},
        {"City2 segments length: ", SegmentSpawnLoc::City2},
        {"Park segments length: ", SegmentSpawnLoc::Park},
        {"Park2 segments length: ", SegmentSpawnLoc::Park2},
        {"WildWest segments length: ", SegmentSpawnLoc::WildWest},
        {"Park3 segments length: ", SegmentSpawnLoc::Park3},
        {"Tutorial segments length: ", SegmentSpawnLoc::Tutorial},
        {"MineCart segments: ", SegmentSpawnLoc::MinecartMinigame},
        {"Portal segments: ", SegmentSpawnLoc::PortalEntrance},
        {"FromMine segments: ", SegmentSpawnLoc::FromMinecart},
        {"Cup Contest Segments: ", SegmentSpawnLoc::CupContest},
        {"Portal Segments: ", SegmentSpawnLoc::PortalEnd},
    };
    for (const auto& [label, loc] : lines) {
        // The table is const, so find is used, and a location without an entry is logged as 0.
        auto it = table.find(loc);
        KVDebug::Log(label + std::to_string(it == table.end() ? 0 : it->second.size()));
    }
}
