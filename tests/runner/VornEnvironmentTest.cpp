/*
 * Checks which environment model each course tile gets. The manager fills the tables of every set
 * once; the helper then picks a path from the sub-theme in TempData, the type and variation of the
 * cell's tile and, for transitions, the theme that comes next. Since the current theme is a static
 * value and no argument, each case sets it before asking. Results are compared as paths, and no
 * model is loaded for it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/KVDebug.h"
#include "core/TempData.h"
#include "engine/Log.h"
#include "runner/VornEnvironmentHelper.h"
#include "runner/VornEnvironmentManager.h"
#include "runner/VornEnvironmentSet.h"
#include "runner/stCell.h"
#include "services/KVNativeUtilsManager.h"

namespace {
using Sub = enCellSubTheme;

// The manager and the theme are static state, so each test starts from freshly filled tables and
// leaves the theme and the debug settings as it found them.
class VornEnvironmentTest : public ::testing::Test {
protected:
    void SetUp() override {
        TempData::ResetForTests();
        // The reset has to come first: Initialise does nothing on a manager that is already
        // filled, so tables touched by an earlier test would stay.
        VornEnvironmentManager::ResetForTests();
        VornEnvironmentManager::Instance().Initialise();
    }
    void TearDown() override {
        TempData::ResetForTests();
        KVDebug::ResetForTests();
    }

    // A cell of the given type whose tile has the variation.
    static stCell Cell(EnCellType type, int variation = 0) {
        // The cell is made without a tile and gets one afterwards, as the variation is read from
        // the tile definition and not from the cell. Type is set on both so that they agree.
        stCell cell({}, enCellDir::North, type, nullptr);
        cell.TileDefinition = std::make_shared<KVTile>();
        cell.TileDefinition->type = type;
        cell.TileDefinition->variation = variation;
        return cell;
    }
};
}  // namespace

// With the call in SetUp this makes three initialisations, yet the registry holds 47 entries and
// not a multiple of that.
TEST_F(VornEnvironmentTest, InitialiseFillsTheTablesAndRegistryOnce) {
    VornEnvironmentManager& manager = VornEnvironmentManager::Instance();
    const auto straight = VornEnvironmentSet::City1::Straight1;
    manager.Initialise();  // the editor
    manager.Initialise();  // its test play
    EXPECT_TRUE(manager.Initialised());
    EXPECT_EQ(manager.assetData.size(), 47u);
    // The pointer was taken before the repeated calls. Equality shows that the entries were not
    // made anew, so pointers held elsewhere stay valid.
    EXPECT_EQ(VornEnvironmentSet::City1::Straight1, straight);
    // The tutorial's straight is its own entry, though it shares the city 1 path.
    EXPECT_NE(VornEnvironmentSet::Tutorial::Straight1, VornEnvironmentSet::City1::Straight1);
    EXPECT_EQ(VornEnvironmentSet::Tutorial::Straight1->Path, VornEnvironmentSet::City1::Straight1->Path);
    // This table slot is left null on purpose of the check, so code that walks the minecart set
    // has to expect an entry without a model.
    EXPECT_EQ(VornEnvironmentSet::MinecartMinigame::caveStraightNoBottom, nullptr);
    // The broad theme of an entry does not tell the sets apart: park, minecart and the other
    // entries carry City as well. Only the set or the path does.
    for (const auto& entry : manager.assetData) EXPECT_EQ(entry->Theme, EnCellTheme::City) << entry->Path;
}

// Each row sets the theme and asks the getter for its tile type. Default gets the city 1 models,
// and the corners and the portal piece come from one fixed set even under a park or city theme.
TEST_F(VornEnvironmentTest, PathsFollowTheSubTheme) {
    struct Case {
        Sub sub;
        EnCellType type;
        int variation;
        const char* path;
    };
    const Case cases[] = {
        {Sub::Default, EnCellType::Run, 0, "Env/PetCity1/Pet_City_Var1_Tile_Straight"},
        {Sub::City2, EnCellType::CrossRoad, 0, "Env/PetCity2/Pet_City_Var2_Tile_Crossroad"},
        {Sub::Park1, EnCellType::StartTile, 0, "Env/Start/Pet_StartTile2"},
        {Sub::Park2, EnCellType::StartTile, 0, "Env/Start/Pet_StartTile"},
        {Sub::CupContest, EnCellType::StartTile, 0, "Env/Gallowin/Gallowin_Track_Start"},
        // Park3 has no art of its own: the park 2 models serve it.
        {Sub::Park3, EnCellType::Run, 0, "Env/PetPark2/Pet_Park_Var2_Tile_Straight"},
        {Sub::Park3, EnCellType::CrossRoad, 0, "Env/PetPark2/Pet_Park_Var2_Tile_Crossroad"},
        {Sub::WildWest, EnCellType::Run, 4, "Env/WildWest/WW_CaveStraight"},
        {Sub::WildWest, EnCellType::CrossRoad, 6, "Env/WildWest/WW_City2_With_Towers"},
        {Sub::MinecartMinigame, EnCellType::Run, 2, "Env/Minecart/MC_CaveTrackStraight"},
        {Sub::CupContest, EnCellType::Run, 2, "Env/Gallowin/Gallowin_Track_End"},
        // The portal piece is the city 2 model whatever the theme.
        {Sub::Park1, EnCellType::Portal, 0, "Env/PetCity2/Pet_City_Var2_Tile_Portal_End.prefab"},
        {Sub::Park2, EnCellType::CornerLeft, 0, "Env/Gallowin/Gallowin_Track_Left"},
        {Sub::City1, EnCellType::CornerRight, 0, "Env/Gallowin/Gallowin_Track_Right"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(LevelEnumName(c.sub)) + " " + std::string(LevelEnumName(c.type)));
        TempData::currentSubTheme = c.sub;
        const stCell cell = Cell(c.type, c.variation);
        std::string path;
        // Every tile type has its own getter. A type without one leaves the path empty, so a row
        // added for it fails instead of being skipped.
        switch (c.type) {
            case EnCellType::StartTile: path = VornEnvironmentHelper::GetStartTile(cell); break;
            case EnCellType::Run: path = VornEnvironmentHelper::GetStraightTile(cell); break;
            case EnCellType::CrossRoad: path = VornEnvironmentHelper::GetCrossroadTile(cell, 0); break;
            case EnCellType::Portal: path = VornEnvironmentHelper::GetPortalTile(cell); break;
            case EnCellType::CornerLeft: path = VornEnvironmentHelper::GetLeftCornerTile(cell); break;
            case EnCellType::CornerRight: path = VornEnvironmentHelper::GetRightCornerTile(cell); break;
            default: break;
        }
        EXPECT_EQ(path, c.path);
    }
}

// A variation with no matching entry falls back to the first model, so a course with a wrong
// number still shows a tile instead of a gap.
TEST_F(VornEnvironmentTest, VariationOutsideTheTableTakesTheFirstEntry) {
    // Set before the getters run, since the warning checked below belongs to development builds.
    // TearDown puts it back.
    KVDebug::isDevBuild = true;
    TempData::currentSubTheme = Sub::WildWest;
    // The Wild West table has seven entries, 0 to 6. So 7 is the first index past the end, 9 lies
    // further out and -1 falls off the front.
    for (int variation : {7, 9, -1}) {
        SCOPED_TRACE(variation);
        // A new capture in each round starts the count at zero, so the two messages are exactly
        // one from each getter.
        LogCapture capture;
        EXPECT_EQ(VornEnvironmentHelper::GetStraightTile(Cell(EnCellType::Run, variation)), "Env/WildWest/WW_City1");
        EXPECT_EQ(VornEnvironmentHelper::GetCrossroadTile(Cell(EnCellType::CrossRoad, variation), 0),
                  "Env/WildWest/WW_City1");
        if (KVNativeUtilsManager::IsInHouseDevBuild()) {
            EXPECT_EQ(capture.Count("Selected Variation is larger than total variations"), 2u);
        }
    }
    TempData::currentSubTheme = Sub::City1;
    // City 1 has just one crossroad model, so variation 3 ends up there too.
    EXPECT_EQ(VornEnvironmentHelper::GetCrossroadTile(Cell(EnCellType::CrossRoad, 3), 0),
              "Env/PetCity1/Pet_City_Var1_Tile_Crossroad");
}

// The piece depends on the pair of themes, so both directions have rows of their own: City1 to
// Park1 uses a city 1 model and Park1 to City2 a park 1 model. Changes to the same theme, or
// between Park2 and Park3, which share their models, need no piece and give an empty path.
TEST_F(VornEnvironmentTest, TransitionTilesByCurrentAndNextSubTheme) {
    struct Case {
        Sub current;
        Sub next;
        const char* path;  // empty: no tile
    };
    const Case cases[] = {
        {Sub::City1, Sub::Park1, "Env/PetCity1/Pet_City_Var1_Tile_to_Park1"},
        {Sub::Default, Sub::Park3, "Env/PetCity1/Pet_City_Var1_Tile_to_Park2"},
        {Sub::City1, Sub::City1, ""},
        {Sub::City1, Sub::WildWest, "Env/WildWest/WW_City2"},
        {Sub::Park1, Sub::MinecartMinigame, "Env/Minecart/MC_CaveEntrance"},
        {Sub::Park1, Sub::City2, "Env/PetPark1/Pet_Park_Var1_Tile_to_City2"},
        {Sub::City2, Sub::City1, "Env/PetCity2/Pet_City_Var2_Tile_to_City1"},
        {Sub::Park3, Sub::City2, "Env/PetPark2/Pet_Park_Var2_Tile_City2"},
        {Sub::Park2, Sub::Park3, ""},
        {Sub::Tutorial, Sub::Park2, "Env/PetCity1/Pet_City_Var1_Tile_to_Park2"},
        // The tutorial has no piece into City1, which is chosen on leaving it: its straight stands in.
        {Sub::Tutorial, Sub::City1, "Env/PetCity1/Pet_City_Var1_Tile_Straight"},
        {Sub::WildWest, Sub::Park1, "Env/WildWest/WW_CaveEntrance"},
        {Sub::WildWest, Sub::MinecartMinigame, "Env/Minecart/MC_CaveEntrance"},
        {Sub::MinecartMinigame, Sub::Park2, "Env/Minecart/MC_CaveStraight"},
        {Sub::CupContest, Sub::City1, "Env/Gallowin/Gallowin_Track_Straight1"},
        {Sub::City2, Sub::Tutorial, ""},
    };
    // One cell serves all rows because nothing about it changes the answer; only the current theme
    // and the next one do.
    const stCell cell = Cell(EnCellType::AreaTransition);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(LevelEnumName(c.current)) + " -> " + std::string(LevelEnumName(c.next)));
        TempData::currentSubTheme = c.current;
        EXPECT_EQ(VornEnvironmentHelper::GetTransition(cell, c.next), c.path);
    }
}

// These counts bound the variations that a course may ask for. The 7 for Wild West straights is
// the table size behind the fallback test above, and the 3 for dog show straights makes variation
// 2, the finish line, the last valid one.
TEST_F(VornEnvironmentTest, TileAmountsPerSet) {
    using T = EnCellType;
    using S = VornEnvironmentSet;
    EXPECT_EQ(S::City1::GetTileAmount(T::Run), 1);
    EXPECT_EQ(S::Park2::GetTileAmount(T::AreaTransition), 3);
    EXPECT_EQ(S::Tutorial::GetTileAmount(T::Portal), 1);
    EXPECT_EQ(S::MinecartMinigame::GetTileAmount(T::CrossRoad), 3);
    EXPECT_EQ(S::MinecartMinigame::GetTileAmount(T::AreaTransition), 2);
    EXPECT_EQ(S::WildWest::GetTileAmount(T::Run), 7);
    // The amount reported here is not the range the getter accepts: a Wild West crossroad with
    // variation 6 still finds its own model.
    EXPECT_EQ(S::WildWest::GetTileAmount(T::CrossRoad), 1);
    EXPECT_EQ(S::WildWest::GetTileAmount(T::AreaTransition), 1);
    EXPECT_EQ(S::CupContest::GetTileAmount(T::Run), 3);
    EXPECT_EQ(S::CupContest::GetTileAmount(T::CornerLeft), 1);
}
