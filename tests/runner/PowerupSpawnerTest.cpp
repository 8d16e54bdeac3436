/*
 * Puts single power-up entries on hand-made cells, runs PowerupSpawner over them and checks which
 * pickups appear, where they lie and which timers and flags change. A test first sets the TempData
 * timers, then CellWith builds a cell and adds it to the controller, and Spawn creates the pickups
 * and steps some frames so their models can arrive before the cell is read. The spawn timers, the
 * sprint flag and tokensSpawned are statics that outlive a test, so the fixture sets them before
 * each one. The last test leaves cells aside and checks how a PowerBar draws a value and how bar
 * entries are ordered.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/TempData.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "engine/Slider.h"
#include "runner/PowerBar.h"
#include "runner/PowerupSpawner.h"
#include "tests/runner/RunWorld.h"

namespace {
// Cells of a hand-made tile whose pickups come from the shipped templates through the pool.
class PowerupSpawnerTest : public RunWorld {
protected:
    void SetUp() override {
        // Start makes the controller that CellWith and Spawn use, so it has to come before either
        // of them.
        Start();
        Straight(3);
        CsDashmere::tokensSpawned = false;
        TempData::coinSprintEnabled = false;
        TempData::currentTimeWithoutSpawningGiftBox = 0.0f;
        TempData::currentTimeWithoutSpawningLadyBird = 0.0f;
    }
    void TearDown() override {
        CsDashmere::tokensSpawned = false;
        TempData::coinSprintEnabled = false;
        RunWorld::TearDown();
    }
    // A fresh cell facing the direction with one power-up entry.
    std::shared_ptr<stCell> CellWith(KVPowerupDefinition entry, enCellDir facing = enCellDir::North) {
        auto cell = std::make_shared<stCell>(Vector3{0.0f, 0.0f, 200.0f}, facing, EnCellType::Run, nullptr);
        cell->rotation = CsDashmere::DirectionRotation(facing);
        // The tile is copied before its powerups are replaced, so the one StraightEmpty points to
        // keeps its own list.
        auto tile = std::make_shared<KVTile>(*KVTile::StraightEmpty());
        tile->powerups = {entry};
        cell->TileDefinition = tile;
        controller->cells.push_back(cell);
        return cell;
    }
    void Spawn(const std::shared_ptr<stCell>& cell) {
        PowerupSpawner::CreatePowerups(*controller, cell);
        // Pickups join the cell only once their models have loaded, so reading powerUps straight
        // after CreatePowerups could find it empty.
        Frames(3);
    }
};
}  // namespace

TEST_F(PowerupSpawnerTest, EntriesArePlacedByTheirRulesAtTheirTurnedOffsets) {
    struct Case {
        const char* name;
        KVPowerupDefinition entry;
        float giftBoxTimer;
        bool sprint;
        int placed;
        PowerUpType type;
    };
    // A chance of 100 places the entry and -1 never does by itself. The sprint row shows that a
    // sprint overrides even 100, and the last row that an overdue gift box appears in spite of -1.
    const Case cases[] = {
        {"sure chance", Entry(PowerUpType::Magnet, 100.0f), 0.0f, false, 1, PowerUpType::Magnet},
        {"no chance", Entry(PowerUpType::Magnet, -1.0f), 0.0f, false, 0, PowerUpType::Magnet},
        {"during a sprint", Entry(PowerUpType::Magnet, 100.0f), 0.0f, true, 0, PowerUpType::Magnet},
        {"a gift box is due", Entry(PowerUpType::Random, -1.0f), 200.0f, false, 1, PowerUpType::MysteryBox},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each row, because placing a mystery box puts this timer back to zero.
        TempData::currentTimeWithoutSpawningGiftBox = c.giftBoxTimer;
        TempData::coinSprintEnabled = c.sprint;
        auto cell = CellWith(c.entry, enCellDir::East);
        Spawn(cell);
        // An assertion rather than an expectation, since the lines below index the first pickup.
        ASSERT_EQ(cell->powerUps.size(), static_cast<std::size_t>(c.placed));
        if (!c.placed) continue;
        EXPECT_EQ(cell->powerUps[0]->type, c.type);
        // (0, 0.5, 10) on an East cell lies 10 along +x.
        const Vector3 at = cell->powerUps[0]->model->GetTransform().GetPosition();
        EXPECT_NEAR(at.x, 10.0f, 1e-3f);
        EXPECT_NEAR(at.z, 200.0f, 1e-3f);
        if (c.type == PowerUpType::MysteryBox) {
            EXPECT_FLOAT_EQ(TempData::currentTimeWithoutSpawningGiftBox, 0.0f);
        }
    }
}

TEST_F(PowerupSpawnerTest, ARandomEntryBecomesOneOfTheTimedPowerUps) {
    // The fixed seed makes the 60 draws repeatable, so the checks that each type turned up can't
    // fail by chance.
    Random::Seed(3);
    // Indexed by the integer value of PowerUpType, so a type that can be drawn must have a value
    // below 12.
    int seen[12] = {};
    for (int i = 0; i < 60; ++i) {
        auto cell = CellWith(Entry(PowerUpType::Random, 100.0f));
        Spawn(cell);
        ASSERT_EQ(cell->powerUps.size(), 1u);
        ++seen[static_cast<int>(cell->powerUps[0]->type)];
    }
    EXPECT_GT(seen[static_cast<int>(PowerUpType::Magnet)], 0);
    EXPECT_GT(seen[static_cast<int>(PowerUpType::ScoreMultiplier)], 0);
    EXPECT_GT(seen[static_cast<int>(PowerUpType::DoubleJump)], 0);
    // Each pass adds exactly one to seen, so a sum of 60 over these three types means no other
    // type was drawn.
    EXPECT_EQ(seen[static_cast<int>(PowerUpType::Magnet)] + seen[static_cast<int>(PowerUpType::ScoreMultiplier)] +
                  seen[static_cast<int>(PowerUpType::DoubleJump)],
              60);
}

TEST_F(PowerupSpawnerTest, OneTreasureHuntTokenAtATimeAndALateModelGoesBackToThePool) {
    TempData::currentTimeWithoutSpawningLadyBird = 100000.0f;
    auto first = CellWith(Entry(PowerUpType::Random, -1.0f));
    Spawn(first);
    ASSERT_EQ(first->powerUps.size(), 1u);
    EXPECT_EQ(first->powerUps[0]->type, PowerUpType::TreasureHuntToken);
    EXPECT_TRUE(CsDashmere::tokensSpawned);
    // Made overdue again, so that what holds back the second token is tokensSpawned and not a
    // timer the first one restarted.
    TempData::currentTimeWithoutSpawningLadyBird = 100000.0f;
    auto second = CellWith(Entry(PowerUpType::Random, -1.0f));
    Spawn(second);
    EXPECT_TRUE(second->powerUps.empty());
    first->Release();
    EXPECT_FALSE(CsDashmere::tokensSpawned) << "released, another may come";

    Assets::SetLoadLatencyFrames(5);
    auto late = CellWith(Entry(PowerUpType::Magnet, 100.0f));
    // Called directly instead of through Spawn, which would step frames before the cell is
    // released. The release thus falls inside the five-frame load, and the eight frames after it
    // let the load finish.
    PowerupSpawner::CreatePowerups(*controller, late);
    late->Release();
    Frames(8);
    EXPECT_TRUE(late->powerUps.empty());
}

TEST_F(PowerupSpawnerTest, APowerBarShowsItsIconAndFillsFromRedToGreen) {
    GameObject* bar = GameObject::Create("Bar");
    auto* power = bar->AddComponent<PowerBar>();
    auto* slider = bar->AddComponent<Slider>();
    auto* fill = GameObject::Create("Fill", bar)->AddComponent<Image>();
    // The slider and the power bar share one image: the slider sets its fill amount and the bar
    // its colour.
    slider->fillImage = fill;
    power->imageFill = slider;
    power->fillColour = fill;
    GameObject* icons[4];
    for (int i = 0; i < 4; ++i) icons[i] = GameObject::Create("Icon", bar);
    power->Magnet = icons[0];
    power->Shield = icons[1];
    power->DoubleJump = icons[2];
    power->X2 = icons[3];

    // Red is one minus the value and green is the value, so 0.25 gives red 0.75 and green 0.25.
    power->SetValues(PowerBar::PowerType::X2, 0.25f);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(icons[i]->activeSelf(), i == 3) << i;
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.25f);
    EXPECT_FLOAT_EQ(fill->color.r, 0.75f);
    EXPECT_FLOAT_EQ(fill->color.g, 0.25f);
    // A value of zero hides the whole bar, and the next value above zero has to show it again.
    power->SetValues(PowerBar::PowerType::X2, 0.0f);
    EXPECT_FALSE(bar->activeSelf());
    power->SetValues(PowerBar::PowerType::X2, 1.0f);
    EXPECT_TRUE(bar->activeSelf());
    EXPECT_FLOAT_EQ(fill->color.g, 1.0f);

    const PowerBarInfo low{PowerBar::PowerType::Magnet, 0.2f}, high{PowerBar::PowerType::Shield, 0.8f};
    // Entries order by value, lowest first: 0.2 against 0.8 gives -1. Anything compares greater
    // than null.
    EXPECT_EQ(PowerBarInfo::compare_int(low, high), -1);
    EXPECT_EQ(PowerBarInfo::compare_int(high, low), 1);
    EXPECT_EQ(PowerBarInfo::compare_int(low, low), 0);
    EXPECT_EQ(low.CompareTo(nullptr), 1);
}
