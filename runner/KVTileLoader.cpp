/*
 * Turns the tile document into a table of shared tiles and carries the level load forward to the
 * published tables. Load starts one routine that reads the text on a worker and another that waits
 * for it, parses it on a worker and hands the tiles to KVSegmentLoader; Publish puts both tables
 * into TempData together. Shared state is changed outside the worker functions, which return their
 * results through pending tasks. loadState keeps a second load from starting, and generation lets
 * TileLoadRoutine notice that its load was dropped.
 */
#include "runner/KVTileLoader.h"

#include <cctype>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "core/TempData.h"
#include "editor/REMain.h"
#include "engine/SceneManager.h"
#include "engine/TextResources.h"
#include "runner/HXSegmentManager.h"
#include "runner/KVLevelReader.h"
#include "runner/KVSegmentLoader.h"
#include "runner/OldHXObstacleType.h"

namespace {

// Underscores and spaces end a word and are dropped, so JUMP_BAR becomes JumpBar. A digit also
// counts as a word's first character: TYPE_2A becomes Type2a.
std::string NormaliseObstacleName(std::string_view name) {
    std::string out;
    bool wordStart = true;
    for (char raw : name) {
        char c = raw == '_' ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(raw)));
        if (c == ' ') {
            wordStart = true;
            continue;
        }
        out += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        wordStart = false;
    }
    return out;
}

// A name with a lower-case letter and no underscore is taken as already normalised, because
// rewriting would flatten its inner capitals: JumpBar would turn into Jumpbar.
bool NeedsNormalising(std::string_view name) {
    if (name.empty() || name.find('_') != std::string_view::npos) return true;
    for (char c : name)
        if (std::islower(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string ElementName(std::string_view array, std::size_t index) {
    return std::string(array) + "[" + std::to_string(index) + "]";
}

void ReadCoinCurve(KVLevelReader& r, KVLevelNode node, const std::string& el, KVCoinCurveDefinition& c) {
    c.Position = r.Vector(node, el, "Position", Vector3{});
    c.MinCoins = r.Integer(node, el, "MinCoins", 6);
    c.MaxCoins = r.Integer(node, el, "MaxCoins", 12);
    c.FromCenter = r.Boolean(node, el, "FromCenter", false);
    c.offset = r.Decimal(node, el, "Offset", 0.0f);
    c.JumpType = r.Name<CoinCurveGenerator::JumpType>(node, el, "JumpType", std::nullopt);
}

void ReadPowerup(KVLevelReader& r, KVLevelNode node, const std::string& el, KVPowerupDefinition& p) {
    p.Type = r.Name<PowerUpType>(node, el, "type", std::nullopt);
    p.Chance = r.Decimal(node, el, "chance", 100.0f);
    p.UseGlobalPowerupChance = r.Boolean(node, el, "UseGlobalChance", true);
    p.Position = r.Vector(node, el, "location", Vector3{});
}

void ReadObstacle(KVLevelReader& r, KVLevelNode node, const std::string& el, HXObstacleDefinition& o) {
    using D = HXObstacleDefinition;
    std::string typeName = r.Text(node, el, "type");
    // Stops here so that a failed read of the type is not followed by a second error about an
    // unknown name.
    if (r.Failed()) return;
    if (auto type = KVTileLoader::GetObstacleTypeFromName(typeName)) o.Type = *type;
    else return r.Fail(el, "type", typeName, "unknown obstacle name");
    o.animationToPlay = r.Name<D::AnimationType>(node, el, "animation", D::AnimationType::Default);
    o.enableAnimateActivationDistance = r.LenientNumber(node, "enableAnimateActivationDistance");
    o.enableOnActivationDistance = r.LenientBoolean(node, "enableOnActivationDistance");
    o.disableOnActivationDistance = r.LenientBoolean(node, "disableOnActivationDistance");
    o.animateOnActivationDistance = r.LenientBoolean(node, "animateOnActivationDistance");
    o.hitSoundToPlay = r.Name<D::HitSound>(node, el, "hitSound", D::HitSound::DEFAULT);
    o.idleSoundToPlay = r.Name<D::IdleSound>(node, el, "idleSound", D::IdleSound::DEFAULT);
    o.activationSound = r.Name<D::ActivationSound>(node, el, "activationSound", D::ActivationSound::Default);
    o.PositionNodes = r.Vectors(node, el, "locationNodes");
    o.RotationNodes = r.Vectors(node, el, "rotationNodes");
    o.MovementActivationDistance = r.Decimal(node, el, "activationDistance", std::nullopt);
    o.RotationActivationDistance = r.Decimal(node, el, "rotationActivationDistance", std::nullopt);
    o.NodeWrapMode = r.Name<D::WrapMode>(node, el, "wrapMode", D::WrapMode::Once);
    o.MovementSpeed = r.Decimal(node, el, "speed", std::nullopt);
    // A missing or null speed means 1; the lenient read takes no fallback argument, so this case
    // is decided here.
    KVLevelNode rotationSpeed = node.Find("rotationSpeed");
    o.RotationSpeed = (!rotationSpeed || rotationSpeed.IsNull()) ? 1.0f : r.LenientNumber(node, "rotationSpeed");
    o.CoinLocations = r.Vectors(node, el, "CoinLocations");
}

}  // namespace

std::optional<HXObstacleType> KVTileLoader::GetObstacleTypeFromName(std::string_view name) {
    std::string normalised = NeedsNormalising(name) ? NormaliseObstacleName(name) : std::string(name);
    // Current names go first, so a name found in both enums gets its current meaning.
    if (auto current = LevelEnumFromName<HXObstacleType>(normalised)) return current;
    // Old names are carried over by number, not by name, so the values of the two enums must stay
    // aligned; renumbering either one changes which obstacle an old name loads.
    if (auto old = LevelEnumFromName<OldHXObstacleType>(normalised)) return static_cast<HXObstacleType>(*old);
    return std::nullopt;
}

KVTileParseResult KVTileLoader::LoadNonStatic(std::string_view text, const std::string& file) {
    KVTileParseResult result;
    KVLevelReader r(file);
    KVLevelDocument document;
    if (!r.ParseDocument(text, document)) {
        result.error = r.Error();
        return result;
    }
    result.saveStamp = SaveStampOf(document);
    const KVLevelNode tiles = r.RequiredArray(document.Root(), "", "Tiles");
    for (std::size_t i = 0; i < tiles.Size() && !r.Failed(); ++i) {
        const KVLevelNode node = tiles[i];
        std::string el = ElementName("Tiles", i);
        if (!node.IsObject()) {
            r.Fail(el, "", node.Dump().substr(0, 60), "a tile must be a JSON object");
            break;
        }
        auto tile = std::make_shared<KVTile>();
        tile->name = r.Text(node, el, "Name");
        // From here on errors name the tile as well as its index, as in Tiles[3]
        // "Ramp".Obstacles[0].
        el += " \"" + KVLevelReader::Excerpt(tile->name) + "\"";
        tile->type = r.Name<EnCellType>(node, el, "Type", std::nullopt);
        tile->variation = r.LenientInteger(node, "typeVariation");
        tile->coinLocations = r.Vectors(node, el, "CoinLocations");
        if (const KVLevelNode curves = r.Array(node, el, "CoinCurveData")) {
            tile->coinCurves.resize(curves.Size());
            for (std::size_t k = 0; k < curves.Size() && !r.Failed(); ++k)
                ReadCoinCurve(r, curves[k], el + "." + ElementName("CoinCurveData", k), tile->coinCurves[k]);
        }
        if (const KVLevelNode powerups = r.Array(node, el, "Powerups")) {
            tile->powerups.resize(powerups.Size());
            for (std::size_t k = 0; k < powerups.Size() && !r.Failed(); ++k)
                ReadPowerup(r, powerups[k], el + "." + ElementName("Powerups", k), tile->powerups[k]);
        }
        if (const KVLevelNode obstacles = r.Array(node, el, "Obstacles")) {
            tile->obstacles.resize(obstacles.Size());
            for (std::size_t k = 0; k < obstacles.Size() && !r.Failed(); ++k)
                ReadObstacle(r, obstacles[k], el + "." + ElementName("Obstacles", k), tile->obstacles[k]);
        }
        // Leaves before the insert, so a half-read tile does not enter the table.
        if (r.Failed()) break;
        // On a duplicate name emplace keeps the first tile and reports false; the failure then
        // ends the loop.
        if (!result.tiles.emplace(tile->name, tile).second) r.Fail(el, "Name", tile->name, "a tile of this name already exists");
    }
    if (r.Failed()) {
        // A result carries either a table or an error; tiles read before the failure are
        // discarded.
        result.tiles.clear();
        result.error = r.Error();
    }
    return result;
}

std::string KVTileLoader::SaveStampOf(const KVLevelDocument& document) {
    char buffer[64];
    std::optional<std::string_view> stamp = document.Root().Find("SaveStamp").ScalarText(buffer);
    // The view may point into the local buffer, so the text is copied before returning. A document
    // without a stamp gives an empty string.
    return stamp ? std::string(*stamp) : std::string();
}

// On a worker.
std::optional<std::string> KVTileLoader::ReadResourceText(const std::string& path) { return TextResources::Load(path); }

void KVTileLoader::Awake() {
    if (instance) return;  // a later loader stays idle
    instance = this;
    SceneManager::DontDestroyOnLoad(&gameObject());
}

void KVTileLoader::Load(const std::string& fileName) {
    KVTileLoader* loader = instance.Get();
    // A load that is running, finished or failed is not started again; DropLevelTables puts the
    // state back to NotLoaded.
    if (!loader || loadState != LoadState::NotLoaded) return;
    loadState = LoadState::Loading;
    loadError.reset();
    // Testing mode reads no file: TileLoadRoutine takes whatever text was already set on the
    // loader.
    if (!REMain::IsInTestingMode) loader->StartRoutine(loader->ResourceRoutine(fileName));
    loader->StartRoutine(loader->TileLoadRoutine(generation));
}

void KVTileLoader::EditorReset() { instance.Reset(); }

void KVTileLoader::DropLevelTables() {
    // Makes a running TileLoadRoutine stale: one started with generation 4 wakes, finds 5 and ends
    // without reporting or passing anything on.
    ++generation;
    TempData::tilesLoaded.store(false, std::memory_order_release);
    TempData::dict.clear();
    TempData::segments.clear();
    TempData::sortedSegments.clear();
    loadState = LoadState::NotLoaded;
    loadError.reset();
}

void KVTileLoader::ResetForTests() {
    DropLevelTables();
    // Awake ignores a new loader while an instance is set, so the next test's loader could not
    // take over without this.
    instance.Reset();
    KVSegmentLoader::instance.Reset();
    HXSegmentManager::hasSortedLists = false;
}

void KVTileLoader::Fail(const LevelReadError& error) {
    loadState = LoadState::Failed;
    loadError = error;
    Log::Error("Level data not loaded: " + error.ToString());
}

void KVTileLoader::Publish(KVTileTable tiles, HXSegmentTable table) {
    // Every table is complete before the flag goes up; the chooser sorts the new table afresh.
    HXSegmentManager::hasSortedLists = false;
    TempData::dict = std::move(tiles);
    TempData::segments = std::move(table);
    TempData::sortedSegments.clear();
    loadState = LoadState::Loaded;
    TempData::tilesLoaded.store(true, std::memory_order_release);
}

std::shared_ptr<KVTileLoader::PendingText> KVTileLoader::StartResourceRead(const std::string& fileName) {
    return RunOnWorker<std::optional<std::string>>([path = "JSON/LevelData/" + fileName] { return ReadResourceText(path); });
}

// The routines build no lambdas and await no temporaries that own memory: the compiler's
// coroutine support mishandles such temporaries. Workers are started by plain functions and
// awaited frame by frame.
Routine KVTileLoader::ResourceRoutine(std::string fileName) {
    std::shared_ptr<PendingText> pending = StartResourceRead(fileName);
    while (!pending->done) co_await NextFrame();
    text = pending->result.ok() ? std::move(*pending->result.value) : std::nullopt;
    // Set after the text, since TileLoadRoutine takes the text as soon as it sees this flag. A
    // failed read also sets it, and the missing text is reported there.
    hasFinished = true;
}

std::shared_ptr<KVLevelPendingTask<KVTileParseResult>> KVTileLoader::StartTileParse(std::string levelText) {
    // The closure owns the string because LoadNonStatic only views it and the worker runs on after
    // this function returns.
    return RunOnWorker<KVTileParseResult>([t = std::move(levelText)] { return LoadNonStatic(t); });
}

Routine KVTileLoader::TileLoadRoutine(unsigned loadGeneration) {
    while (!hasFinished && !REMain::IsInTestingMode) co_await RealSeconds(0.01f);
    // Checked before the text is taken, so a stale routine leaves it for a newer load.
    if (loadGeneration != generation) co_return;
    std::optional<std::string> taken = std::move(text);
    // Moving from an optional leaves it engaged with a moved-from string; without the reset a
    // later load would take that for real text.
    text.reset();
    if (!taken) {
        Fail(LevelReadError{TilesFileName, "", "", "", "the level text is missing"});
        co_return;
    }
    std::shared_ptr<KVLevelPendingTask<KVTileParseResult>> pending = StartTileParse(std::move(*taken));
    while (!pending->done) co_await NextFrame();
    // The parse took frames during which the tables may have been dropped, so the generation is
    // checked again.
    if (loadGeneration != generation) co_return;
    // This is the worker itself stopping; an error in the document arrives as parsed.error below.
    if (!pending->result.ok()) {
        Fail(LevelReadError{TilesFileName, "", "", "", "the tile parse stopped: " + pending->result.error});
        co_return;
    }
    KVTileParseResult& parsed = *pending->result.value;
    if (parsed.error) {
        Fail(*parsed.error);
        co_return;
    }
    std::shared_ptr<const KVTileTable> tiles = std::make_shared<const KVTileTable>(std::move(parsed.tiles));
    // loadState is still Loading here: the segment side has to finish the load. The save stamp
    // goes along so that the segment document can be matched against it.
    KVSegmentLoader::Load(KVSegmentLoader::SegmentsFileName, tiles, loadGeneration, std::move(parsed.saveStamp));
}
