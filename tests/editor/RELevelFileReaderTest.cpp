#include <gtest/gtest.h>

#include "editor/RELevelFile.h"
#include "engine/Log.h"

TEST(RELevelFileReaderTest, EditorReadsLenientlyWithItsOwnDefaults) {
    LogCapture log;
    RELevelFile::TilesRead r = RELevelFile::ReadTiles(
        R"({"Tiles":[{"Name":"S","Type":"Straight","CameraEffect":"shake","typeVariation":"x",)"
        R"("Powerups":[{"type":"Magnet","chance":"5"},{"location":"1,2,3","chance":"7","type":"Nope","UseGlobalChance":"True"}],)"
        R"("Obstacles":[{"type":"WILD_WEST_BOX","locationNodes":["1,2,3"],"scale":4,"hitSound":"BAD","idleSound":"Train"},)"
        R"({"type":"Wild West Box"},{"type":"TREE","hitSound":"POND","idleSound":"2","speed":"fast","rotationSpeed":"1.5"}],)"
        R"("CoinCurveData":[{"Offset":"2.5","JumpType":"JUMPY","MinCoins":"3"}]},)"
        R"({"Name":"S","Type":"Run"},{"Name":"R","Type":"7"}]})",
        0.2f);
    ASSERT_FALSE(r.error) << r.error->ToString();
    ASSERT_EQ(r.tiles.size(), 2u);  // the first tile of a name wins
    // The skipped obstacle and the second "S" are named.
    ASSERT_EQ(r.skipped.size(), 2u);
    EXPECT_NE(r.skipped[0].find("tile \"S\" obstacle 1"), std::string::npos) << r.skipped[0];
    EXPECT_NE(r.skipped[1].find("a second tile of this name"), std::string::npos) << r.skipped[1];
    const RETileData& s = *r.tiles[0];
    EXPECT_EQ(s.Type(), EnCellType::StartTile);
    EXPECT_EQ(s.CameraEffect, "shake");
    EXPECT_EQ(s.Variation(), 0);
    ASSERT_EQ(s.Powerups.size(), 2u);
    // Each member on its own: no location reads as the origin and keeps the type and chance.
    EXPECT_EQ(s.Powerups[0]->PowType(), PowerUpType::Magnet);
    EXPECT_FLOAT_EQ(s.Powerups[0]->SpawnChance(), 5.0f);
    EXPECT_EQ(s.Powerups[0]->Position(), Vector3{});
    EXPECT_TRUE(s.Powerups[0]->UseGlobalChance());  // absent: the runner's true
    // An unknown type keeps the default type; the members after it are still read.
    EXPECT_EQ(s.Powerups[1]->PowType(), PowerUpType::Invincibility);
    EXPECT_FLOAT_EQ(s.Powerups[1]->SpawnChance(), 7.0f);
    EXPECT_TRUE(s.Powerups[1]->UseGlobalChance());
    ASSERT_EQ(s.Obstacles.size(), 2u);  // "Wild West Box" is skipped
    EXPECT_EQ(s.Obstacles[0]->ObsType(), HXObstacleType::Wild1LCrate);
    EXPECT_EQ(s.Obstacles[0]->StartPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(s.Obstacles[0]->EndPosition(), (Vector3{1, 2, 3}));
    EXPECT_FLOAT_EQ(s.Obstacles[0]->Scale(), 1.0f);
    EXPECT_EQ(s.Obstacles[0]->IdleSound(), HXObstacleDefinition::IdleSound::DEFAULT);  // hit sound failed first
    EXPECT_FLOAT_EQ(s.Obstacles[0]->Speed(), 0.0f);
    EXPECT_EQ(s.Obstacles[1]->HitSound(), HXObstacleDefinition::HitSound::POND);
    EXPECT_EQ(s.Obstacles[1]->IdleSound(), HXObstacleDefinition::IdleSound::BUS_MOVING);
    EXPECT_FLOAT_EQ(s.Obstacles[1]->Speed(), 0.0f);
    EXPECT_FLOAT_EQ(s.Obstacles[1]->RotationSpeed(), 1.5f);
    EXPECT_TRUE(log.Contains("skipped"));
    ASSERT_EQ(s.CoinCurveData.size(), 1u);
    EXPECT_FLOAT_EQ(s.CoinCurveData[0]->XOffset(), 2.0f);
    EXPECT_EQ(s.CoinCurveData[0]->JumpType(), CoinCurveGenerator::JumpType::STANDARD);
    EXPECT_EQ(s.CoinCurveData[0]->MinCoins(), 3);
    EXPECT_EQ(s.CoinCurveData[0]->MaxCoins(), 12);  // absent: the runner's 12
    EXPECT_FLOAT_EQ(s.CoinCurveData[0]->CurrentSpeed(), 0.2f);
    EXPECT_EQ(r.tiles[1]->Type(), EnCellType::Portal);  // a defined number is accepted
}

TEST(RELevelFileReaderTest, SegmentsKeepTheEditorDefaults) {
    RELevelFile::TilesRead tiles = RELevelFile::ReadTiles(R"({"Tiles":[{"Name":"A","Type":"Run"}]})", 0.2f);
    RELevelFile::SegmentsRead r = RELevelFile::ReadSegments(
        R"({"Segments":[{"Name":"one","location":"Park","Tiles":["A","Gone","A"],"MaxPolyCount":"77"},)"
        R"({"Name":"bad","location":"Nowhere","EditorDev":"True","RandomTokenSpawning":"False","MinSpawnDistance":"0.5"},)"
        R"({"Name":"one","location":"3","RandomTokenSpawning":"FALSE"}]})",
        tiles.tiles);
    ASSERT_FALSE(r.error);
    ASSERT_EQ(r.segments.size(), 3u);  // segments of equal names all stay
    EXPECT_EQ(r.segments[0].segmentLocation, SegmentSpawnLoc::Park);
    EXPECT_EQ(r.segments[0].tiles.size(), 2u);  // the unknown tile name is dropped, and named
    ASSERT_EQ(r.skipped.size(), 1u);
    EXPECT_EQ(r.skipped[0], "segment \"one\" tile \"Gone\" (no such tile)");
    EXPECT_FALSE(r.segments[0].shouldSpawnRandomTokens);  // missing: off, as the runner reads it
    EXPECT_EQ(r.segments[0].MaxPolyCount, 77);
    // A location that is no name reads as Anywhere; each flag is still read on its own, so a
    // development segment stays one.
    EXPECT_EQ(r.segments[1].segmentLocation, SegmentSpawnLoc::Anywhere);
    EXPECT_TRUE(r.segments[1].isEditorDevVersion);
    EXPECT_FALSE(r.segments[1].shouldSpawnRandomTokens);
    EXPECT_FLOAT_EQ(r.segments[1].MinSpawn, 0.5f);
    EXPECT_EQ(r.segments[2].segmentLocation, SegmentSpawnLoc::Park);
    EXPECT_FALSE(r.segments[2].shouldSpawnRandomTokens);
}

TEST(RELevelFileReaderTest, MalformedInputsAreRefusedOrNamedWithoutCrashing) {
    struct Case {
        std::string text;
        bool fails;           // the document is refused
        std::size_t tiles;    // tiles kept
        std::size_t skipped;  // elements named as left out
    };
    const Case cases[] = {
        {"", true, 0, 0},
        {"{\"Tiles\":[", true, 0, 0},
        {"[1]", true, 0, 0},
        {std::string(100, '[') + std::string(100, ']'), true, 0, 0},
        // A list member of another kind would read as empty and be saved so.
        {R"({"Tiles":5})", true, 0, 0},
        {R"({"Tiles":{"Name":"A"}})", true, 0, 0},
        {R"({"Tiles":"x"})", true, 0, 0},
        {R"({"Other":[]})", true, 0, 0},
        {R"({"Tiles":[1,"x",null,[]]})", false, 0, 4},
        {R"({"Tiles":[{"Name":"A","CoinSetData":[{"Position":"1,2"}]}]})", false, 0, 1},
        {R"({"Tiles":[{"Name":"A"},{"Name":"B","CoinCurveData":[{"Position":"x,y,z"}]}]})", false, 1, 1},
        {R"({"Tiles":[{"Name":"A","Powerups":{}},{"Name":"B","Obstacles":7}]})", false, 0, 2},
        {R"({"Tiles":[{"Name":"A","Powerups":null}]})", false, 1, 0},
        // An obstacle that fails leaves its tile and is named.
        {R"({"Tiles":[{"Name":"A","Obstacles":[{"type":"TREE","locationNodes":["bad"]}]}]})", false, 1, 1},
        {R"({"Tiles":[{"Name":"A","Obstacles":[{"type":"TREE","CoinSetData":[{"Position":"1"}]}]}]})", false, 1, 1},
        {R"({"Tiles":[{"Name":"A","CoinSetData":[{"CoinNumOffset":"-1000000000"}]}]})", false, 1, 0},
        {R"({"Tiles":[{"Name":"A","CoinSetData":[{"CoinNumOffset":"2000000000"}]}]})", false, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 80));
        RELevelFile::TilesRead r = RELevelFile::ReadTiles(c.text, 0.2f);
        EXPECT_EQ(r.documentFailed, c.fails);
        EXPECT_EQ(r.error.has_value(), c.fails);
        EXPECT_EQ(r.tiles.size(), c.tiles);
        EXPECT_EQ(r.skipped.size(), c.skipped);
    }
    const struct {
        const char* text;
        const char* refusal;  // the member the error names, or nullptr when read
        std::size_t segments;
        std::size_t skipped;
    } segmentCases[] = {
        {"{", "", 0, 0},
        {R"({"Segments":"x"})", "Segments", 0, 0},
        {R"({"Segments":{}})", "Segments", 0, 0},
        {R"({})", "Segments", 0, 0},
        {R"({"Segments":[{"Name":"S","Tiles":5}]})", "Tiles", 0, 0},
        {R"({"Segments":[{"Name":"S","Tiles":{}}]})", "Tiles", 0, 0},
        {R"({"Segments":[1,{"Name":"S","Tiles":null}]})", nullptr, 1, 1},
        {R"({"Segments":[{"Name":"S","Tiles":["A",{"x":1}]}]})", nullptr, 1, 2},
    };
    for (const auto& c : segmentCases) {
        SCOPED_TRACE(c.text);
        RELevelFile::SegmentsRead r = RELevelFile::ReadSegments(c.text, {});
        ASSERT_EQ(r.error.has_value(), c.refusal != nullptr);
        if (r.error) {
            EXPECT_EQ(r.error->member, c.refusal) << r.error->ToString();
        }
        EXPECT_EQ(r.segments.size(), c.segments);
        EXPECT_EQ(r.skipped.size(), c.skipped);
    }
}

TEST(RELevelFileReaderTest, CoinCurveCountsAreHeldToTheirRange) {
    RELevelFile::TilesRead r = RELevelFile::ReadTiles(
        R"({"Tiles":[{"Name":"A","CoinCurveData":[{"MinCoins":"2000000000","MaxCoins":"-5"},{"MinCoins":"1000","MaxCoins":"1001"}]}]})",
        0.2f);
    ASSERT_EQ(r.tiles.size(), 1u);
    const auto& curves = r.tiles[0]->CoinCurveData;
    ASSERT_EQ(curves.size(), 2u);
    EXPECT_EQ(curves[0]->MinCoins(), 1000);
    EXPECT_EQ(curves[0]->MaxCoins(), 0);
    EXPECT_EQ(curves[1]->MinCoins(), 1000);
    EXPECT_EQ(curves[1]->MaxCoins(), 1000);
    EXPECT_LE(curves[0]->CoinPositions().size(), 1000u);
    // The setters hold them too.
    curves[1]->SetMinCoins(2000000000);
    curves[1]->SetMaxCoins(-1);
    EXPECT_EQ(curves[1]->MinCoins(), 1000);
    EXPECT_EQ(curves[1]->MaxCoins(), 0);
}
