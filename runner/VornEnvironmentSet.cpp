/*
 * Builds the tile models of each course family with the tables that group them, and answers how
 * many variations a family has for a cell type. Each Initialize makes its entries through Asset,
 * which also registers them with the manager, then gathers some of them into tables that share the
 * entries rather than copy them. Apart from the cup course, GetTileAmount reads table sizes at the
 * moment of the call, so the sets have to be filled first. All of this is static state, which
 * ResetForTests empties again.
 */
#include "runner/VornEnvironmentSet.h"

#include "runner/VornEnvironmentManager.h"

namespace {
int Size(const VornEnvironmentSet::Table& table) { return static_cast<int>(table.size()); }

// The amounts of the four city and park families and of the tutorial.
int StandardTileAmount(EnCellType type, const VornEnvironmentSet::Table& straight,
                       const VornEnvironmentSet::Table& crossroad, const VornEnvironmentSet::Table& transition) {
    switch (type) {
        case EnCellType::Run: return Size(straight);
        case EnCellType::CrossRoad: return Size(crossroad);
        case EnCellType::AreaTransition: return Size(transition);
        // Types without a table, such as the start tile, count as one variation. That holds even
        // for Park2 and Tutorial, which have no start tile entry, so a 1 does not prove that a
        // model exists.
        default: return 1;
    }
}
}  // namespace

// Makes a fresh entry on each call, even for a path used before: City1 and City2 both ask for
// Pet_StartTile and get two separate entries. Running a set's Initialize a second time would
// therefore add its entries to the registry again.
VornEnvironmentSet::Entry VornEnvironmentSet::SetBase::Asset(std::string path) {
    auto entry = std::make_shared<VornEnvironmentAssetData>();
    // The park, cave and cup sets get City here too, so an entry's theme does not tell which set
    // it belongs to.
    entry->Theme = EnCellTheme::City;
    entry->Path = std::move(path);
    VornEnvironmentManager::Instance().Register(entry);
    return entry;
}

void VornEnvironmentSet::City1::Initialize() {
    StartTile = Asset("Env/Start/Pet_StartTile");
    Straight1 = Asset("Env/PetCity1/Pet_City_Var1_Tile_Straight");
    StraightCross = Asset("Env/PetCity1/Pet_City_Var1_Tile_Crossroad");
    PortalTile = Asset("Env/PetCity2/Pet_City_Var2_Tile_Portal_End.prefab");
    TransitionCity2 = Asset("Env/PetCity1/Pet_City_Var1_Tile_to_City2");
    TransitionPark1 = Asset("Env/PetCity1/Pet_City_Var1_Tile_to_Park1");
    TransitionPark2 = Asset("Env/PetCity1/Pet_City_Var1_Tile_to_Park2");
    // Assignment replaces the whole table, so its length stays right however often this runs. The
    // start and portal tiles are in no table and are reached through their own fields.
    StraightTiles = {Straight1};
    CrossroadTiles = {StraightCross};
    // A tile's variation is an index into this table, so the order matters: 0 is TransitionCity2,
    // 1 TransitionPark1 and 2 TransitionPark2.
    TransitionTiles = {TransitionCity2, TransitionPark1, TransitionPark2};
}

int VornEnvironmentSet::City1::GetTileAmount(EnCellType type) {
    return StandardTileAmount(type, StraightTiles, CrossroadTiles, TransitionTiles);
}

void VornEnvironmentSet::City2::Initialize() {
    StartTile = Asset("Env/Start/Pet_StartTile");
    Straight1 = Asset("Env/PetCity2/Pet_City_Var2_Tile_Straight");
    StraightCross = Asset("Env/PetCity2/Pet_City_Var2_Tile_Crossroad");
    TransitionCity1 = Asset("Env/PetCity2/Pet_City_Var2_Tile_to_City1");
    TransitionPark1 = Asset("Env/PetCity2/Pet_City_Var2_Tile_to_Park1");
    TransitionPark2 = Asset("Env/PetCity2/Pet_City_Var2_Tile_to_Park2");
    StraightTiles = {Straight1};
    CrossroadTiles = {StraightCross};
    // The same index means another model than in City1: 0 is TransitionCity1 here. A variation is
    // only meaningful together with its set.
    TransitionTiles = {TransitionCity1, TransitionPark1, TransitionPark2};
}

int VornEnvironmentSet::City2::GetTileAmount(EnCellType type) {
    return StandardTileAmount(type, StraightTiles, CrossroadTiles, TransitionTiles);
}

void VornEnvironmentSet::Park1::Initialize() {
    // Park1 starts on Pet_StartTile2, while both city sets use Pet_StartTile.
    StartTile = Asset("Env/Start/Pet_StartTile2");
    Straight1 = Asset("Env/PetPark1/Pet_Park_Var1_Tile_Straight");
    StraightCross = Asset("Env/PetPark1/Pet_Park_Var1_Tile_Crossroad");
    TransitionCity1 = Asset("Env/PetPark1/Pet_Park_Var1_Tile_to_City1");
    TransitionCity2 = Asset("Env/PetPark1/Pet_Park_Var1_Tile_to_City2");
    TransitionPark2 = Asset("Env/PetPark1/Pet_Park_Var1_Tile_to_Park2");
    StraightTiles = {Straight1};
    CrossroadTiles = {StraightCross};
    TransitionTiles = {TransitionCity1, TransitionCity2, TransitionPark2};
}

int VornEnvironmentSet::Park1::GetTileAmount(EnCellType type) {
    return StandardTileAmount(type, StraightTiles, CrossroadTiles, TransitionTiles);
}

// Makes five entries, one fewer than Park1, as this set has no start tile.
void VornEnvironmentSet::Park2::Initialize() {
    Straight1 = Asset("Env/PetPark2/Pet_Park_Var2_Tile_Straight");
    StraightCross = Asset("Env/PetPark2/Pet_Park_Var2_Tile_Crossroad");
    TransitionCity1 = Asset("Env/PetPark2/Pet_Park_Var2_Tile_City1");
    TransitionCity2 = Asset("Env/PetPark2/Pet_Park_Var2_Tile_City2");
    TransitionPark1 = Asset("Env/PetPark2/Pet_Park_Var2_Tile_Park1");
    StraightTiles = {Straight1};
    CrossroadTiles = {StraightCross};
    TransitionTiles = {TransitionCity1, TransitionCity2, TransitionPark1};
}

int VornEnvironmentSet::Park2::GetTileAmount(EnCellType type) {
    return StandardTileAmount(type, StraightTiles, CrossroadTiles, TransitionTiles);
}

void VornEnvironmentSet::WildWest::Initialize() {
    CaveEntrance = Asset("Env/WildWest/WW_CaveEntrance");
    CaveStraight = Asset("Env/WildWest/WW_CaveStraight");
    // Inside WildWest the names City1 and City2 mean these entries and hide the nested classes of
    // the same names.
    City1 = Asset("Env/WildWest/WW_City1");
    City1WithTowers = Asset("Env/WildWest/WW_City1_With_Towers");
    City2 = Asset("Env/WildWest/WW_City2");
    City2WithTowers = Asset("Env/WildWest/WW_City2_With_Towers");
    Desert1 = Asset("Env/WildWest/WW_Desert1");
    // The order differs from the one above: variation 0 is City1, 3 is CaveEntrance and 6 is
    // City2WithTowers. Moving an item changes the model behind a stored variation.
    StraightTiles = {City1, City2, Desert1, CaveEntrance, CaveStraight, City1WithTowers, City2WithTowers};
}

int VornEnvironmentSet::WildWest::GetTileAmount(EnCellType type) {
    switch (type) {
        case EnCellType::Run: return Size(StraightTiles);
        // This set has no transition table of its own and takes the count from the cart ride's
        // starting tiles. That gives 1 once MinecartMinigame is filled, but 0 before, since it is
        // initialised after WildWest.
        case EnCellType::AreaTransition: return Size(MinecartMinigame::startingTiles);
        default: return 1;
    }
}

void VornEnvironmentSet::MinecartMinigame::Initialize() {
    startingCave = Asset("Env/Minecart/MC_CaveEntrance");
    caveStraight = Asset("Env/Minecart/MC_CaveStraight");
    caveStraightUShape = Asset("Env/Minecart/MC_CaveTrackStraight");
    caveStraightNoCap = Asset("Env/Minecart/MC_CaveNoCap");
    straightTiles = {caveStraight, caveStraightNoCap, caveStraightUShape};
    startingTiles = {startingCave};
    // Reuses two entries of straightTiles, so nothing more is registered. The positions differ:
    // caveStraight is 0 there and 1 here.
    transitionTiles = {caveStraightUShape, caveStraight};
}

int VornEnvironmentSet::MinecartMinigame::GetTileAmount(EnCellType type) {
    switch (type) {
        case EnCellType::Run:
        // The ride has no crossroad table, so a crossroad draws on the same three straight tiles
        // as a run cell.
        case EnCellType::CrossRoad: return Size(straightTiles);
        case EnCellType::AreaTransition: return Size(transitionTiles);
        case EnCellType::StartTile: return Size(startingTiles);
        default: return 1;
    }
}

void VornEnvironmentSet::CupContest::Initialize() {
    start = Asset("Env/Gallowin/Gallowin_Track_Start");
    leftCorner = Asset("Env/Gallowin/Gallowin_Track_Left");
    rightCorner = Asset("Env/Gallowin/Gallowin_Track_Right");
    empty = Asset("Env/Gallowin/Gallowin_Track_Blank");
    straight1 = Asset("Env/Gallowin/Gallowin_Track_Straight1");
    straight2 = Asset("Env/Gallowin/Gallowin_Track_Straight2");
    finish = Asset("Env/Gallowin/Gallowin_Track_End");
    // The finish sits in the table as variation 2, after the two straights. The start, the corners
    // and the blank tile are reached by name only.
    straightTiles = {straight1, straight2, finish};
}

// The 3 is the length of straightTiles written out, so the two must change together. Unlike the
// other sets, it stays 3 even while the table is empty.
int VornEnvironmentSet::CupContest::GetTileAmount(EnCellType type) { return type == EnCellType::Run ? 3 : 1; }

// Makes its own five entries for paths City1 also uses, so the two sets share paths but no entry
// objects.
void VornEnvironmentSet::Tutorial::Initialize() {
    Straight1 = Asset("Env/PetCity1/Pet_City_Var1_Tile_Straight");
    StraightCross = Asset("Env/PetCity1/Pet_City_Var1_Tile_Crossroad");
    TransitionCity2 = Asset("Env/PetCity1/Pet_City_Var1_Tile_to_City2");
    TransitionPark2 = Asset("Env/PetCity1/Pet_City_Var1_Tile_to_Park2");
    TransitionPark1 = Asset("Env/PetCity1/Pet_City_Var1_Tile_to_Park1");
    StraightTiles = {Straight1};
    CrossroadTiles = {StraightCross};
    // Here TransitionPark2 comes first, so variation 0 differs from City1, where it is
    // TransitionCity2.
    TransitionTiles = {TransitionPark2, TransitionCity2, TransitionPark1};
}

int VornEnvironmentSet::Tutorial::GetTileAmount(EnCellType type) {
    return StandardTileAmount(type, StraightTiles, CrossroadTiles, TransitionTiles);
}

// Clears the fields as well as the tables, because both hold shared pointers and either would keep
// an entry alive. A new entry or table needs its line here too.
void VornEnvironmentSet::ResetForTests() {
    City1::StartTile = City1::Straight1 = City1::StraightCross = City1::PortalTile = nullptr;
    City1::TransitionCity2 = City1::TransitionPark1 = City1::TransitionPark2 = nullptr;
    City1::StraightTiles.clear();
    City1::CrossroadTiles.clear();
    City1::TransitionTiles.clear();
    City2::StartTile = City2::Straight1 = City2::StraightCross = nullptr;
    City2::TransitionCity1 = City2::TransitionPark1 = City2::TransitionPark2 = nullptr;
    City2::StraightTiles.clear();
    City2::CrossroadTiles.clear();
    City2::TransitionTiles.clear();
    Park1::StartTile = Park1::Straight1 = Park1::StraightCross = nullptr;
    Park1::TransitionCity1 = Park1::TransitionCity2 = Park1::TransitionPark2 = nullptr;
    Park1::StraightTiles.clear();
    Park1::CrossroadTiles.clear();
    Park1::TransitionTiles.clear();
    Park2::Straight1 = Park2::StraightCross = Park2::TransitionCity1 = Park2::TransitionCity2 = nullptr;
    Park2::TransitionPark1 = nullptr;
    Park2::StraightTiles.clear();
    Park2::CrossroadTiles.clear();
    Park2::TransitionTiles.clear();
    WildWest::CaveEntrance = WildWest::CaveStraight = WildWest::City1 = WildWest::City1WithTowers = nullptr;
    WildWest::City2 = WildWest::City2WithTowers = WildWest::Desert1 = nullptr;
    WildWest::StraightTiles.clear();
    // caveStraightNoBottom needs no reset, as Initialize leaves it null.
    MinecartMinigame::startingCave = MinecartMinigame::caveStraight = nullptr;
    MinecartMinigame::caveStraightUShape = MinecartMinigame::caveStraightNoCap = nullptr;
    MinecartMinigame::straightTiles.clear();
    MinecartMinigame::startingTiles.clear();
    MinecartMinigame::transitionTiles.clear();
    CupContest::start = CupContest::leftCorner = CupContest::rightCorner = CupContest::empty = nullptr;
    CupContest::straight1 = CupContest::straight2 = CupContest::finish = nullptr;
    CupContest::straightTiles.clear();
    Tutorial::Straight1 = Tutorial::StraightCross = Tutorial::TransitionCity2 = nullptr;
    Tutorial::TransitionPark2 = Tutorial::TransitionPark1 = nullptr;
    Tutorial::StraightTiles.clear();
    Tutorial::CrossroadTiles.clear();
    Tutorial::TransitionTiles.clear();
}
