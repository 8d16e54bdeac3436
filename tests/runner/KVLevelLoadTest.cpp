/*
 * Runs the loading of the tile and segment tables from start to finish inside a stepping engine
 * and checks what ends up in TempData. A test creates the loader components, may give them texts,
 * calls Load, and then steps frames until the load has either published or failed. The tables
 * appear together on success and stay empty on failure. Loader state is static and outlives a
 * scene, so it is reset around each test, and also between cases that load repeatedly.
 */
#include <gtest/gtest.h>


#include "core/TempData.h"
#include "engine/Engine.h"
#include "engine/TextResources.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "runner/HXSegmentManager.h"
#include "runner/KVSegmentLoader.h"
#include "runner/KVTileLoader.h"
#include "editor/REMain.h"
#include "tests/support/TestDataDir.h"

namespace {

const char* const Tiles =
    R"({"Tiles":[{"Name":"A","Type":"Run"},{"Name":"B","Type":"Run","CoinLocations":["0,0.5,1"]}]})";
// The segment refers to both tiles by name, so this text only loads together with Tiles. Its
// distances and its flag are written as strings.
const char* const Segments =
    R"({"Segments":[{"Name":"s","location":"City","Tiles":["A","B"],"MinSpawnDistance":"0",)"
    R"("MaxSpawnDistance":"0","TimeUntilNextAllowed":"0","ShouldTest":"True"}]})";

class KVLevelLoadTest : public ::testing::Test {
protected:
    // Loader objects need a scene to live in, so a minimal one is registered, loaded and stepped
    // once before the test body runs.
    void SetUp() override {
        KVTileLoader::ResetForTests();
        SceneManager::Register("LevelLoadTest", [](Scene& scene) { scene.CreateGameObject("Root"); });
        SceneManager::LoadScene("LevelLoadTest");
        engine.Step(1.0f / 60.0f);
    }
    void TearDown() override {
        KVTileLoader::ResetForTests();
        TextResources::ResetForTests();
    }

    // The start-up's pair of loader objects.
    void CreateLoaders(bool withSegmentLoader = true) {
        GameObject* object = GameObject::Create("LevelLoaders");
        tileLoader = object->AddComponent<KVTileLoader>();
        if (withSegmentLoader) segmentLoader = object->AddComponent<KVSegmentLoader>();
    }

    // Frames here take no time, so each one lets the workers finish before the next.
    bool RunUntilSettled() {
        for (int frame = 0; frame < 600; ++frame) {
            if (TempData::tilesLoaded.load() || KVTileLoader::State() == KVTileLoader::LoadState::Failed) return true;
            engine.Workers().WaitIdle();
            engine.Step(1.0f / 60.0f);
        }
        return false;
    }

    Engine engine;
    KVTileLoader* tileLoader = nullptr;
    KVSegmentLoader* segmentLoader = nullptr;
};

// Tells whether a segment may appear at distance 0.2, where a maximum of 0 means no upper bound.
// Minimum 0 with maximum 0 passes; minimum 0.3 fails, and so does minimum 0 with maximum 0.1.
bool InBandZero(const HXSegment& s) {
    return s.minSpawnDistance <= 0.2f && (s.maxSpawnDistance == 0.0f || s.maxSpawnDistance >= 0.2f);
}

}  // namespace

TEST_F(KVLevelLoadTest, ShippedCourseIsPublishedForEveryLocation) {
    TextResources::SetDataDirectory(HOPLARK_TEST_DATA_DIR);
    CreateLoaders();
    // Set beforehand so that the check after loading proves that publishing new segments marks the
    // sorted lists as stale.
    HXSegmentManager::hasSortedLists = true;
    KVSegmentLoader::PreLoad();
    KVTileLoader::Load(KVTileLoader::TilesFileName);
    EXPECT_FALSE(TempData::tilesLoaded.load());
    EXPECT_TRUE(TempData::dict.empty());  // nothing is published while loading
    ASSERT_TRUE(RunUntilSettled());
    ASSERT_EQ(KVTileLoader::State(), KVTileLoader::LoadState::Loaded)
        << (KVTileLoader::LoadError() ? KVTileLoader::LoadError()->ToString() : "");
    EXPECT_FALSE(HXSegmentManager::hasSortedLists);
    const HXSegmentTable& table = TempData::segments;
    EXPECT_EQ(table.size(), 18u);
    using L = SegmentSpawnLoc;
    for (L loc : {L::City, L::City2, L::Park, L::Park2, L::Park3, L::FromCity, L::FromCity2, L::FromPark,
                  L::FromPark2, L::FromPart3, L::FromWildWest, L::FromMinecart, L::Tutorial, L::PortalEntrance,
                  L::WildWest, L::MinecartMinigame, L::PortalEnd, L::CupContest}) {
        SCOPED_TRACE(std::string(LevelEnumName(loc)));
        ASSERT_FALSE(table.at(loc).empty());
        bool usable = false;
        // One segment has to meet both conditions; one in range without tiles and another with
        // tiles out of range would not do.
        for (const auto& s : table.at(loc)) usable = usable || (InBandZero(*s) && !s->definitions.empty());
        EXPECT_TRUE(usable);
    }
    // Every transition segment passes through an area-transition tile.
    for (L loc : {L::FromCity, L::FromCity2, L::FromPark, L::FromPark2, L::FromPart3, L::FromWildWest, L::FromMinecart}) {
        bool transition = false;
        for (const auto& tile : table.at(loc)[0]->definitions) transition = transition || tile->type == EnCellType::AreaTransition;
        EXPECT_TRUE(transition) << LevelEnumName(loc);
    }
    // Looks through every tile of every segment at the location for one of the given types. With a
    // lane, the first position node must have exactly that x, and an obstacle without nodes does
    // not match; without a lane the type is enough.
    auto hasObstacle = [&](L loc, std::initializer_list<int> types, std::optional<float> lane) {
        for (const auto& s : table.at(loc))
            for (const auto& tile : s->definitions)
                for (const HXObstacleDefinition& o : tile->obstacles)
                    for (int type : types)
                        if (static_cast<int>(o.Type) == type && (!lane || (!o.PositionNodes.empty() && o.PositionNodes[0].x == *lane)))
                            return true;
        return false;
    };
    EXPECT_TRUE(hasObstacle(L::PortalEntrance, {39}, 0.0f));
    EXPECT_TRUE(hasObstacle(L::MinecartMinigame, {68, 69}, std::nullopt));
    EXPECT_TRUE(hasObstacle(L::MinecartMinigame, {72}, std::nullopt));
    EXPECT_EQ(table.at(L::PortalEnd)[0]->definitions.at(0)->type, EnCellType::Portal);
    std::size_t tutorialCoins = 0;
    bool slowTiles = false;
    for (const auto& tile : table.at(L::Tutorial)[0]->definitions) {
        // Coins are added up over all tiles whose name starts with this prefix, so they may be
        // spread over several tiles.
        if (tile->name.rfind("Tutorial FreeMove", 0) == 0) tutorialCoins += tile->coinLocations.size();
        slowTiles = slowTiles || tile->name.rfind("Tutorial Slow", 0) == 0;
    }
    EXPECT_TRUE(slowTiles);
    EXPECT_GE(tutorialCoins, 23u);
    // Segments share the published tile records.
    EXPECT_EQ(table.at(L::City)[0]->definitions[0].get(), TempData::dict.at("City Coin Lane").get());
}

TEST_F(KVLevelLoadTest, TestingModeReadsTheSceneTextsAndHonoursMarkedSegments) {
    // In this mode the tables come from the text members of the components, so the test sets no
    // data directory.
    REMain::IsInTestingMode = true;
    CreateLoaders();
    tileLoader->text = Tiles;
    segmentLoader->text = Segments;
    KVSegmentLoader::PreLoad();
    KVTileLoader::Load(KVTileLoader::TilesFileName);
    ASSERT_TRUE(RunUntilSettled());
    ASSERT_TRUE(TempData::tilesLoaded.load());
    EXPECT_EQ(TempData::dict.size(), 2u);
    EXPECT_EQ(TempData::segments.at(SegmentSpawnLoc::City).size(), 1u);
    EXPECT_FALSE(tileLoader->text.has_value());  // dropped as soon as parsing starts
    // The tables are read once: a second Load does nothing.
    KVTileLoader::Load(KVTileLoader::TilesFileName);
    // The texts were given up by the first load, so a second real one would have nothing to parse
    // and could not end as Loaded.
    EXPECT_EQ(KVTileLoader::State(), KVTileLoader::LoadState::Loaded);
}

TEST_F(KVLevelLoadTest, BadTextFailsWithATypedErrorAndPublishesNothing) {
    struct Case {
        const char* tiles;
        const char* segments;
        const char* file;
    };
    // A tile name used twice, a segment naming an unknown tile, and no tile text at all. The
    // expected file is the one at fault, so the second case must blame the segments although the
    // tiles are good.
    const Case cases[] = {
        {R"({"Tiles":[{"Name":"A","Type":"Run"},{"Name":"A","Type":"Run"}]})", Segments, "ServerData_tiles"},
        {Tiles, R"({"Segments":[{"Name":"s","Tiles":["Nope"],"MinSpawnDistance":"0","MaxSpawnDistance":"0","TimeUntilNextAllowed":"0"}]})",
         "ServerData_segments"},
        {nullptr, Segments, "ServerData_tiles"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        KVTileLoader::ResetForTests();
        REMain::IsInTestingMode = true;
        CreateLoaders();
        if (c.tiles) tileLoader->text = c.tiles;
        segmentLoader->text = c.segments;
        // Made anew for each case, so the count of one error below belongs to this load alone.
        LogCapture log;
        KVTileLoader::Load(KVTileLoader::TilesFileName);
        ASSERT_TRUE(RunUntilSettled());
        EXPECT_EQ(KVTileLoader::State(), KVTileLoader::LoadState::Failed);
        ASSERT_TRUE(KVTileLoader::LoadError().has_value());
        EXPECT_EQ(KVTileLoader::LoadError()->file, c.file);
        EXPECT_FALSE(TempData::tilesLoaded.load());
        // Matters most in the second case, where the tile table itself parses: it must not be
        // published without its segments.
        EXPECT_TRUE(TempData::dict.empty());
        EXPECT_TRUE(TempData::segments.empty());
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 1u);
        // The next case creates its own pair of loaders, so the old object has to be gone by then;
        // the step lets the destruction finish.
        GameObject::Destroy(&tileLoader->gameObject());
        engine.Step(1.0f / 60.0f);
    }
}

TEST_F(KVLevelLoadTest, MissingSegmentLoaderFailsInsteadOfWaiting) {
    REMain::IsInTestingMode = true;
    CreateLoaders(false);
    tileLoader->text = Tiles;
    KVTileLoader::Load(KVTileLoader::TilesFileName);
    // A tile loader waiting for a partner that never comes would use up the frames and fail here.
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(KVTileLoader::State(), KVTileLoader::LoadState::Failed);
}

TEST_F(KVLevelLoadTest, EditorResetDisownsALoadInFlightAndAllowsANewOne) {
    REMain::IsInTestingMode = true;
    CreateLoaders();
    tileLoader->text = Tiles;
    segmentLoader->text = Segments;
    KVTileLoader::Load(KVTileLoader::TilesFileName);
    HXSegmentManager::hasSortedLists = true;
    HXSegmentManager::EditorReset();
    EXPECT_FALSE(HXSegmentManager::hasSortedLists);
    EXPECT_FALSE(KVTileLoader::instance);
    // A fixed number of frames, because the disowned load is expected to reach neither end state
    // and RunUntilSettled would have nothing to wait for.
    for (int frame = 0; frame < 30; ++frame) {
        engine.Workers().WaitIdle();
        engine.Step(1.0f / 60.0f);
    }
    EXPECT_FALSE(TempData::tilesLoaded.load());  // the old load's result is ignored
    EXPECT_TRUE(TempData::dict.empty());
    // The next scene's loaders register and load again.
    GameObject::Destroy(&tileLoader->gameObject());
    engine.Step(1.0f / 60.0f);
    CreateLoaders();
    // The place of the active loader was emptied by the reset, so the new component could take it.
    EXPECT_EQ(KVTileLoader::instance.Get(), tileLoader);
    tileLoader->text = Tiles;
    segmentLoader->text = Segments;
    KVTileLoader::Load(KVTileLoader::TilesFileName);
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_TRUE(TempData::tilesLoaded.load());
    // A later loader stays idle.
    KVTileLoader* second = GameObject::Create("Second")->AddComponent<KVTileLoader>();
    // The place is already taken by the loader that did the work, and creating another does not
    // displace it.
    EXPECT_NE(KVTileLoader::instance.Get(), second);
}
