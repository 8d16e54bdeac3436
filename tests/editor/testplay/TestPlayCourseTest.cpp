/*
 * Streams the test-play course from small hand-made segment tables and checks what the controller
 * lays. A test first fills the tables in TempData, and Build then sets the theme, marks the tables
 * as loaded and runs frames until the first cells exist. From there the tests look at the cells'
 * directions, models, coins and pickups, or add cells by hand to try the pickup spawner alone.
 * Theme, timers, speeds and the tile queue are static state shared by the controller and the
 * tests, so their order of writing matters. Models and pickups arrive some frames after their
 * cells, which is why many checks wait first.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/RemoteConfigData.h"
#include "core/TempData.h"
#include "editor/REMain.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/Scene.h"
#include "events/DailyTaskManager.h"
#include "runner/Coin.h"
#include "runner/PowerUpObject.h"
#include "runner/PowerupSpawner.h"
#include "runner/RunPopulation.h"
#include "tests/editor/testplay/TestPlayWorld.h"

namespace {
using Sub = enCellSubTheme;
using Loc = SegmentSpawnLoc;
using Cell = std::shared_ptr<stCell>;

// The test course streamed from hand-made segment tables by the test-play controller.
class TestPlayCourseTest : public TestPlayWorld {
protected:
    void TearDown() override {
        // The switch is static, so a coin sprint left on by one test would fill the next test's
        // course with empty tiles.
        TempData::coinSprintEnabled = false;
        TestPlayWorld::TearDown();
    }

    struct TileSpec {
        std::string name;
        EnCellType type;
        std::vector<KVPowerupDefinition> powerups = {};
    };
    // A segment of the tiles under the location; tiles are made once per name.
    static void Add(Loc location, const std::string& name, const std::vector<TileSpec>& tiles) {
        auto segment = std::make_shared<HXSegment>();
        segment->name = name;
        segment->maxSpawnDistance = 0.0f;
        for (const TileSpec& spec : tiles) {
            // A reference to the table's own slot, so the tile made below is stored there. A name
            // used before keeps its first type and pickups, and those in the later spec are
            // ignored.
            std::shared_ptr<KVTile>& tile = TempData::dict[spec.name];
            if (!tile) {
                tile = std::make_shared<KVTile>();
                tile->name = spec.name;
                tile->type = spec.type;
                tile->powerups = spec.powerups;
            }
            segment->definitions.push_back(tile);
        }
        TempData::segments[location].push_back(segment);
        // The new segment is not in the sorted lists yet. Clearing the flag makes the manager sort
        // again before it chooses.
        HXSegmentManager::hasSortedLists = false;
    }
    // The test scene's start: the editor's theme, the tables published, the course laid.
    void Build(Sub theme) {
        controller->population = std::make_shared<RunPopulation>(*controller);
        REMain::startingTheme = theme;
        TempData::currentSubTheme = theme;
        // Laying the course waits for this flag, so it is set last, after the theme. All tables
        // have to be added before Build is called.
        TempData::tilesLoaded = true;
        // A failed assertion here leaves only this helper and the test goes on, so tests check the
        // cells they find before using them.
        ASSERT_TRUE(world->engine->RunUntil([this] { return !controller->cells.empty(); }, 10));
        Frames(3);
    }
    Cell Find(const std::string& tileName) const {
        // Segments repeat along the course, so a name can occur many times. The first match in
        // course order is returned, and cells without a definition are passed over.
        for (const Cell& c : controller->cells)
            if (c->TileDefinition && c->TileDefinition->name == tileName) return c;
        return nullptr;
    }
    // A fresh North cell of one tile with the entries, away from the course.
    Cell CellWith(std::vector<KVPowerupDefinition> entries) {
        auto cell = std::make_shared<stCell>(Vector3{0.0f, 0.0f, 400.0f}, enCellDir::North, EnCellType::Run, nullptr);
        // A copy is made because the straight empty tile is shared. Adding pickups to the original
        // would put them on every filler tile.
        auto tile = std::make_shared<KVTile>(*KVTile::StraightEmpty());
        tile->powerups = std::move(entries);
        cell->TileDefinition = tile;
        controller->cells.push_back(cell);
        return cell;
    }
    static void ExpectNear(Vector3 actual, Vector3 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3f);
        EXPECT_NEAR(actual.y, expected.y, 1e-3f);
        EXPECT_NEAR(actual.z, expected.z, 1e-3f);
    }
};

TEST_F(TestPlayCourseTest, CornersTurnTheCourseWhileCellsStayAtTheIdentityAndPickupOffsetsAreWorldOffsets) {
    // The sideways and forward parts differ, so a turned offset could not pass for an unturned
    // one.
    const Vector3 offset{1.5f, 0.5f, 10.0f};
    Add(Loc::City, "bends", {{"a", EnCellType::Run},
                             {"left1", EnCellType::CornerLeft},
                             {"b", EnCellType::Run, {Entry(PowerUpType::Magnet, 100.0f, false, offset)}},
                             {"left2", EnCellType::CornerLeft},
                             {"c", EnCellType::Run}});
    Build(Sub::City1);
    const Cell a = Find("a"), left1 = Find("left1"), b = Find("b"), left2 = Find("left2");
    ASSERT_TRUE(a && left1 && b && left2);
    // Each left corner turns the heading by a quarter: North to West, then West to South. A corner
    // cell already carries the direction it leads to, not the one it was entered from.
    EXPECT_EQ(a->cellDirection, enCellDir::North);
    EXPECT_EQ(left1->cellDirection, enCellDir::West) << "a left corner entered heading North faces West";
    EXPECT_EQ(b->cellDirection, enCellDir::West);
    EXPECT_EQ(left2->cellDirection, enCellDir::South);
    // West is negative x, so the cell after the corner lies one cell length that way.
    ExpectNear(b->cellPosition, left1->cellPosition + Vector3{-GamePlayer::CellLength, 0.0f, 0.0f});
    // The heading lives in cellDirection and the positions. The cells' own rotation is left
    // unturned.
    for (const Cell& cell : controller->cells) EXPECT_TRUE(cell->rotation == Quaternion::identity());

    // The corner models turn by the direction they are entered from: North 0, West 270 degrees.
    ASSERT_TRUE(world->engine->RunUntil([&] { return left1->cellModel && left2->cellModel; }, 30));
    EXPECT_TRUE(left1->cellModel->GetTransform().GetRotation() == Quaternion::Euler(0.0f, 0.0f, 0.0f));
    // This corner's own direction is South, but its model is turned for West, the direction the
    // course comes from.
    EXPECT_TRUE(left2->cellModel->GetTransform().GetRotation() == Quaternion::Euler(0.0f, 270.0f, 0.0f));

    // On the West-facing cell the pickup sits at the offset as it stands (the game turns it).
    ASSERT_TRUE(world->engine->RunUntil([&] { return !b->powerUps.empty(); }, 30));
    // If the offset were turned with the cell, (1.5, 0.5, 10) would become (-10, 0.5, 1.5) for
    // West.
    ExpectNear(b->powerUps[0]->model->GetTransform().GetPosition(), b->cellPosition + offset);
}

TEST_F(TestPlayCourseTest, AWildWestTransitionLeadsToTheCartRideAndTheSwapWaitsForTheVisit) {
    Add(Loc::WildWest, "west", {{"w1", EnCellType::Run}, {"gate", EnCellType::AreaTransition}});
    Add(Loc::MinecartMinigame, "ride", {{"m1", EnCellType::Run}});
    // Both speeds start below 0.34, so the raise checked further down can be seen on each of them.
    TempData::playerRunSpeed = TempData::previousRunSpeed = 0.1f;
    // After the first choice the chooser follows the course into the ride, so one gate is laid.
    REMain::allowThemeSwitching = true;
    Build(Sub::WildWest);
    const Cell gate = Find("gate");
    ASSERT_TRUE(gate);
    EXPECT_EQ(gate->ToTheme, Sub::MinecartMinigame);
    EXPECT_FLOAT_EQ(TempData::portalTimer, -5.0f);
    // The ride's timer is set when the gate is laid, although the pet has not reached it yet. The
    // costume is what waits for the visit.
    EXPECT_FLOAT_EQ(TempData::themeChangeTimer, static_cast<float>(RemoteConfigData::MaxMineCartDuration()));
    EXPECT_FLOAT_EQ(TempData::playerRunSpeed, 0.34f) << "a slower run is raised for the swap";
    EXPECT_FLOAT_EQ(TempData::previousRunSpeed, 0.34f);

    Frames(10);
    EXPECT_EQ(TempData::currentCharacterCostume, 0) << "on foot until the pet reaches the gate";
    // The visit is set by hand, so the test need not run the pet to the gate and can count the
    // frames after it exactly.
    gate->visited = true;
    Frames(1);
    EXPECT_EQ(TempData::currentCharacterCostume, 0) << "one frame after the visit";
    Frames(1);
    EXPECT_EQ(TempData::currentCharacterCostume, 1);
    // No boarding jump first: the cart model is asked for at once and put on when it arrives.
    const VornCharacterAssetData* cart = player->characterBikeManager->GetCharacter(0, 1);
    ASSERT_TRUE(cart);
    EXPECT_TRUE(world->engine->RunUntil([&] { return player->previousPath == cart->path; }, 5));
}

TEST_F(TestPlayCourseTest, AFreshCourseTakesItsThemesTimer) {
    const struct {
        Sub theme;
        Loc location;
        float timer;
    } cases[] = {
        {Sub::City1, Loc::City, 30.0f},
        {Sub::WildWest, Loc::WildWest, static_cast<float>(RemoteConfigData::MaxWildWestDuration())},
        {Sub::MinecartMinigame, Loc::MinecartMinigame, static_cast<float>(RemoteConfigData::MaxMineCartDuration())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(LevelEnumName(c.theme));
        // The old cells must go first, since Build waits for a course that is not empty and would
        // otherwise accept the previous one.
        controller->DestroyAllCells();
        TempData::segments.clear();
        // Tiles are reused by name, so the table is emptied to give each theme a newly made "p".
        TempData::dict.clear();
        Add(c.location, "plain", {{"p", EnCellType::Run}});
        // The flag has to be down before the routine starts. It then waits until Build has set the
        // case's theme, instead of laying a course for the previous one.
        TempData::tilesLoaded = false;
        controller->StartRoutine(controller->CreateCells());
        Build(c.theme);
        EXPECT_FLOAT_EQ(TempData::themeChangeTimer, c.timer);
    }
}

TEST_F(TestPlayCourseTest, CellsWithoutAModelGetTheirCoinsAtOnce) {
    Add(Loc::City, "burst", {{"plain", EnCellType::Run}, {"burst", EnCellType::CoinBurst}, {"portal", EnCellType::Portal}});
    // The segment and the table share the same tile objects, so coins added here also reach the
    // tiles that the course will lay.
    for (const char* name : {"plain", "burst", "portal"}) TempData::dict[name]->coinLocations = {{0.0f, 0.5f, 5.0f}};
    Build(Sub::City1);
    const Cell plain = Find("plain"), burst = Find("burst"), portal = Find("portal");
    ASSERT_TRUE(plain && burst && portal);
    // Five frames are enough because there is no model to wait for. Coins tied to a model's
    // arrival would be missing here.
    Frames(5);
    EXPECT_TRUE(portal->cellModelAddress.empty()) << "test play has no portals";
    for (const Cell& cell : {plain, burst, portal}) {
        SCOPED_TRACE(cell->TileDefinition->name);
        ASSERT_EQ(cell->coins.size(), 1u);
        ExpectNear(cell->coins[0]->gameObject().GetTransform().GetPosition(), cell->cellPosition + Vector3{0.0f, 0.5f, 5.0f});
    }
}

TEST_F(TestPlayCourseTest, StraightFillersOnlyDuringACoinSprintOrWhileSpecialCoinsAreOut) {
    Add(Loc::City, "city", {{"c1", EnCellType::Run}});
    Build(Sub::City1);
    GameCoinManager* coins = GameCoinManager::GetInstance();
    ASSERT_TRUE(coins);
    // The order of the cases matters: the special coin stays out once it has been spawned, so its
    // case comes last.
    const struct {
        const char* name;
        bool sprint, special;
        bool filler;
    } cases[] = {
        {"ordinary", false, false, false},
        {"coin sprint", true, false, true},
        {"special coins out", false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempData::coinSprintEnabled = c.sprint;
        if (c.special && !coins->HasActiveSpecialCoins()) {
            // The coin is placed far ahead, where the pet does not collect it during the test.
            ASSERT_TRUE(coins->SpawnSpecialCoin({0.0f, 0.5f, 500.0f}));
        }
        // An empty course and queue: one refill of up to seven tiles.
        controller->DestroyAllCells();
        controller->CreateNewCellsIfNeeded(false);
        // Without this check an empty queue would skip the loop below and pass with nothing
        // compared.
        ASSERT_FALSE(TempData::tileSpawnList.empty());
        for (const auto& tile : TempData::tileSpawnList)
            EXPECT_EQ(tile->name, c.filler ? KVTile::StraightEmpty()->name : std::string("c1"));
    }
}

TEST_F(TestPlayCourseTest, RandomPickupsTakeNoLettersAndHuntTokensComeBeforeGiftBoxes) {
    // A daily word whose letters could fall: the game would place one here.
    TempData::loadedCloudSave = true;
    const Clock::Instant now = std::chrono::sys_days{std::chrono::year{2026} / 3 / 10} + std::chrono::hours{9};
    Clock::Set(now);
    // The cached time is set to the same moment as the clock, so code reading either one sees the
    // same day.
    TempData::cachedNow = now;
    auto* words = GameObject::Create("DailyTaskManager")->AddComponent<DailyTaskManager>();
    words->CheckForWordReset();
    // Confirms that a letter really could fall now. Otherwise its absence below would prove
    // nothing.
    ASSERT_TRUE(words->LetterCanSpawn());

    // Both counters are far past due, so the first random pickup has to choose between a hunt
    // token and a gift box.
    TempData::currentTimeWithoutSpawningLadyBird = 100000.0f;
    TempData::currentTimeWithoutSpawningGiftBox = 100000.0f;
    const Cell first = CellWith({Entry(PowerUpType::Random, -1.0f)});
    PowerupSpawner::CreatePowerups(*controller, first);
    // The first token set this counter back to zero. It is raised again so that a second token is
    // due while the first still lies on the course.
    TempData::currentTimeWithoutSpawningLadyBird = 100000.0f;
    const Cell second = CellWith({Entry(PowerUpType::Random, -1.0f)});
    PowerupSpawner::CreatePowerups(*controller, second);
    // The hunt counter is not raised this time, while the gift box's has not been spent by the two
    // tokens. That makes the box the one that is due.
    const Cell third = CellWith({Entry(PowerUpType::Random, -1.0f), Entry(PowerUpType::SeasonalEvent, -1.0f)});
    PowerupSpawner::CreatePowerups(*controller, third);
    Frames(3);
    ASSERT_EQ(first->powerUps.size(), 1u);
    EXPECT_EQ(first->powerUps[0]->type, PowerUpType::TreasureHuntToken);
    ASSERT_EQ(second->powerUps.size(), 1u) << "test play does not hold one hunt token at a time";
    EXPECT_EQ(second->powerUps[0]->type, PowerUpType::TreasureHuntToken);
    EXPECT_FLOAT_EQ(TempData::currentTimeWithoutSpawningLadyBird, 0.0f);
    // The hunt counter spent, the gift box's turn; the tile's event token comes without an event.
    ASSERT_EQ(third->powerUps.size(), 2u);
    EXPECT_EQ(third->powerUps[0]->type, PowerUpType::MysteryBox);
    EXPECT_EQ(third->powerUps[1]->type, PowerUpType::SeasonalEvent);
    EXPECT_FLOAT_EQ(TempData::currentTimeWithoutSpawningGiftBox, 0.0f);
    EXPECT_TRUE(words->LetterCanSpawn()) << "no letter was laid";
}

TEST_F(TestPlayCourseTest, ADogShowTableWithoutADogShowSegmentGivesAMarkerCourseThePetRuns) {
    Add(Loc::City, "city", {{"c1", EnCellType::Run}});
    Build(Sub::CupContest);
    ASSERT_GE(controller->cells.size(), 2u);
    // The table has City segments but none for this theme, so the controller falls back to its
    // error tile for the whole course and does not borrow the City tile.
    for (const Cell& cell : controller->cells) EXPECT_EQ(cell->TileDefinition->name, CsDashmere::ErrorTile()->name);
    Play();
    const float start = TempData::playerTimer;
    // Half a second of running. The player's timer must gain more than 0.1 in that time, which a
    // pet stuck on the marker cell would not reach.
    Frames(30);
    EXPECT_EQ(TempData::gameState, GameState::Playing);
    EXPECT_GT(TempData::playerTimer, start + 0.1f) << "the pet runs along the first marker cell";
}

TEST_F(TestPlayCourseTest, EveryTestCourseWearsTheTestSky) {
    auto sky = std::make_shared<Material>();
    controller->HollywoodPack.SkyboxMaterial = sky;
    Add(Loc::City, "city", {{"c1", EnCellType::Run}});
    Build(Sub::City1);
    Scene* scene = controller->gameObject().GetScene();
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->skybox, sky);
    // The sky is taken away first, so finding it again proves that the course laid after the run's
    // end sets it anew.
    scene->skybox.reset();
    controller->EndGame();
    Frames(2);
    EXPECT_EQ(scene->skybox, sky) << "the title's fresh course too";
}

TEST_F(TestPlayCourseTest, ThePickupObjectLookupGivesEachKindItsOwnObject) {
    // Each slot gets an object named after the pickup type with the same index, so the lookup
    // below can be checked by name alone.
    for (std::size_t i = 0; i < controller->Powerups.size(); ++i)
        controller->Powerups[i] = GameObject::Create(std::string(LevelEnumName(static_cast<PowerUpType>(i))));
    std::vector<std::string> lines;
    // The listener collects log messages for as long as it is in scope, which covers the lookups
    // below.
    LogListener listen([&lines](const LogEntry& entry) { lines.push_back(entry.message); });
    for (std::size_t i = 0; i < controller->Powerups.size(); ++i) {
        const auto type = static_cast<PowerUpType>(i);
        GameObject* object = controller->GetPowerupReference(type);
        ASSERT_TRUE(object) << LevelEnumName(type);
        EXPECT_EQ(object->GetName(), LevelEnumName(type));
    }
    EXPECT_EQ(controller->GetPowerupReference(PowerUpType::DailyTaskLetter), nullptr);
    // A letter gives null silently and the other types log nothing. This is checked before the
    // Random lookup, whose single message would otherwise hide a stray one.
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(controller->GetPowerupReference(PowerUpType::Random), nullptr);
    EXPECT_EQ(lines, std::vector<std::string>{"RETURNING NULL TYPE NOT SET"});
}
}  // namespace
