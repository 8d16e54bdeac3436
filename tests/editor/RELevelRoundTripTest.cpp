/*
 * Checks that a level pair, one segments text and one tiles text, still means the same to the
 * runner after the editor has written it. The first test passes hand-written JSON through the
 * editor's reader and writer and compares what the runner's loaders make of it before and after.
 * The second builds random tiles and segments in memory, writes them with BuildDocuments and
 * compares the loaded result field by field. Tiles are loaded first throughout, because segments
 * are resolved against them.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "editor/RELevelFile.h"
#include "engine/Random.h"
#include "runner/KVSegmentLoader.h"
#include "runner/KVTileLoader.h"

namespace {

// What the runner plays from a pair, in a form two pairs can be compared by.
std::string RunnerView(const std::string& segmentsText, const std::string& tilesText) {
    // Loader errors come back as text instead of failing the test, so a caller has to look for
    // "refused" itself before it relies on a comparison.
    KVTileParseResult tiles = KVTileLoader::LoadNonStatic(tilesText);
    if (tiles.error) return "tiles refused: " + tiles.error->ToString();
    KVSegmentParseResult segments = KVSegmentLoader::LoadNonStatic(segmentsText, tiles.tiles, false);
    if (segments.error) return "segments refused: " + segments.error->ToString();
    // Sorting by name keeps the text independent of the order in which the loaded tiles are
    // iterated.
    std::map<std::string, std::string> byTile;
    for (const auto& [name, tile] : tiles.tiles) {
        std::ostringstream t;
        t << static_cast<int>(tile->type) << "/" << tile->variation << " coins " << tile->coinLocations.size();
        for (const auto& c : tile->coinCurves) t << " curve " << c.MinCoins << ".." << c.MaxCoins << " off " << c.offset;
        for (const auto& o : tile->obstacles) t << " obstacle speed " << o.MovementSpeed << " turn " << o.RotationSpeed;
        byTile[name] = t.str();
    }
    std::ostringstream out;
    for (const auto& [name, text] : byTile) out << name << ": " << text << "\n";
    for (const auto& [location, list] : segments.segments)
        for (const auto& s : list) {
            out << static_cast<int>(location) << " " << s->name << " tokens " << s->randomSpawnTokens << " tiles";
            for (const auto& t : s->definitions) out << " " << t->name;
            out << "\n";
        }
    return out.str();
}

// The editor reads the pair and writes it again.
RELevelFile::Documents EditorRoundTrip(const std::string& segmentsText, const std::string& tilesText) {
    RELevelFile::TilesRead tiles = RELevelFile::ReadTiles(tilesText, 0.3f);
    RELevelFile::SegmentsRead segments = RELevelFile::ReadSegments(segmentsText, tiles.tiles);
    std::string error;
    std::optional<RELevelFile::Documents> documents = RELevelFile::BuildDocuments(tiles.tiles, segments.segments, error);
    // A gtest ASSERT needs a function returning void, so after a failure here the caller goes on
    // with empty Documents.
    EXPECT_TRUE(documents) << error;
    return documents.value_or(RELevelFile::Documents{});
}

TEST(RELevelRoundTripTest, ForeignFilesMissingMembersPlayTheSameAfterTheEditorSavesThem) {
    // The curve gives no coin counts and "Plain" has just a name and a type, so the runner and the
    // editor must fill such gaps alike.
    const std::string tiles = R"({"Tiles":[
      {"Name":"Arc","Type":"Run",
       "CoinCurveData":[{"Position":"0,0.5,0","JumpType":"SPRING","FromCenter":"False","Offset":"1"}],
       "Obstacles":[{"type":"Park1LBench","locationNodes":["0,0,5"],"rotationNodes":["0,0,0"],"activationDistance":0,
                     "rotationActivationDistance":0,"speed":2}]},
      {"Name":"Plain","Type":"Run"}]})";
    const std::string segments = R"({"Segments":[
      {"Name":"NoTokens","location":"Park","Tiles":["Arc","Plain"],"MinSpawnDistance":"0","MaxSpawnDistance":"0","TimeUntilNextAllowed":"0"},
      {"Name":"DevOnly","location":"","EditorDev":"True","Tiles":["Plain"],"MinSpawnDistance":"0","MaxSpawnDistance":"0","TimeUntilNextAllowed":"0"},
      {"Name":"Tokens","location":"City","RandomTokenSpawning":"True","Tiles":["Plain"],"MinSpawnDistance":"0","MaxSpawnDistance":"0","TimeUntilNextAllowed":"0"}]})";
    const std::string before = RunnerView(segments, tiles);
    // If the runner refused both versions, two equal error texts would pass the comparison below
    // without a level having been compared.
    ASSERT_EQ(before.find("refused"), std::string::npos) << before;
    // The file names no coin counts, so 6..12 is the range the tile loader falls back to.
    EXPECT_NE(before.find("curve 6..12"), std::string::npos) << before;
    EXPECT_EQ(before.find("DevOnly"), std::string::npos) << before;
    RELevelFile::Documents saved = EditorRoundTrip(segments, tiles);
    EXPECT_EQ(RunnerView(saved.segments, saved.tiles), before);
    // A second round trip changes nothing more.
    RELevelFile::Documents again = EditorRoundTrip(saved.segments, saved.tiles);
    // This compares the written text itself, which is stricter than RunnerView: the first save
    // must already have the form that a later save produces.
    EXPECT_EQ(again.segments, saved.segments);
    EXPECT_EQ(again.tiles, saved.tiles);
}

TEST(RELevelRoundTripTest, RandomEditsSaveWhatTheRunnerPublishes) {
    Random::Seed(7);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        std::vector<std::shared_ptr<RETileData>> tiles;
        std::vector<RESegmentInstance> segments;
        // The upper bound is exclusive, as the index drawn with Random::Range(0, tileCount) below
        // needs, so this gives 1 to 5 tiles.
        int tileCount = Random::Range(1, 6);
        for (int t = 0; t < tileCount; ++t) {
            auto tile = std::make_shared<RETileData>();
            tile->Name = "T" + std::to_string(t);
            tile->SetType(static_cast<EnCellType>(Random::Range(0, 8)));
            tile->SetVariation(Random::Range(0, 4));
            for (int s = Random::Range(0, 3); s > 0; --s) {
                RECoinSetData& set = tile->CreateNewCoinSet();
                set.SetCoinNumOffset(Random::Range(-3, 4));
                set.SetCurved(Random::Range(0, 2) == 1);
            }
            for (int c = Random::Range(0, 2); c > 0; --c) {
                RECoinCurveData& curve = tile->CreateNewCoinCurve();
                curve.SetMinCoins(Random::Range(1, 8));
                // Adding 0 to 7 keeps the maximum from falling below the minimum: a minimum of 5
                // gives a maximum of 5 to 12.
                curve.SetMaxCoins(curve.MinCoins() + Random::Range(0, 8));
            }
            tiles.push_back(tile);
        }
        int segmentCount = Random::Range(1, 5);
        for (int s = 0; s < segmentCount; ++s) {
            RESegmentInstance segment;
            segment.Name = "S" + std::to_string(s);
            segment.segmentLocation = static_cast<SegmentSpawnLoc>(Random::Range(1, 12));
            segment.shouldSpawnRandomTokens = Random::Range(0, 2) == 1;
            // One tile may be drawn more than once, so repeated references and their order are
            // tested too.
            for (int n = Random::Range(1, 5); n > 0; --n) segment.tiles.push_back(tiles[Random::Range(0, tileCount)]);
            segments.push_back(segment);
        }
        std::string error;
        std::optional<RELevelFile::Documents> documents = RELevelFile::BuildDocuments(tiles, segments, error);
        ASSERT_TRUE(documents) << error;
        KVTileParseResult published = KVTileLoader::LoadNonStatic(documents->tiles);
        ASSERT_FALSE(published.error) << published.error->ToString();
        ASSERT_EQ(published.tiles.size(), tiles.size());
        for (const auto& tile : tiles) {
            const auto& runnerTile = published.tiles.at(tile->Name);
            EXPECT_EQ(runnerTile->type, tile->Type());
            EXPECT_EQ(runnerTile->variation, tile->Variation());
            std::size_t coins = 0;
            // Coins were added to the tile through sets alone, so the runner's flat list must be
            // as long as the sets together: sets of 5 and 3 coins would need 8 locations.
            for (const auto& set : tile->CoinSetData) coins += set->CoinPositions().size();
            EXPECT_EQ(runnerTile->coinLocations.size(), coins);
            ASSERT_EQ(runnerTile->coinCurves.size(), tile->CoinCurveData.size());
        }
        KVSegmentParseResult table = KVSegmentLoader::LoadNonStatic(documents->segments, published.tiles, false);
        ASSERT_FALSE(table.error) << table.error->ToString();
        std::size_t seen = 0;
        for (const auto& [location, list] : table.segments)
            for (const auto& s : list) {
                // The name carries the index, so "S3" leads back to segments[3] whatever order the
                // loader returns.
                const RESegmentInstance& mine = segments[std::stoul(s->name.substr(1))];
                EXPECT_EQ(location, mine.segmentLocation);
                EXPECT_EQ(s->randomSpawnTokens, mine.shouldSpawnRandomTokens);
                ASSERT_EQ(s->definitions.size(), mine.tiles.size());
                for (std::size_t i = 0; i < mine.tiles.size(); ++i) EXPECT_EQ(s->definitions[i]->name, mine.tiles[i]->Name);
                ++seen;
            }
        // The loops check just what the loader returned; the count catches a segment it left out.
        EXPECT_EQ(seen, segments.size());
    }
}

}  // namespace
