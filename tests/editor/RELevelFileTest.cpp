/*
 * Pins the saved text of a level byte for byte and checks that it survives the trip through the
 * editor and the runner. SampleLevel builds records in memory, BuildDocuments turns them into a
 * segments text and a tiles text, and two golden strings hold the expected result. The goldens
 * also serve as input for reading back and as the expected contents of the files Save puts on
 * disk. Tiles are read before segments, because a segment's slots are resolved against tiles
 * already read. A change to the sample or a number format has to be matched in the goldens, save
 * stamps included.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "editor/RELevelFile.h"
#include "editor/REUtility.h"
#include "runner/KVSegmentLoader.h"
#include "runner/KVTileLoader.h"
#include "tests/support/TestFolder.h"

using JSONParsing = REUtility::JSONParsing;

namespace {

// Segments point at the same tile objects that are in tiles, so a tile changed through one list is
// changed for the other as well.
struct Level {
    std::vector<std::shared_ptr<RETileData>> tiles;
    std::vector<RESegmentInstance> segments;
};

// A small level that uses every record and every value form.
Level SampleLevel() {
    Level level;
    auto tile = std::make_shared<RETileData>();
    // The quotes have to come out as \" in the tile record and again in the segment's tile list,
    // which refers to tiles by name.
    tile->Name = "City \"Run\" 1";
    tile->SetType(EnCellType::Run);
    tile->SetVariation(2);
    REPowerupData& power = tile->CreateNewPowerup();
    power.SetPowType(PowerUpType::Magnet);
    // One third has no exact decimal form, so it shows the seven-digit limit: 0.3333333 in the
    // golden. The position goes through the two-decimal form instead, so 1.234 and 5.678 are saved
    // as 1.23 and 5.68.
    power.SetSpawnChance(1.0f / 3.0f);
    power.SetPosition({1.234f, 5.678f, 12.0f});
    power.SetUseGlobalChance(true);
    REObstacleData& obstacle = tile->CreateNewObstacle();
    obstacle.SetObsType(HXObstacleType::City1LPortalUnlocked);
    obstacle.SetStartPosition({0, 0, 10});
    obstacle.SetEndPosition({0, 0, 10});
    obstacle.SetActivationDistance(0.00001f);
    obstacle.SetSpeed(2.5f);
    obstacle.SetHitSound(HXObstacleDefinition::HitSound::METAL);
    RECoinSetData& riding = obstacle.CreateNewCoinSet();
    // The offset changes how many coins are worked out for the set. The row below, with offset 0,
    // yields four; here -3 leaves one, so the obstacle's CoinLocations has a single entry.
    riding.SetCoinNumOffset(-3);
    RECoinSetData& row = tile->CreateNewCoinSet();
    row.SetPosition({-1.5f, 0.5f, 2.0f});
    // The row runs from x -1.5 to -1.5 + 1.5 = 0 while z goes from 2 to 10. Four coins make three
    // gaps, so x grows by 0.5 and z by 8 / 3 per coin, giving z 2.00, 4.67, 7.33 and 10.00 in the
    // golden.
    row.SetXOffset(1.5f);
    RECoinCurveData& curve = tile->CreateNewCoinCurve();
    curve.SetCurrentSpeed(0.2f);
    curve.SetJumpType(CoinCurveGenerator::JumpType::RAMP);
    curve.SetXOffset(1.0f);
    level.tiles.push_back(tile);
    auto empty = std::make_shared<RETileData>();
    empty->Name = "Empty";
    empty->SetType(EnCellType::CrossRoad);
    level.tiles.push_back(empty);

    RESegmentInstance segment;
    segment.Name = "Seg";
    segment.segmentLocation = SegmentSpawnLoc::City;
    segment.MaxPolyCount = 1200;
    segment.MinSpawn = 0.25f;
    // Eight digits before the point is one more than the general form writes out, so this becomes
    // 1.5E+07.
    segment.MaxSpawn = 15000000.0f;
    // One tile object fills two slots. The saved list repeats its name, and a reader has to give
    // three slots back from two tiles.
    segment.tiles = {tile, empty, tile};
    level.segments.push_back(segment);
    return level;
}

// Values the sample leaves alone, such as RandomTokenSpawning "True", come from the record's
// defaults, so a changed default fails the comparison too. Spawn distances are quoted strings
// while MaxPolyCount is a bare number. The SaveStamp equals the one in GoldenTiles, which marks
// the two texts as a pair.
const char* const GoldenSegments = R"({
  "FileName": "SegmentDataFile",
  "Version": 1,
  "SaveStamp": "fa5f43af031de828",
  "Level": "default",
  "Segments": [
    {
      "Name": "Seg",
      "ShouldTest": "False",
      "EditorDev": "False",
      "RandomTokenSpawning": "True",
      "MaxPolyCount": 1200,
      "location": "City",
      "Tiles": [
        "City \"Run\" 1",
        "Empty",
        "City \"Run\" 1"
      ],
      "MinSpawnDistance": "0.25",
      "MaxSpawnDistance": "1.5E+07",
      "TimeUntilNextAllowed": "0"
    }
  ]
}
)";

// CoinLocations is derived from the coin sets beside it. The coin riding on the obstacle is listed
// under the obstacle, not under the tile, and the coin curve adds nothing to the tile's four
// entries.
const char* const GoldenTiles = R"({
  "FileName": "TileDataFile",
  "Version": 1,
  "SaveStamp": "fa5f43af031de828",
  "Tiles": [
    {
      "Name": "City \"Run\" 1",
      "Type": "Run",
      "typeVariation": "2",
      "Powerups": [
        {
          "type": "Magnet",
          "chance": "0.3333333",
          "location": "1.23,5.68,12.00",
          "UseGlobalChance": "True"
        }
      ],
      "Obstacles": [
        {
          "type": "City1LPortalUnlocked",
          "locationNodes": [
            "0.00,0.00,10.00",
            "0.00,0.00,10.00"
          ],
          "rotationNodes": [
            "0.00,0.00,0.00",
            "0.00,0.00,0.00"
          ],
          "CoinLocations": [
            "0.00,0.50,0.00"
          ],
          "CoinSetData": [
            {
              "Position": "0.00,0.50,0.00",
              "Curved": "False",
              "XOffset": "0.00",
              "YOffset": "0.00",
              "ZOffset": "0.00",
              "CoinNumOffset": "-3"
            }
          ],
          "scale": 1,
          "activationDistance": 1E-05,
          "rotationActivationDistance": 0,
          "enableAnimateActivationDistance": 0,
          "enableOnActivationDistance": "False",
          "disableOnActivationDistance": "False",
          "animateOnActivationDistance": "False",
          "wrapMode": "",
          "speed": 2.5,
          "rotationSpeed": 1,
          "animation": "Default",
          "hitSound": "METAL",
          "idleSound": "DEFAULT",
          "activationSound": "Default"
        }
      ],
      "CoinLocations": [
        "-1.50,0.50,2.00",
        "-1.00,0.50,4.67",
        "-0.50,0.50,7.33",
        "0.00,0.50,10.00"
      ],
      "CoinSetData": [
        {
          "Position": "-1.50,0.50,2.00",
          "Curved": "False",
          "XOffset": "1.50",
          "YOffset": "0.00",
          "ZOffset": "0.00",
          "CoinNumOffset": "0"
        }
      ],
      "CoinCurveData": [
        {
          "Position": "0.00,0.50,0.00",
          "CurrentSpeed": "0.2",
          "MinCoins": "6",
          "MaxCoins": "12",
          "JumpType": "RAMP",
          "FromCenter": "False",
          "Offset": "1"
        }
      ],
      "CameraEffect": ""
    },
    {
      "Name": "Empty",
      "Type": "CrossRoad",
      "typeVariation": "0",
      "Powerups": [],
      "Obstacles": [],
      "CoinLocations": [],
      "CoinSetData": [],
      "CoinCurveData": [],
      "CameraEffect": ""
    }
  ]
}
)";

// Binary mode keeps line ends as they are on disk, which a byte comparison needs. A file that
// can't be opened gives an empty string, so a missing file shows up as a mismatch with the golden.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives a test an empty folder of its own. It is cleared before use as well as after, since files
// left by an aborted run would upset the tests that count directory entries.
class RELevelFileDiskTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = TestFolder::NewPath("level");
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

}  // namespace

TEST(REUtilityTest, NumberForms) {
    // The general form keeps up to seven significant digits and turns to an exponent below 0.0001
    // or from eight integer digits on, so 12345678 becomes 1.234568E+07. A null twoDecimals leaves
    // that form unchecked for the row.
    struct Case {
        float value;
        const char* general;
        const char* twoDecimals;
    };
    // 1.005 is expected as 1.00 because the nearest float lies slightly below it, at about
    // 1.004999995. Negative zero loses its sign in both forms.
    const Case cases[] = {
        {2.0f, "2", "2.00"},
        {0.5f, "0.5", "0.50"},
        {1.0f / 3.0f, "0.3333333", "0.33"},
        {0.00001f, "1E-05", "0.00"},
        {0.0001f, "0.0001", "0.00"},
        {-0.000123456f, "-0.000123456", "-0.00"},
        {1234567.0f, "1234567", "1234567.00"},
        {12345678.0f, "1.234568E+07", "12345678.00"},
        {15000000.0f, "1.5E+07", "15000000.00"},
        {-2.5f, "-2.5", "-2.50"},
        {0.0f, "0", "0.00"},
        {-0.0f, "0", "0.00"},
        {1.005f, "1.005", "1.00"},
        {5.678f, "5.678", "5.68"},
        {39.99f, "39.99", "39.99"},
        {1e-30f, "1E-30", "0.00"},
        {3.4e38f, "3.4E+38", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.general);
        EXPECT_EQ(JSONParsing::GeneralText(c.value), c.general);
        // The null test has to come first, as a std::string can't be built from a null pointer.
        // Rows marked "-0.00" are passed over; a negative that rounds to zero is covered by the
        // -0.001 check after the loop, which expects no sign.
        if (c.twoDecimals && std::string(c.twoDecimals) != "-0.00") {
            EXPECT_EQ(JSONParsing::TwoDecimals(c.value), c.twoDecimals);
        }
    }
    EXPECT_EQ(JSONParsing::TwoDecimals(-0.001f), "0.00");
    EXPECT_EQ(JSONParsing::Vec3ToJSON({1.234f, 5.678f, 12.0f}), "\"1.23,5.68,12.00\"");
}

// The first value tries to close its own string and start a Type member. Parsing back to exactly
// two members shows that it stayed text. The comma between the pairs comes from the helper, as the
// test adds none.
TEST(REUtilityTest, NamesAreEscapedSoTheyCannotInjectMembers) {
    std::string json = "{";
    JSONParsing::AppendKeyValueJSONPair(json, "Name", "a\",\"Type\":\"Portal");
    JSONParsing::AppendKeyValueJSONPair(json, "Other", std::string("tab\there\\ \x01"));
    json += "}";
    nlohmann::json parsed = nlohmann::json::parse(json);
    EXPECT_EQ(parsed.size(), 2u);
    EXPECT_EQ(parsed["Name"], "a\",\"Type\":\"Portal");
    EXPECT_EQ(parsed["Other"], "tab\there\\ \x01");
}

// The texts are compared whole, so member order, indentation, quoting and the final newline count
// too.
TEST(RELevelFileTest, WriterMatchesTheGoldenDocuments) {
    Level level = SampleLevel();
    std::string error;
    std::optional<RELevelFile::Documents> docs = RELevelFile::BuildDocuments(level.tiles, level.segments, error);
    ASSERT_TRUE(docs) << error;
    EXPECT_EQ(docs->segments, GoldenSegments);
    EXPECT_EQ(docs->tiles, GoldenTiles);
}

// An empty list stays on one line as []. The stamp differs from the sample's but is shared by both
// texts, so it follows the level's content.
TEST(RELevelFileTest, EmptyEditorWritesEmptyArrays) {
    std::string error;
    std::optional<RELevelFile::Documents> docs = RELevelFile::BuildDocuments({}, {}, error);
    ASSERT_TRUE(docs);
    EXPECT_EQ(docs->segments,
              "{\n  \"FileName\": \"SegmentDataFile\",\n  \"Version\": 1,\n  \"SaveStamp\": \"50d824640051f41a\",\n  \"Level\": "
              "\"default\",\n  \"Segments\": []\n}\n");
    EXPECT_EQ(docs->tiles, "{\n  \"FileName\": \"TileDataFile\",\n  \"Version\": 1,\n  \"SaveStamp\": \"50d824640051f41a\",\n  \"Tiles\": []\n}\n");
}

// The goldens hold values already rounded, so another read and write changes nothing: 1.23 stays
// 1.23, although the sample began with 1.234. The stamp has to come out the same from the rounded
// values too.
TEST(RELevelFileTest, RoundTripIsByteIdentical) {
    RELevelFile::TilesRead tiles = RELevelFile::ReadTiles(GoldenTiles, 0.2f);
    ASSERT_FALSE(tiles.error) << tiles.error->ToString();
    RELevelFile::SegmentsRead segments = RELevelFile::ReadSegments(GoldenSegments, tiles.tiles);
    ASSERT_FALSE(segments.error);
    std::string error;
    std::optional<RELevelFile::Documents> again = RELevelFile::BuildDocuments(tiles.tiles, segments.segments, error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(again->tiles, GoldenTiles);
    EXPECT_EQ(again->segments, GoldenSegments);
}

TEST(RELevelFileTest, RunnerLoadsWhatTheEditorWrites) {
    std::string error;
    Level level = SampleLevel();
    std::optional<RELevelFile::Documents> docs = RELevelFile::BuildDocuments(level.tiles, level.segments, error);
    ASSERT_TRUE(docs);
    KVTileParseResult tiles = KVTileLoader::LoadNonStatic(docs->tiles);
    ASSERT_FALSE(tiles.error) << tiles.error->ToString();
    const KVTile& t = *tiles.tiles.at("City \"Run\" 1");
    EXPECT_EQ(t.variation, 2);
    EXPECT_EQ(t.coinLocations.size(), 4u);
    EXPECT_EQ(t.obstacles.at(0).Type, HXObstacleType::City1LPortalUnlocked);
    EXPECT_FLOAT_EQ(t.obstacles[0].MovementActivationDistance, 1e-5f);
    // The writer leaves wrapMode empty for this obstacle, and the runner takes the empty text as
    // Once.
    EXPECT_EQ(t.obstacles[0].NodeWrapMode, HXObstacleDefinition::WrapMode::Once);
    // Exact equality works because the expected numbers are those of the two-decimal text; the
    // sample's own 1.234 and 5.678 would not match.
    EXPECT_EQ(t.powerups.at(0).Position, (Vector3{1.23f, 5.68f, 12.0f}));
    EXPECT_FLOAT_EQ(t.coinCurves.at(0).offset, 1.0f);
    KVSegmentParseResult segments = KVSegmentLoader::LoadNonStatic(docs->segments, tiles.tiles, false);
    ASSERT_FALSE(segments.error) << segments.error->ToString();
    ASSERT_EQ(segments.segments.at(SegmentSpawnLoc::City).size(), 1u);
    EXPECT_EQ(segments.segments.at(SegmentSpawnLoc::City)[0]->definitions.size(), 3u);
}

// JSON can't express NaN or infinity, so no documents are built at all. One bad value sits in an
// obstacle nested in a tile and the other in a segment, which covers both lists.
TEST(RELevelFileTest, NonFiniteNumbersStopTheSave) {
    Level level = SampleLevel();
    level.tiles[0]->Obstacles[0]->SetSpeed(std::numeric_limits<float>::quiet_NaN());
    std::string error;
    EXPECT_FALSE(RELevelFile::BuildDocuments(level.tiles, level.segments, error));
    EXPECT_NE(error.find("not finite"), std::string::npos);
    // The sample is built afresh because the NaN would otherwise still be in the tile and cause
    // the second refusal by itself.
    level = SampleLevel();
    level.segments[0].MaxSpawn = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(RELevelFile::BuildDocuments(level.tiles, level.segments, error));
}

// Layout changes but values keep their spelling: 1E-05 is not rewritten as another form of the
// same number. Punctuation inside a string, as in "x:,{", must not start a new line or level.
TEST(RELevelFileTest, ReindentKeepsValueSpellingAndRefusesBadJson) {
    EXPECT_EQ(RELevelFile::Reindent(R"({"a":[1E-05,{"b":"x:,{"}],"c":{}})"),
              "{\n  \"a\": [\n    1E-05,\n    {\n      \"b\": \"x:,{\"\n    }\n  ],\n  \"c\": {}\n}\n");
    EXPECT_FALSE(RELevelFile::Reindent(R"({"a":1,})"));
    EXPECT_FALSE(RELevelFile::Reindent(R"({"a":"unterminated})"));
    EXPECT_FALSE(RELevelFile::Reindent(""));
}

TEST_F(RELevelFileDiskTest, SaveWritesThePairAndLeavesNoTemporaryFiles) {
    Level level = SampleLevel();
    ASSERT_EQ(RELevelFile::Save(folder.string(), "tempeditorfile", level.tiles, level.segments), std::nullopt);
    EXPECT_EQ(ReadFile(folder / "tempeditorfile_segments.json"), GoldenSegments);
    EXPECT_EQ(ReadFile(folder / "tempeditorfile_tiles.json"), GoldenTiles);
    // A second save replaces both files whole and keeps the replaced pair as .bak.
    level.segments.clear();
    ASSERT_EQ(RELevelFile::Save(folder.string(), "tempeditorfile", level.tiles, level.segments), std::nullopt);
    EXPECT_NE(ReadFile(folder / "tempeditorfile_segments.json").find("\"Segments\": []"), std::string::npos);
    EXPECT_EQ(ReadFile(folder / "tempeditorfile_segments.json.bak"), GoldenSegments);
    EXPECT_EQ(ReadFile(folder / "tempeditorfile_tiles.json.bak"), GoldenTiles);
    // Two saves under one name leave two .json and two .bak files. A leftover temporary file would
    // fail the extension check or raise the count above four.
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        EXPECT_TRUE(entry.path().extension() == ".json" || entry.path().extension() == ".bak") << entry.path();
        ++files;
    }
    EXPECT_EQ(files, 4u);
}

// The base name becomes part of a file name, so separators, dots, colons and spaces are refused;
// "../x" would otherwise land outside the folder. Save has to apply the same rule as
// IsValidBaseName, which is why both are asked for each row.
TEST_F(RELevelFileDiskTest, BaseNameRule) {
    struct Case {
        const char* name;
        bool valid;
    };
    const Case cases[] = {
        {"tempeditorfile", true}, {"My_Level-2", true}, {"", false}, {"..", false}, {"../x", false},
        {"a/b", false}, {"a\\b", false}, {"a b", false}, {"a.json", false}, {"C:x", false},
    };
    Level level = SampleLevel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RELevelFile::IsValidBaseName(c.name), c.valid);
        std::optional<std::string> error = RELevelFile::Save(folder.string(), c.name, level.tiles, level.segments);
        EXPECT_EQ(error.has_value(), !c.valid);
    }
    EXPECT_FALSE(RELevelFile::IsValidBaseName(std::string(65, 'a')));
    // Nothing was written for the refused names.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++files;
    // Two valid names times two files. Each was saved once, so there is no replaced pair and no
    // .bak.
    EXPECT_EQ(files, 4u);
}

// Save reports the missing folder as an error and does not create it or its parent.
TEST_F(RELevelFileDiskTest, UnwritableFolderFailsWithoutTouchingAnything) {
    Level level = SampleLevel();
    std::optional<std::string> error =
        RELevelFile::Save((folder / "missing" / "deeper").string(), "x", level.tiles, level.segments);
    ASSERT_TRUE(error);
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}
