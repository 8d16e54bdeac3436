/*
 * Drives the course streaming of CsDashmere with a small hand-made set of tiles and segments, and
 * once with the shipped tables. The path under test runs from the segment lists through
 * TempData::tileSpawnList into the controller's linked cells, whose models then arrive from the
 * pools on a later frame. The fixture swaps in a population that counts requests, so a test can
 * tell a built cell from one merely appended. Much of the state is static (tables, theme, random
 * source), so it is reset around each fixture test, and tiles must be added before StartCourse.
 * The closing tests compare seeded listings and measure how many random draws a top-up costs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/EmptyTestScene.h"
#include "core/GameConstants.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "editor/REMain.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Shader.h"
#include "engine/TextResources.h"
#include "engine/Time.h"
#include "runner/CsDashmere.h"
#include "runner/HXSegmentManager.h"
#include "runner/KVSegmentLoader.h"
#include "runner/KVStreamReport.h"
#include "runner/KVTileLoader.h"
#include "runner/PoolingManager.h"
#include "runner/VornEnvironmentManager.h"
#include "tests/support/TestDataDir.h"

namespace {
using Sub = enCellSubTheme;
using Loc = SegmentSpawnLoc;
using Cell = std::shared_ptr<stCell>;
// One 60 Hz step, passed to the engine explicitly so that frame counts in the tests convert to
// exact times.
constexpr float Frame = 1.0f / 60.0f;
// Distance between neighbouring cells. On a straight course cell i lies at z = Pitch * i.
constexpr float Pitch = GameConstants::TilesAndObstacles::CellSpacing;

// Counts what the streaming asks to be placed on each cell.
class RecordingPopulation : public CoursePopulation {
public:
    // Keyed by the cell's address. Reading a missing key through operator[] gives 0, which the
    // tests use as "was not asked for". Keep a shared_ptr to a cell while looking it up, or its
    // address could be reused.
    std::map<const stCell*, int> obstacles, powerups, coins;
    void CreateObstacles(stCell& cell) override { ++obstacles[&cell]; }
    void CreatePowerups(stCell& cell) override { ++powerups[&cell]; }
    void CreateCoins(stCell& cell) override { ++coins[&cell]; }
};

// Positions are sums of floats along the course, so they are compared per axis with a tolerance
// instead of exactly.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// Owns the engine, one controller and the counting population. The tables themselves are static,
// and start out empty here until a test calls Add or runs the loaders.
class CourseStreamingTest : public ::testing::Test {
protected:
    // Clears the statics first, then points the resources at the test data before anything is
    // loaded from them. The population is replaced before a course is started, so the very first
    // cells are counted too.
    void SetUp() override {
        Reset();
        TextResources::SetDataDirectory(HOPLARK_TEST_DATA_DIR);
        Assets::ResetForTests();
        VornEnvironmentManager::Instance().Initialise();
        ASSERT_TRUE(LoadEmptyTestScene(engine, Frame));
        GameObject::Create("PoolingManager")->AddComponent<PoolingManager>();
        controller = GameObject::Create("CsDashmere")->AddComponent<CsDashmere>();
        controller->population = population;
    }
    // The tables, assets and shader globals outlive the fixture object, so what a test leaves in
    // them would reach the next one.
    void TearDown() override {
        Reset();
        Assets::ResetForTests();
        TextResources::ResetForTests();
        Shader::ResetForTests();
    }
    static void Reset() {
        TempData::ResetForTests();
        KVTileLoader::ResetForTests();
        HXSegmentManager::ResetForTests();
        REMain::ResetForTests();
        // A fixed seed makes the choice of segments the same on each run.
        Random::Seed(3);
    }

    // A segment of the given tiles under the location; tiles are made once per name.
    void Add(Loc location, const std::string& name, std::vector<std::pair<std::string, EnCellType>> tiles) {
        auto segment = std::make_shared<HXSegment>();
        segment->name = name;
        segment->maxSpawnDistance = 0.0f;
        for (const auto& [tileName, type] : tiles) {
            // A reference into the map: an unknown name inserts a null entry that is filled in
            // place below. A name seen before reuses its tile, and the type given the second time
            // is ignored.
            std::shared_ptr<KVTile>& tile = TempData::dict[tileName];
            if (!tile) {
                tile = std::make_shared<KVTile>();
                tile->name = tileName;
                tile->type = type;
            }
            segment->definitions.push_back(tile);
        }
        TempData::segments[location].push_back(segment);
        // A segment was added behind the manager's back, so the lists must count as unsorted
        // again.
        HXSegmentManager::hasSortedLists = false;
        // The start routine waits for the tables. With this set it can lay the course without
        // yielding first, which StartCourse relies on.
        TempData::tilesLoaded = true;
    }
    void AddCity() {
        Add(Loc::City, "city", {{"c1", EnCellType::Run}, {"c2", EnCellType::Run}, {"c3", EnCellType::CrossRoad}});
    }

    // Expects cells as soon as StartRoutine returns, so it suits starts with the tables present.
    // The pet is put on the first cell because the later passes measure from playerCurrentCell.
    void StartCourse() {
        controller->StartRoutine(controller->CreateCells());
        ASSERT_FALSE(controller->cells.empty());
        TempData::playerCurrentCell = controller->cells.front();
    }
    std::vector<Cell>& Cells() { return controller->cells; }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Cell& c : controller->cells) names.push_back(c->TileDefinition->name);
        return names;
    }
    // Gives cells.size() for a cell that is not in the list, so a lost cell shows up as an index
    // too large for the caller's bound.
    static std::size_t IndexOf(const std::vector<Cell>& cells, const Cell& cell) {
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (cells[i] == cell) return i;
        return cells.size();
    }

    Engine engine;
    CsDashmere* controller = nullptr;
    std::shared_ptr<RecordingPopulation> population = std::make_shared<RecordingPopulation>();
};
}  // namespace

TEST_F(CourseStreamingTest, StartLaysTheStartCellBendsTheWorldAndBuildsTheFirstSixCells) {
    AddCity();
    StartCourse();
    const Cell start = Cells().front();
    EXPECT_EQ(start->cellType, EnCellType::StartTile);
    EXPECT_EQ(start->cellPosition, Vector3::zero());
    EXPECT_EQ(start->TileDefinition, KVTile::StraightEmpty());
    EXPECT_EQ(start->Previous(), nullptr);
    EXPECT_EQ(Shader::GetGlobalVector("_curveAmount"), (Vector4{-0.7f, -0.5f, 0.0f, 0.0f}));
    EXPECT_EQ(TempData::themeChangeTimer, 30.0f);
    // The queue was topped up past six tiles and appended whole: a filler straight, then segments.
    ASSERT_GE(Cells().size(), 8u);
    EXPECT_TRUE(TempData::tileSpawnList.empty());
    EXPECT_EQ(Cells()[1]->TileDefinition, KVTile::StraightEmpty());
    EXPECT_EQ(Cells()[2]->TileDefinition->name, "c1");
    for (std::size_t i = 0; i < Cells().size(); ++i) {
        SCOPED_TRACE(i);
        const Cell& cell = Cells()[i];
        ExpectNear(cell->cellPosition, {0.0f, 0.0f, Pitch * static_cast<float>(i)});
        // Appending and building are separate: cells from index 6 on have a position and links but
        // no model or obstacles yet.
        EXPECT_EQ(cell->hasInitialized, i < 6);
        EXPECT_EQ(cell->hasInitializedObstacles, i < 6);
        EXPECT_EQ(population->obstacles[cell.get()], i < 6 ? 1 : 0);
        if (i > 0) {
            EXPECT_EQ(Cells()[i - 1]->Next(), cell);
        }
    }
    // Models arrive a frame later, and each brings its coins.
    engine.Step(Frame);
    for (std::size_t i = 0; i < 6; ++i) {
        ASSERT_TRUE(Cells()[i]->cellModel) << i;
        EXPECT_EQ(population->coins[Cells()[i].get()], 1);
    }
    EXPECT_EQ(Cells()[0]->cellModelAddress, "Env/Start/Pet_StartTile");
    // Index 4 is the crossroad c3: start, filler, c1, c2, c3.
    EXPECT_EQ(Cells()[4]->cellModelAddress, "Env/PetCity1/Pet_City_Var1_Tile_Crossroad");
}

TEST_F(CourseStreamingTest, DogShowAndTutorialStartsQueueNoFiller) {
    AddCity();
    Add(Loc::Tutorial, "tutorial", {{"t1", EnCellType::Run}});
    TempData::currentSubTheme = Sub::Tutorial;
    StartCourse();
    // With a filler queued, t1 would be at index 2, as c1 is in the city start.
    EXPECT_EQ(Cells()[1]->TileDefinition->name, "t1");

    // The tutorial course has to go first, or its cells would still be in the list when the next
    // start is checked for laying none.
    controller->DestroyAllCells();
    TempData::currentSubTheme = Sub::CupContest;
    // Started directly and not through StartCourse, which asserts that cells exist.
    controller->StartRoutine(controller->CreateCells());
    EXPECT_TRUE(Cells().empty());  // the dog-show course is laid by its own builder
    EXPECT_TRUE(TempData::tileSpawnList.empty());
    // The same global held a bend after a city start. This start must leave it flat.
    EXPECT_EQ(Shader::GetGlobalVector("_curveAmount"), Vector4{});
}

TEST_F(CourseStreamingTest, StartWaitsForTheTablesAndGivesUpWhenTheirLoadFails) {
    controller->StartRoutine(controller->CreateCells());
    // No tile has been added yet, so the routine is still waiting after three frames.
    engine.Run(3, Frame);
    EXPECT_TRUE(Cells().empty());
    AddCity();
    engine.Step(Frame);  // the check that finds them
    EXPECT_TRUE(Cells().empty());
    // Finding the tables and laying the cells fall on two successive frames, hence one step with
    // no cells and one with them.
    engine.Step(Frame);
    EXPECT_FALSE(Cells().empty());

    // A failed load: the routine stops instead of waiting for ever.
    controller->DestroyAllCells();
    // Takes the tables away again, so the second routine has to wait just as the first did.
    Reset();
    REMain::IsInTestingMode = true;
    GameObject* loaders = GameObject::Create("LevelLoaders");
    auto* tiles = loaders->AddComponent<KVTileLoader>();
    loaders->AddComponent<KVSegmentLoader>();
    // An unclosed brace is not valid JSON, so parsing it fails and the load ends in the Failed
    // state.
    tiles->text = "{";
    // Started before the load, so the routine is already waiting when the failure comes.
    RoutineHandle wait = controller->StartRoutine(controller->CreateCells());
    KVTileLoader::Load(KVTileLoader::TilesFileName);
    ASSERT_TRUE(engine.RunUntil(
        [&] {
            // Lets the background work finish within the frame, so the result does not depend on
            // how the threads are scheduled.
            engine.Workers().WaitIdle();
            return KVTileLoader::State() == KVTileLoader::LoadState::Failed;
        },
        60, Frame));
    engine.Step(Frame);
    // An empty cell list would also fit a routine that is still waiting. The handle shows that it
    // really ended.
    EXPECT_FALSE(engine.Routines().IsRunning(wait));
    EXPECT_TRUE(Cells().empty());
}

TEST_F(CourseStreamingTest, UnforcedPassWaitsUntilThePetIsPastTheMiddleOfALaterCell) {
    AddCity();
    StartCourse();
    // A copy of the shared pointers, so that cells dropped from the course can still be examined
    // afterwards.
    const std::vector<Cell> before = Cells();
    struct Case {
        std::size_t petAt;
        float timer;
    };
    // On the first cell nothing is behind the pet, so even 0.9 changes nothing. On cell 2 a timer
    // of exactly 0.5 does not yet count as past the middle.
    for (const Case c : {Case{0, 0.9f}, Case{2, 0.5f}}) {
        TempData::playerCurrentCell = before[c.petAt];
        TempData::playerTimer = c.timer;
        controller->CreateNewCellsIfNeeded(false);
        EXPECT_EQ(Cells(), before) << c.petAt << " at " << c.timer;
    }
    // Past the middle of cell 2: the two cells behind go, the course grows again.
    TempData::playerCurrentCell = before[2];
    TempData::playerTimer = 0.51f;
    GameObject* firstModel = nullptr;
    // The models must have arrived before the pass, or there would be nothing to see going back to
    // the pool.
    engine.Step(Frame);
    firstModel = before[0]->cellModel.Get();
    ASSERT_NE(firstModel, nullptr);
    controller->CreateNewCellsIfNeeded(false);
    EXPECT_EQ(Cells().front(), before[2]);
    EXPECT_TRUE(before[0]->released);
    EXPECT_FALSE(firstModel->activeSelf());  // back in the pool
    // Two cells leave and none is appended, because the cells already in the list are enough to
    // build. Of eight cells, old indices 2 to 7 remain, and the two that were unbuilt are now
    // initialised.
    EXPECT_EQ(Cells().size(), before.size() - 2);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_TRUE(Cells()[i]->hasInitialized);
    // The next pass, with the pet now first in the list, tops the queue up and builds nothing.
    controller->CreateNewCellsIfNeeded(false);
    EXPECT_FALSE(TempData::tileSpawnList.empty());
    EXPECT_EQ(Cells().size(), before.size() - 2);
}

TEST_F(CourseStreamingTest, CornersTurnTheCourseAndTheirModelsFaceTheWayIn) {
    Add(Loc::City, "corners", {{"right", EnCellType::CornerRight}, {"s1", EnCellType::Run},
                               {"left", EnCellType::CornerLeft}, {"s2", EnCellType::Run}});
    StartCourse();
    engine.Step(Frame);
    // Start, filler, then the segment from index 2.
    const Cell right = Cells()[2];
    const Cell afterRight = Cells()[3];
    const Cell left = Cells()[4];
    const Cell afterLeft = Cells()[5];
    EXPECT_EQ(right->cellDirection, enCellDir::East);
    // Worked through in (x, z): the right corner sits at (0, 2 Pitch) and turns the course East,
    // so s1 is at (Pitch, 2 Pitch) and the left corner at (2 Pitch, 2 Pitch). That one turns back
    // North, which puts s2 at (2 Pitch, 3 Pitch).
    EXPECT_EQ(right->cellPosition, (Vector3{0.0f, 0.0f, 2 * Pitch}));
    EXPECT_EQ(afterRight->cellPosition, (Vector3{Pitch, 0.0f, 2 * Pitch}));
    EXPECT_EQ(afterRight->cellDirection, enCellDir::East);
    // cellDirection of a corner is the heading on leaving it: this corner is entered heading East
    // and left heading North.
    EXPECT_EQ(left->cellDirection, enCellDir::North);
    EXPECT_EQ(afterLeft->cellPosition, (Vector3{2 * Pitch, 0.0f, 3 * Pitch}));
    EXPECT_EQ(right->Next(), afterRight);
    EXPECT_EQ(afterRight->Previous(), right);
    // The right corner's model keeps the heading it was entered with (North, 0 degrees); the left
    // corner was entered heading East (90 degrees).
    ASSERT_TRUE(right->cellModel && left->cellModel);
    EXPECT_EQ(right->cellModel->GetTransform().GetRotation(), Quaternion::identity());
    EXPECT_EQ(left->cellModel->GetTransform().GetRotation(), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(afterRight->cellModel->GetTransform().GetRotation(), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(right->cellModelAddress, "Env/Gallowin/Gallowin_Track_Right");
    // The rotation follows the heading into the cell. The cell after the left corner is entered
    // heading North and gives 0, the corner itself heading East and gives 90.
    EXPECT_EQ(CsDashmere::GetCornerCellRotation(*afterLeft), 0.0f);
    EXPECT_EQ(CsDashmere::GetCornerCellRotation(*left), 90.0f);
}

TEST_F(CourseStreamingTest, TransitionKeepsBuiltCellsAndReplansTheQueuedOnes) {
    Add(Loc::City, "city", {{"c1", EnCellType::Run}, {"c2", EnCellType::Run}});
    Add(Loc::FromCity, "from city", {{"gate", EnCellType::AreaTransition}, {"c3", EnCellType::Run}});
    // The next theme is drawn at random, so each candidate location gets a segment. They share the
    // tile name "n", which lets the checks below hold whichever one is chosen.
    for (Loc park : {Loc::Park, Loc::City2, Loc::Park2, Loc::Park3})
        Add(park, "next " + std::string(LevelEnumName(park)), {{"n", EnCellType::Run}});
    TempData::themeChangeTimer = 30.0f;
    // The transition is due at once: start, filler, gate, c3, then the new theme's segments.
    HXSegmentManager::timeSinceTransition = 100.0f;
    StartCourse();
    ASSERT_GE(Cells().size(), 5u);
    const Cell gate = Cells()[2];
    ASSERT_EQ(gate->cellType, EnCellType::AreaTransition);
    // The theme has changed although the pet is still on the start cell: building the gate
    // switches it, not the pet's arrival.
    EXPECT_NE(TempData::currentSubTheme, Sub::Default);
    EXPECT_EQ(gate->ToTheme, TempData::currentSubTheme);
    // rfind with position 0 can match just at the start, so this is a prefix test. The rest of the
    // address depends on the theme drawn.
    EXPECT_EQ(gate->cellModelAddress.rfind("Env/PetCity1/Pet_City_Var1_Tile_to_", 0), 0u) << gate->cellModelAddress;
    // Cells built before the gate are kept; the unbuilt c3 and the city tiles after it were dropped
    // and replaced by the new theme's.
    EXPECT_EQ(Cells()[0]->cellType, EnCellType::StartTile);
    for (std::size_t i = 3; i < Cells().size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Cells()[i]->TileDefinition->name, "n");
        EXPECT_EQ(Cells()[i]->cellSubTheme, TempData::currentSubTheme);
        ExpectNear(Cells()[i]->cellPosition, {0.0f, 0.0f, Pitch * static_cast<float>(i)});
        // At i = 3 this checks the seam: the gate must link to the first replanned cell and no
        // longer to the dropped c3.
        EXPECT_EQ(Cells()[i - 1]->Next(), Cells()[i]);
    }
    for (std::size_t i = 0; i < 6; ++i) EXPECT_TRUE(Cells()[i]->hasInitialized);
    EXPECT_EQ(TempData::themeChangeTimer, 30.0f);
}

TEST_F(CourseStreamingTest, CoinSprintQueuesEmptyStraightsWithoutPickupsOrCoins) {
    AddCity();
    TempData::coinSprintEnabled = true;
    StartCourse();
    engine.Step(Frame);
    // The city segment added above must not appear: a coin sprint fills the queue with empty
    // straights instead of choosing segments.
    for (const Cell& cell : Cells()) {
        EXPECT_EQ(cell->TileDefinition, KVTile::StraightEmpty());
        EXPECT_EQ(population->powerups[cell.get()], 0);
        EXPECT_EQ(population->coins[cell.get()], 0);
    }
    EXPECT_GT(Cells().size(), 6u);
}

TEST_F(CourseStreamingTest, EmptyThemeGrowsWithErrorTilesAndLockedSegmentsEndThePass) {
    AddCity();
    TempData::currentSubTheme = Sub::Park1;  // no park segments
    StartCourse();
    std::size_t errors = 0;
    // Adds 1 for each cell whose tile carries the error name. The start cell and the filler do
    // not, so the six errors bring the queue to seven.
    for (const Cell& cell : Cells()) errors += cell->TileDefinition->name == "<color=#ff00ff>CHECK ERROR LOG" ? 1 : 0;
    EXPECT_EQ(errors, 6u);  // one per failed choice until the queue (with the filler) held more than six
    EXPECT_EQ(Cells().back()->TileDefinition->segment, "<color=#ff00ff>CHECK ERROR LOG");

    // Every segment locked: the pass queues what it can (nothing) and ends.
    controller->DestroyAllCells();
    // Back in the city, whose single segment is locked on the next line, so the location has a
    // segment but none that may be chosen.
    TempData::currentSubTheme = Sub::City1;
    TempData::segments[Loc::City].front()->LockSegmentForTime(60.0f, TempData::time);
    StartCourse();
    // The start cell and the filler. Both use the same tile definition, hence the same name twice.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Straight empty", "Straight empty"}));
    EXPECT_TRUE(TempData::tileSpawnList.empty());
}

TEST_F(CourseStreamingTest, ModelDeliveredAfterItsCellWasReleasedGoesStraightBack) {
    AddCity();
    StartCourse();  // the models are still loading
    // Holds the six built cells past the destroy, so the late models meet released cells that can
    // still be inspected.
    const std::vector<Cell> built(Cells().begin(), Cells().begin() + 6);
    controller->DestroyAllCells();
    EXPECT_TRUE(Cells().empty());
    engine.Step(Frame);
    PoolingManager& pool = *PoolingManager::instance;
    std::size_t instances = 0;
    for (const auto& [path, managed] : pool.objectPools) {
        instances += managed->InstanceCount();
        // An instance that is not free would mean that a model stayed with a released cell.
        EXPECT_EQ(managed->FreeCount(), managed->InstanceCount()) << path;
    }
    // Shows that models were really made. With empty pools the loop above would pass without
    // checking anything.
    EXPECT_GE(instances, 3u);
    for (const Cell& cell : built) {
        // A late model must neither be attached to the released cell nor bring its coins.
        EXPECT_FALSE(cell->cellModel);
        EXPECT_EQ(population->coins[cell.get()], 0);
    }
}

TEST_F(CourseStreamingTest, DestroyReleasesTheWholeCourseAndParksTheTransitionPiece) {
    AddCity();
    StartCourse();
    GameObject* piece = GameObject::Create("AreaTransition");
    controller->areaTransition = piece;
    TempData::hasSpawnedEoLPortal = true;
    engine.Step(Frame);
    const std::vector<Cell> cells = Cells();
    controller->DestroyAllCells();
    EXPECT_TRUE(Cells().empty());
    EXPECT_TRUE(TempData::tileSpawnList.empty());
    EXPECT_FALSE(TempData::hasSpawnedEoLPortal);
    // The transition piece is not destroyed but moved 1000 units down, out of view, so the pointer
    // stays usable.
    EXPECT_EQ(piece->GetTransform().GetPosition(), (Vector3{0.0f, -1000.0f, 0.0f}));
    for (const Cell& cell : cells) EXPECT_TRUE(cell->released);
}

TEST_F(CourseStreamingTest, ShippedLevelsStreamBehindAPetCursor) {
    // The start-up's loaders read the built-in tables; the course starts once they are published.
    GameObject* loaders = GameObject::Create("LevelLoaders");
    loaders->AddComponent<KVTileLoader>();
    loaders->AddComponent<KVSegmentLoader>();
    SaveData::SetCompletedTutorial(true);
    // Started ahead of the loaders, so it has to wait for the published tables as it would at
    // start-up.
    controller->StartRoutine(controller->CreateCells());
    KVSegmentLoader::PreLoad();
    KVTileLoader::Load(KVTileLoader::TilesFileName);
    ASSERT_TRUE(engine.RunUntil(
        [&] {
            engine.Workers().WaitIdle();
            return !Cells().empty();
        },
        600, Frame));
    // Clears the run's data while keeping the course. The state, cell and timer must therefore be
    // set after it.
    TempData::ResetData();
    TempData::gameState = GameState::Playing;
    TempData::playerCurrentCell = Cells().front();
    TempData::playerTimer = 0.348f;

    // A cursor that steps into the next cell every half a second of frames.
    std::size_t passed = 0;
    std::size_t maxCells = 0;
    // The limit is 90 seconds of frames, 5400. At 30 frames a cell the 120 cells take about 3600,
    // so a run that hits the limit has stalled.
    for (int frame = 0; frame < 60 * 90 && passed < 120; ++frame) {
        engine.Step(Frame);
        TempData::time = Time::time();
        TempData::deltaTime = Time::deltaTime();
        // Advanced by hand in this loop, since theme transitions fall due by this time.
        HXSegmentManager::timeSinceTransition += TempData::deltaTime;
        TempData::playerTimer += 2.0f * Frame;
        if (TempData::playerTimer >= 1.0f) {
            Cell next = TempData::playerCurrentCell->Next();
            ASSERT_TRUE(next) << "course ended after " << passed << " cells";
            ASSERT_NEAR(Vector3::Distance(next->cellPosition, TempData::playerCurrentCell->cellPosition), Pitch, 1e-3f);
            TempData::playerCurrentCell = next;
            // Subtracts one cell and keeps the remainder, so the cursor's speed does not drift
            // with the frame length.
            TempData::playerTimer -= 1.0f;
            ++passed;
        }
        controller->UpdateCells();
        controller->CreateNewCellsIfNeeded(false);
        maxCells = std::max(maxCells, Cells().size());
        // The pet's cell is live, at index 0 or 1, and the first six have their models requested.
        ASSERT_LE(IndexOf(Cells(), TempData::playerCurrentCell), 1u);
        for (std::size_t i = 0; i < std::min<std::size_t>(6, Cells().size()); ++i) ASSERT_TRUE(Cells()[i]->hasInitialized);
    }
    EXPECT_EQ(passed, 120u);
    // Shows that cells are released as fast as they are appended. A leak would push the count
    // towards the 120 cells passed.
    EXPECT_LE(maxCells, 16u);
    EXPECT_NE(TempData::currentSubTheme, Sub::Default);  // a theme transition happened
}

// Runs without the fixture, so it sets up the resources itself and clears the statics at the end.
TEST(KVStreamReportTest, SameSeedSameListing) {
    TextResources::SetDataDirectory(HOPLARK_TEST_DATA_DIR);
    Assets::ResetForTests();
    const std::string first = KVStreamReport::PrintStream(60, 5);
    const std::string second = KVStreamReport::PrintStream(60, 5);
    EXPECT_EQ(first, second);
    // Rows are numbered from 0, so 59 is the last of the 60 cells asked for.
    EXPECT_NE(first.find("\n59  ("), std::string::npos) << first;
    EXPECT_NE(first.find("theme transitions: "), std::string::npos);
    // The heading was found just above, so the count after it must begin with something other than
    // 0.
    EXPECT_EQ(first.find("theme transitions: 0"), std::string::npos) << first;
    EXPECT_NE(first, KVStreamReport::PrintStream(60, 6));
    TempData::ResetForTests();
    Assets::ResetForTests();
    TextResources::ResetForTests();
}

namespace {
// Draws taken from the seeded source since it was seeded with `seed`, found by replaying the sequence
// up to `limit` draws; limit + 1 when the current position is not within reach.
int DrawsSinceSeed(std::uint64_t seed, int limit) {
    constexpr int Top = 1 << 30;
    // These two draws mark the current position and are not counted. A pair from a range of 2^30
    // is very unlikely to turn up elsewhere by chance.
    const int a = Random::Range(0, Top), b = Random::Range(0, Top);
    // Replaying moves the shared source, so a caller must seed again before its next measurement.
    Random::Seed(seed);
    int previous = Random::Range(0, Top);
    // k is the number of draws made before the marking pair. With none, draws 1 and 2 match at k =
    // 0. After three, draws 4 and 5 match at k = 3.
    for (int k = 0; k <= limit; ++k) {
        const int next = Random::Range(0, Top);
        if (previous == a && next == b) return k;
        previous = next;
    }
    return limit + 1;
}
}  // namespace

TEST_F(CourseStreamingTest, ATopUpWithEverySegmentLockedMakesOnePickAndStops) {
    AddCity();
    TempData::currentSubTheme = Sub::City1;
    // A normal course first, then a destroy, so the locked segment is one that has already been in
    // use.
    StartCourse();
    controller->DestroyAllCells();
    TempData::segments[Loc::City].front()->LockSegmentForTime(60.0f, TempData::time);
    // One pick gives up after 1,000 draws of the locked segment; a pass that kept asking would make
    // a hundred times as many and queue the same nothing.
    Random::Seed(11);
    StartCourse();
    EXPECT_TRUE(TempData::tileSpawnList.empty());
    // Allows the 1,000 draws of one failed pick plus those used to build the cells. The replay
    // limit of 200,000 lies above the 100,000 draws of a hundred picks, so an overrun would be
    // reported with its real size.
    EXPECT_LE(DrawsSinceSeed(11, 200000), 2000);
    // Needed because the measurement above left the source at another position.
    Random::Seed(11);
    controller->CreateNewCellsIfNeeded(true);
    EXPECT_LE(DrawsSinceSeed(11, 200000), 1000) << "a later pass picks once more";
}
