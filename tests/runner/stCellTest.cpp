/*
 * Exercises course cells alone and in short linked chains: finding neighbours, handing contents
 * back on release, clearing pickups and obstacles, text form, the coin sprint meter and the reuse
 * of cell storage. Tests build cells with MakeCell or stCell::Make, join them with Link, and fill
 * them through the fixture's Stocked. The pet's position, the portal state and the sprint meter
 * are static values in TempData, so the fixture resets them before and after each test. The empty
 * scene is loaded first, before a test creates its game objects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/EmptyTestScene.h"
#include "core/TempData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "runner/GameCoinManager.h"
#include "runner/stCell.h"

namespace {
using Cell = std::shared_ptr<stCell>;

// Calls the constructor directly, whereas the storage test goes through stCell::Make. The previous
// argument is only what the constructor receives; the neighbour slots are filled by Link, so tests
// that walk a chain call both.
Cell MakeCell(enCellDir direction, const Cell& previous = nullptr) {
    return std::make_shared<stCell>(Vector3::zero(), direction, EnCellType::Run, previous);
}

// Links b after a in a's direction, as the streaming does.
void Link(const Cell& a, const Cell& b) {
    *a->NeighbourOn(a->cellDirection) = b;
    *b->NeighbourOn(stCell::Opposite(a->cellDirection)) = a;
}

// GoogleTest builds a new fixture for each test, so the pointers start null and the engine lasts
// exactly as long as the test.
class stCellTest : public ::testing::Test {
protected:
    void SetUp() override {
        TempData::ResetForTests();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without a
        // scene.
        ASSERT_TRUE(LoadEmptyTestScene(engine));
    }
    void TearDown() override { TempData::ResetForTests(); }

    // A cell carrying one pickup, one obstacle, one coin ring and two coins, each on a live object.
    Cell Stocked() {
        Cell cell = MakeCell(enCellDir::North);
        powerUpModel = GameObject::Create("PowerUp");
        obstacleModel = GameObject::Create("Obstacle");
        cell->powerUps.push_back(std::make_shared<PowerUpObject>(powerUpModel, PowerUpType::Magnet));
        // The obstacle is handed its cell, so the cell has to exist before its contents are made.
        cell->obstacleList.push_back(std::make_shared<HXObstacle>(obstacleModel, HXObstacleDefinition{}, cell));
        cell->coinCircles.push_back(std::make_shared<CoinCircleGenerator>());
        // One pool serves all calls within a test. The rainbow test stocks four cells in turn from
        // the same pool.
        if (!coinPool) coinPool = GameObject::Create("GameCoinManager")->AddComponent<GameCoinManager>();
        for (int i = 0; i < 2; ++i) {
            Coin* coin = coinPool->SpawnCoin({0.0f, 1.0f, static_cast<float>(i)});
            // Kept apart from the cell's own list, because a release empties that list and the
            // test still has to look at the coins afterwards.
            coinObjects.push_back(coin);
            cell->coins.push_back(coin);
        }
        return cell;
    }

    Engine engine;
    // Borrowed pointers for checks after a cell has let its contents go; the fixture does not
    // delete them.
    GameObject* powerUpModel = nullptr;
    GameObject* obstacleModel = nullptr;
    GameCoinManager* coinPool = nullptr;
    std::vector<Coin*> coinObjects;
};
}  // namespace

// The two lookups differ on failure. Next tries again until it finds a cell, so a null before the
// append does no harm; Previous remembers that it has tried, and a null answer is final.
TEST_F(stCellTest, NextIsFoundOnceAppendedAndPreviousLooksBehindOnce) {
    Cell first = MakeCell(enCellDir::East);
    EXPECT_EQ(first->Next(), nullptr);
    EXPECT_FALSE(first->hasSetNext);
    EXPECT_EQ(first->Previous(), nullptr);
    EXPECT_TRUE(first->triedToSetPrevious);

    Cell second = MakeCell(enCellDir::East, first);
    Link(first, second);
    EXPECT_EQ(first->Next(), second);
    EXPECT_TRUE(first->hasSetNext);
    EXPECT_EQ(second->Previous(), first);

    // A first cell whose neighbour behind is linked after its first lookup stays without one.
    Cell behind = MakeCell(enCellDir::East);
    // This fills the slot behind first, but the Previous call made before anything was linked has
    // already used up its one lookup.
    Link(behind, first);
    EXPECT_EQ(first->Previous(), nullptr);
    // A cell without a direction has neither.
    Cell lost = MakeCell(enCellDir::None);
    EXPECT_EQ(lost->Next(), nullptr);
    EXPECT_EQ(lost->Previous(), nullptr);
}

// With empty lists and no model, each forwarded call has nothing to act on, and the test passes as
// long as none of them trips over that.
TEST_F(stCellTest, EmptyCellAnswersNothingAndIgnoresForwarding) {
    Cell cell = MakeCell(enCellDir::North);
    EXPECT_EQ(cell->CheckIfCollideWithAnObstacle({0, 0.5f, 0}, false), nullptr);
    cell->StopSounds();
    cell->StopMovement();
    cell->Mute(true);
    cell->Pause(true);
    cell->OnUpdate();
    cell->Release();
    EXPECT_TRUE(cell->released);
}

TEST_F(stCellTest, ReleaseEmptiesEveryListOnceAndReturnsTheModels) {
    Cell cell = Stocked();
    GameObject* model = GameObject::Create("Model");
    cell->cellModel = model;
    // Set by hand because nothing is loaded here; otherwise the checks for false below would prove
    // nothing.
    cell->hasInitialized = cell->hasInitializedObstacles = true;
    cell->Release();
    EXPECT_TRUE(cell->powerUps.empty());
    EXPECT_TRUE(cell->obstacleList.empty());
    EXPECT_TRUE(cell->coinCircles.empty());
    EXPECT_TRUE(cell->coins.empty());
    EXPECT_FALSE(powerUpModel->activeSelf());
    EXPECT_FALSE(obstacleModel->activeSelf());
    // Coins go back to the pool, parked below the course.
    for (Coin* coin : coinObjects) EXPECT_FALSE(coin->isActive);
    // The coins move from one pool list to the other: the two that Stocked spawned leave coins and
    // turn up in inactiveCoins.
    EXPECT_TRUE(coinPool->coins.empty());
    EXPECT_EQ(coinPool->inactiveCoins.size(), 2u);
    EXPECT_FALSE(model->activeSelf());
    EXPECT_FALSE(cell->cellModel);
    EXPECT_FALSE(cell->hasInitialized);
    EXPECT_FALSE(cell->hasInitializedObstacles);
    // A second release finds nothing left to hand back.
    model->SetActive(true);
    // The model was switched on again by hand. Had the cell kept a reference to it, this second
    // call would switch it off.
    cell->Release();
    EXPECT_TRUE(model->activeSelf());
}

// The middle cell of three is cleared in each case while the pet's place varies. With the pet at
// index 0 or 1 the cell is next or current and both coins stay; with the pet at 2, or with no pet
// cell, the coins go. Pickups and obstacles go in all four cases.
TEST_F(stCellTest, PastTheRainbowThePetsCellAndTheNextKeepTheirCoins) {
    struct Case {
        const char* name;
        int petAt;  // index of the pet's cell in a chain of three, -1 for none
        int cell;   // the cell cleared
        bool keepsCoins;
    };
    const Case cases[] = {
        {"pet's cell", 1, 1, true},
        {"cell after the pet", 0, 1, true},
        {"cell behind the pet", 2, 1, false},
        {"no pet cell", -1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Cell> chain;
        for (int i = 0; i < 3; ++i) {
            // The stocked cell is made without a previous cell, so its tie to the cell before it
            // comes from the Link call below alone.
            chain.push_back(i == c.cell ? Stocked() : MakeCell(enCellDir::North, i ? chain.back() : nullptr));
            if (i) Link(chain[static_cast<std::size_t>(i - 1)], chain.back());
        }
        TempData::playerCurrentCell = c.petAt < 0 ? nullptr : chain[static_cast<std::size_t>(c.petAt)];
        const Cell& cleared = chain[static_cast<std::size_t>(c.cell)];
        cleared->RemoveObstaclesIfPastRainbow();
        EXPECT_TRUE(cleared->powerUps.empty());
        EXPECT_TRUE(cleared->obstacleList.empty());
        EXPECT_EQ(cleared->coinCircles.size(), 1u);  // rings stay in every case
        EXPECT_EQ(cleared->coins.size(), c.keepsCoins ? 2u : 0u);
        coinObjects.clear();
    }
}

// Both values are set again on each pass, so the Run cell is not judged on what the Portal cell
// left. Zero and false mean that the portal may be spawned again.
TEST_F(stCellTest, ReleasingAPortalCellReopensTheEndOfLevelPortal) {
    for (EnCellType type : {EnCellType::Portal, EnCellType::Run}) {
        TempData::eolPortalTimer = 42.0f;
        TempData::hasSpawnedEoLPortal = true;
        // No shared_ptr owns this cell, so Release has to work without asking for one.
        stCell cell({}, enCellDir::North, type, nullptr);
        cell.Release();
        EXPECT_EQ(TempData::eolPortalTimer, type == EnCellType::Portal ? 0.0f : 42.0f);
        EXPECT_EQ(TempData::hasSpawnedEoLPortal, type != EnCellType::Portal);
    }
}

TEST_F(stCellTest, TextFormNamesTileSegmentTypeAndSubTheme) {
    stCell cell({}, enCellDir::North, EnCellType::Run, nullptr);
    cell.TileDefinition = std::make_shared<KVTile>();
    cell.TileDefinition->name = "City Coin Lane";
    cell.TileDefinition->segment = "City Warmup";
    // Differs from the Run type given to the constructor, which shows that the text takes its type
    // from the tile definition.
    cell.TileDefinition->type = EnCellType::CrossRoad;
    EXPECT_EQ(cell.ToString(),
              "Tile Name: City Coin Lane \nSegment Name: City Warmup \nType: CrossRoad \nSub Theme: Anywhere \n");
}

// Each case makes one call with 5 coins on a meter at 0. An ordinary call adds 1, not 5; the
// free-move tutorial tile gives 9, but only under the Tutorial sub theme, as its City1 case gives
// 1. Another tutorial tile, shiny coins or a running sprint add nothing.
TEST_F(stCellTest, CoinSprintMeterFollowsThePetsCell) {
    struct Case {
        const char* tile;  // empty: no current cell
        enCellSubTheme sub;
        bool shiny;
        bool sprint;
        int meter;
    };
    const Case cases[] = {
        {"Tutorial FreeMove Coins", enCellSubTheme::Tutorial, false, false, 9},
        {"Tutorial Slow Jump", enCellSubTheme::Tutorial, false, false, 0},
        {"Tutorial FreeMove Coins", enCellSubTheme::City1, false, false, 1},
        {"City Coin Lane", enCellSubTheme::Park1, false, false, 1},
        {"", enCellSubTheme::Default, false, false, 1},
        {"City Coin Lane", enCellSubTheme::City1, true, false, 0},
        {"Tutorial FreeMove Coins", enCellSubTheme::Tutorial, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tile) + " in " + std::string(LevelEnumName(c.sub)));
        TempData::coinSprint = 0;
        TempData::coinSprintEnabled = c.sprint;
        // Without this, the case with no tile would run with the cell of the case before it.
        TempData::playerCurrentCell.reset();
        if (*c.tile) {
            Cell cell = MakeCell(enCellDir::North);
            cell->cellSubTheme = c.sub;
            cell->TileDefinition = std::make_shared<KVTile>();
            cell->TileDefinition->name = c.tile;
            // The local variable ends with this block, so the cell must be kept alive from here
            // until AddCoinsToRun reads it.
            TempData::playerCurrentCell = cell;
        }
        TempData::AddCoinsToRun(5, c.shiny);
        EXPECT_EQ(TempData::coinSprint, c.meter);
    }
}

// Cells are made in the storage of cells gone before: a new cell starts with empty lists and model
// address that keep their room, a link to a gone cell stays dead, and what a gone cell still held is let go, not handed on.
TEST_F(stCellTest, ACellMadeInAGoneCellsStorageStartsAfresh) {
    auto pickup = std::make_shared<PowerUpObject>(nullptr, PowerUpType::Magnet);
    // Watches the pickup without owning it. Once the pickup is moved into a cell, that cell is its
    // only owner, so this expires only if the gone cell lets it go.
    const std::weak_ptr<PowerUpObject> pickupRef = pickup;
    std::weak_ptr<stCell> goneLink;
    {
        std::vector<Cell> course;
        for (int i = 0; i < 6; ++i) {
            course.push_back(stCell::Make(Vector3{0.0f, 0.0f, 40.0f * static_cast<float>(i)}, enCellDir::North,
                                          EnCellType::Run, course.empty() ? nullptr : course.back()));
            if (i > 0) Link(course[course.size() - 2], course.back());
            course.back()->cellModelAddress = "Assets/AdressableResources/Tiles/A tile address past the short buffer";
        }
        course[2]->powerUps.push_back(std::move(pickup));
        goneLink = course[3];
    }
    EXPECT_TRUE(pickupRef.expired());
    // A weak link keeps a dead cell's control block alive, so it is dropped before new cells are
    // made.
    goneLink.reset();

    std::vector<Cell> next;
    // Eight cells follow six gone ones, so the checks have to hold both for reused storage and for
    // cells beyond it.
    for (int i = 0; i < 8; ++i) {
        Cell cell = stCell::Make(Vector3::zero(), enCellDir::East, EnCellType::Run, nullptr);
        EXPECT_TRUE(cell->obstacleList.empty() && cell->coinCircles.empty() && cell->powerUps.empty() &&
                    cell->coins.empty());
        EXPECT_TRUE(cell->cellModelAddress.empty());
        // The lists are empty yet have room: at least 32 coins and 4 rings fit before either list
        // has to grow.
        EXPECT_GE(cell->coins.capacity(), 32u);
        EXPECT_GE(cell->coinCircles.capacity(), 4u);
        EXPECT_EQ(cell->Previous(), nullptr);
        EXPECT_EQ(cell->Next(), nullptr);
        EXPECT_FALSE(cell->released);
        EXPECT_EQ(cell->cellDirection, enCellDir::East);
        next.push_back(std::move(cell));
    }

    // A link held to a cell keeps it apart from the cells made after it died.
    Cell held = stCell::Make(Vector3::zero(), enCellDir::North, EnCellType::Run, nullptr);
    const std::weak_ptr<stCell> link = held;
    held.reset();
    // The new cells are kept in the list, so four live at once while the old link is checked.
    for (int i = 0; i < 4; ++i) next.push_back(stCell::Make(Vector3::zero(), enCellDir::North, EnCellType::Run, nullptr));
    EXPECT_TRUE(link.expired());
    EXPECT_EQ(link.lock(), nullptr);
}
