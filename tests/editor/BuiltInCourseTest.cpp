// The built-in course: the two level files under data/JSON/LevelData are written by the
// editor's writer from the description below. This test fails when the committed files differ
// from it; run it with HOPLARK_WRITE_COURSE=1 to write them again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "editor/RELevelFile.h"
#include "tests/support/TestDataDir.h"

namespace {

// The x of the three lanes, 1.5 apart. Something placed at 0.75 stands between the middle and
// right lanes.
constexpr float Left = -1.5f;
constexpr float Middle = 0.0f;
constexpr float Right = 1.5f;
// The coin-curve preview speed written with every arc (the lowest run speed of the default tuning).
constexpr float PreviewSpeed = 0.2f;

// Collects the tiles and segments of a course in the order they are added. Each tile is shared
// between the tile list, the name index and the segments that use it, so a segment that names a
// tile twice holds the same object twice.
class CourseBuilder {
public:
    std::vector<std::shared_ptr<RETileData>> tiles;
    std::vector<RESegmentInstance> segments;
    std::map<std::string, std::shared_ptr<RETileData>> byName;

    // The reference stays good while more tiles are added, because the tile lives on the heap and
    // the list only moves its pointer. Names should be unique: a second tile of the same name
    // takes over the index, while both stay in the list.
    RETileData& Tile(const std::string& name, EnCellType type, int variation = 0) {
        auto tile = std::make_shared<RETileData>();
        tile->Name = name;
        tile->SetType(type);
        tile->SetVariation(variation);
        tiles.push_back(tile);
        byName[name] = tile;
        return *tile;
    }

    void Segment(const std::string& name, SegmentSpawnLoc location, const std::vector<std::string>& tileNames,
                 float minSpawn = 0.0f, float maxSpawn = 0.0f, bool tokens = true) {
        RESegmentInstance s;
        s.Name = name;
        s.segmentLocation = location;
        s.MinSpawn = minSpawn;
        s.MaxSpawn = maxSpawn;
        s.shouldSpawnRandomTokens = tokens;
        // The tile must have been added before; at() throws on an unknown name, so a typing slip
        // stops the test instead of leaving a gap in the segment.
        for (const std::string& t : tileNames) s.tiles.push_back(byName.at(t));
        segments.push_back(std::move(s));
    }
};

// A child list of the records given, in order.
template <typename T, typename... More>
std::vector<std::unique_ptr<T>> List(std::unique_ptr<T> first, std::unique_ptr<More>... more) {
    // The records are move-only and cannot be copied out of an initializer list, so they are moved
    // in one at a time. The fold below runs left to right, which keeps the written order.
    std::vector<std::unique_ptr<T>> list;
    list.push_back(std::move(first));
    (list.push_back(std::move(more)), ...);
    return list;
}

// A straight row of `coins` coins in one lane from z to z + length.
std::unique_ptr<RECoinSetData> Row(float x, float z, float length, int coins) {
    // Length and count are stored as differences from 8 units and 4 coins. Row(Middle, -16, 32, 9)
    // stores 24 and 5, and a row of length 8 with 4 coins stores 0 for both.
    auto set = std::make_unique<RECoinSetData>();
    set->SetPosition({x, 0.5f, z});
    set->SetZOffset(length - 8.0f);
    set->SetCoinNumOffset(coins - 4);
    return set;
}

// A row that moves from one lane to another.
std::unique_ptr<RECoinSetData> Weave(float x, float toX, float z, float length, int coins) {
    auto set = Row(x, z, length, coins);
    // The sideways shift counts from the starting lane, so going from Right to Left stores -1.5 -
    // 1.5 = -3.
    set->SetXOffset(toX - x);
    return set;
}

// A straight row with the curved flag set, for coins that rise over something low. Length and
// count work as in Row.
std::unique_ptr<RECoinSetData> Hump(float x, float z, float length, int coins) {
    auto set = Row(x, z, length, coins);
    set->SetCurved(true);
    return set;
}

// An obstacle that stands still: the start and end records get the same position and rotation. The
// yaw turns it about the vertical axis.
std::unique_ptr<REObstacleData> Obstacle(HXObstacleType type, float x, float z, float yaw = 0.0f) {
    auto o = std::make_unique<REObstacleData>();
    o->SetObsType(type);
    o->SetStartPosition({x, 0.0f, z});
    o->SetEndPosition({x, 0.0f, z});
    o->SetStartRotation({0.0f, yaw, 0.0f});
    o->SetEndRotation({0.0f, yaw, 0.0f});
    return o;
}

// A coin curve for a jump. The course starts each one 6 units before the obstacle it leads over,
// such as z -6 for an obstacle at 0 or -4 for one at 2.
std::unique_ptr<RECoinCurveData> Arc(float x, float z, CoinCurveGenerator::JumpType type = CoinCurveGenerator::JumpType::STANDARD) {
    auto c = std::make_unique<RECoinCurveData>();
    c->SetPosition({x, 0.5f, z});
    c->SetCurrentSpeed(PreviewSpeed);
    c->SetJumpType(type);
    return c;
}

// A power-up with its own spawn chance. The global flag is on unless the caller turns it off, as
// each cup paw does along with a chance of 100.
std::unique_ptr<REPowerupData> Power(PowerUpType type, float x, float z, float chance, bool global = true) {
    auto p = std::make_unique<REPowerupData>();
    p->SetPowType(type);
    p->SetPosition({x, 0.5f, z});
    p->SetSpawnChance(chance);
    p->SetUseGlobalChance(global);
    return p;
}

// Builds the whole course: tiles first, then the segments that name them. The order of the calls
// is the order handed to the writer, so moving a tile or segment can change the text that the
// files are compared with. Each tile has a block of its own to keep the name t local. Positions
// are relative to the tile, and everything placed here lies between z -16 and 16.
CourseBuilder BuiltInCourse() {
    using T = HXObstacleType;
    using E = EnCellType;
    using L = SegmentSpawnLoc;
    CourseBuilder c;

    // City and city 2.
    {
        RETileData& t = c.Tile("City Coin Lane", E::Run);
        t.CoinSetData = List(Row(Middle, -16, 32, 9), Row(Left, -4, 16, 5));
    }
    {
        RETileData& t = c.Tile("City Postbox Weave", E::Run);
        t.Obstacles = List(Obstacle(T::City1LPostBox, Left, -8), Obstacle(T::City1LTrashCan, Right, 8));
        // The coins start in the middle at z 0, already past the postbox at -8, and reach the left
        // lane at 14, away from the bin on the right.
        t.CoinSetData = List(Weave(Middle, Left, 0, 14, 6));
        t.Powerups = List(Power(PowerUpType::Magnet, Middle, 12, 30));
    }
    {
        RETileData& t = c.Tile("City Barricade Jump", E::Run);
        t.Obstacles = List(Obstacle(T::City3LBarricade, Middle, 0));
        // The arc leads over the barricade, while the side rows end at z -8, before it.
        t.CoinCurveData = List(Arc(Middle, -6));
        t.CoinSetData = List(Row(Left, -16, 8, 4), Row(Right, -16, 8, 4));
    }
    {
        RETileData& t = c.Tile("City Duck Sign", E::Run);
        t.Obstacles = List(Obstacle(T::City1LSignDuck, Middle, 4), Obstacle(T::City3LHydrant, Right, -8));
        // The middle row runs from z -2 to 8 and so passes beneath the sign at 4, rewarding a
        // slide. The left row is the way round.
        t.CoinSetData = List(Row(Left, -14, 28, 8), Row(Middle, -2, 10, 4));
    }
    {
        RETileData& t = c.Tile("City Bench Dodge", E::Run);
        // Placed between two lanes, the bench takes up both the middle and the right one; the
        // coins mark the left as free.
        t.Obstacles = List(Obstacle(T::City2LBench, 0.75f, 0));
        t.CoinSetData = List(Row(Left, -12, 24, 7));
        t.Powerups = List(Power(PowerUpType::ScoreMultiplier, Left, 14, 25));
    }
    {
        RETileData& t = c.Tile("City Telephone Line", E::Run);
        t.Obstacles = List(Obstacle(T::City3LTelephoneLine, Middle, 2));
        t.CoinCurveData = List(Arc(Left, -4), Arc(Right, -4));
    }
    {
        RETileData& t = c.Tile("City Crossroad", E::CrossRoad);
        t.CoinSetData = List(Row(Middle, -12, 24, 7));
        t.Powerups = List(Power(PowerUpType::Random, Right, 0, 40));
    }
    {
        RETileData& t = c.Tile("City Birds", E::Run);
        t.Obstacles = List(Obstacle(T::City3LFlyingBirds, Middle, 2));
        // The rows cover z -10 to -2 and 6 to 14, leaving a gap around the birds at 2.
        t.CoinSetData = List(Row(Middle, -10, 8, 4), Row(Middle, 6, 8, 4));
    }
    {
        RETileData& t = c.Tile("City2 Trash Slalom", E::Run);
        t.Obstacles = List(Obstacle(T::City1LTrashCan, Left, -10), Obstacle(T::City1LPostBox, Middle, 0),
                       Obstacle(T::City1LTrashCan, Right, 10));
        t.CoinSetData = List(Weave(Right, Left, -8, 16, 6));
        t.Powerups = List(Power(PowerUpType::MysteryBox, Middle, 14, 15, false));
    }

    // Parks.
    {
        RETileData& t = c.Tile("Park Tree Lane", E::Run);
        t.Obstacles = List(Obstacle(T::Park1LTree, Left, -6), Obstacle(T::Park1LTree, Right, 6));
        // The trees stand in the outer lanes only, so the middle row can run the full length of
        // the tile.
        t.CoinSetData = List(Row(Middle, -16, 32, 9));
    }
    {
        RETileData& t = c.Tile("Park Log Jump", E::Run);
        t.Obstacles = List(Obstacle(T::Park3LWoodenLog, Middle, 0));
        t.CoinCurveData = List(Arc(Middle, -6));
        // Lies at z -14, well ahead of the arc at -6 and the log at 0, so it is picked up before
        // the jump.
        t.Powerups = List(Power(PowerUpType::DoubleJump, Middle, -14, 50));
    }
    {
        RETileData& t = c.Tile("Park Branch Slide", E::Run);
        t.Obstacles = List(Obstacle(T::Park3LTreeBranchL, Middle, 0));
        t.CoinSetData = List(Row(Right, -12, 24, 7));
    }
    {
        RETileData& t = c.Tile("Park Hedge Maze", E::Run);
        t.Obstacles = List(Obstacle(T::Park1LTallHedge, Left, -8), Obstacle(T::Park1LShortHedge, Middle, 0),
                       Obstacle(T::Park1LTallHedge, Right, 8));
        // The hump spans z -4 to 4 over the short hedge at 0. The left row starts at 2, once the
        // tall hedge at -8 is passed.
        t.CoinSetData = List(Hump(Middle, -4, 8, 4), Row(Left, 2, 14, 5));
    }
    {
        RETileData& t = c.Tile("Park Pond Jump", E::Run);
        t.Obstacles = List(Obstacle(T::Park3LPond, Middle, 0));
        t.CoinCurveData = List(Arc(Middle, -6), Arc(Left, -6));
        // These two settings go beyond what Obstacle() fills in, so they are made on the finished
        // list, where the pond is the first entry. Another obstacle put before it would receive
        // them instead.
        t.Obstacles[0]->SetHitSound(HXObstacleDefinition::HitSound::POND);
        t.Obstacles[0]->SetAnimationOverride(HXObstacleDefinition::AnimationType::Swim);
    }
    {
        RETileData& t = c.Tile("Park Bunting", E::Run);
        t.Obstacles = List(Obstacle(T::Park3LBunting, Middle, 0), Obstacle(T::Park1LBench, Right, -12));
        // The row runs from z -8 to 8, straight beneath the bunting at 0, and stays clear of the
        // bench on the right.
        t.CoinSetData = List(Row(Middle, -8, 16, 5));
        t.Powerups = List(Power(PowerUpType::Invincibility, Left, 10, 20));
    }
    {
        RETileData& t = c.Tile("Park Crossroad", E::CrossRoad);
        t.CoinSetData = List(Row(Left, -12, 24, 7), Row(Right, -12, 24, 7));
    }

    // Theme changes, the portal zone and the cart ride.
    {
        RETileData& t = c.Tile("Area Transition", E::AreaTransition);
        t.CoinSetData = List(Row(Middle, -16, 32, 9));
    }
    {
        RETileData& t = c.Tile("Portal Gate", E::Run);
        t.Obstacles = List(Obstacle(T::City1LPortalUnlocked, Middle, 0));
        // The coins keep to the side lanes, as the portal stands in the middle one.
        t.CoinSetData = List(Row(Left, -12, 24, 7), Row(Right, -12, 24, 7));
    }
    // A bare tile with nothing on it, so the returned reference is not needed.
    c.Tile("Portal End", E::Portal);
    {
        RETileData& t = c.Tile("Wild Crates", E::Run, 0);
        t.Obstacles = List(Obstacle(T::Wild1LCrate, Left, -6), Obstacle(T::Wild1LCactus, Right, 6));
        t.CoinSetData = List(Row(Middle, -16, 32, 9));
    }
    {
        RETileData& t = c.Tile("Wild Hay Jump", E::Run, 2);
        // Two bales side by side: the short one is jumped along the arc, the tall one closes the
        // left lane, and the right lane stays open with coins.
        t.Obstacles = List(Obstacle(T::Wild1LShortHaybale, Middle, 0), Obstacle(T::Wild1LTallHaybale, Left, 0));
        t.CoinCurveData = List(Arc(Middle, -6));
        t.CoinSetData = List(Row(Right, -10, 20, 6));
    }
    {
        RETileData& t = c.Tile("Wild Town Fence", E::Run, 5);
        t.Obstacles = List(Obstacle(T::Wild1LFence, Right, -4), Obstacle(T::Wild1LTntBarrel, Middle, 8));
        // The coins reach the left lane at z 2, before the barrel that stands in the middle at 8.
        t.CoinSetData = List(Weave(Middle, Left, -14, 16, 6));
        t.Powerups = List(Power(PowerUpType::Magnet, Left, 12, 30));
    }
    {
        RETileData& t = c.Tile("Mine Rails", E::Run, 0);
        // One track per lane, laid side by side at the same z.
        t.Obstacles = List(Obstacle(T::Wild1LRailTrack, Left, 0), Obstacle(T::Wild1LRailTrack, Middle, 0),
                       Obstacle(T::Wild1LRailTrack, Right, 0));
        t.CoinSetData = List(Row(Middle, -16, 32, 9));
    }
    {
        RETileData& t = c.Tile("Mine Reward Drop", E::Run, 1);
        t.Obstacles = List(Obstacle(T::Wild1LRailTrack, Left, 0), Obstacle(T::Wild1LRailTrack, Middle, 0),
                       Obstacle(T::Wild1LRailTrack, Right, 0), Obstacle(T::Wild2LMinecartL, Left, 6),
                       Obstacle(T::Wild2LMinecartR, Right, -6));
        // The carts stand on the left at 6 and on the right at -6, so the middle row is clear from
        // end to end.
        t.CoinSetData = List(Row(Middle, -12, 24, 7));
    }
    {
        RETileData& t = c.Tile("Mine Hill", E::Run, 2);
        t.Obstacles = List(Obstacle(T::Wild1LRailTrackUp, Middle, -10), Obstacle(T::Wild1LRailTrackDown, Middle, 10));
        // The hump covers z -8 to 8, between the track that climbs at -10 and the one that
        // descends at 10.
        t.CoinSetData = List(Hump(Middle, -8, 16, 6));
    }

    // The first run: each stop waits for one gesture; the free-move tiles hold the coins that end it.
    {
        RETileData& t = c.Tile("Tutorial Slow Left", E::Run);
        // Middle and right are both blocked at z 6, which leaves the left lane, where the coins
        // are, as the only way on.
        t.Obstacles = List(Obstacle(T::City1LPostBox, Middle, 6), Obstacle(T::City1LTrashCan, Right, 6));
        t.CoinSetData = List(Row(Left, 2, 14, 5));
    }
    {
        RETileData& t = c.Tile("Tutorial Slow Right", E::Run);
        // Blocks the lane that the tile before led into; the coins in the middle show the step
        // back to the right.
        t.Obstacles = List(Obstacle(T::City1LPostBox, Left, 6));
        t.CoinSetData = List(Row(Middle, 2, 14, 5));
    }
    {
        RETileData& t = c.Tile("Tutorial Slow Jump", E::Run);
        t.Obstacles = List(Obstacle(T::City3LBarricade, Middle, 4));
    }
    {
        RETileData& t = c.Tile("Tutorial Slow Slide", E::Run);
        t.Obstacles = List(Obstacle(T::City3LFlyingBirds, Middle, 4));
    }
    {
        RETileData& t = c.Tile("Tutorial FreeMove Coins", E::Run);
        // Three sets of five coins here and three in the next tile make 30, above the 23 that the
        // test further down asks for.
        t.CoinSetData = List(Row(Left, -14, 24, 5), Row(Middle, -14, 24, 5), Row(Right, -14, 24, 5));
    }
    {
        RETileData& t = c.Tile("Tutorial FreeMove Weave", E::Run);
        t.CoinSetData = List(Weave(Left, Right, -16, 12, 5), Weave(Right, Left, 0, 12, 5), Row(Middle, -16, 32, 5));
    }

    // The dog-show course, built whole in its stadium: its start tile, through to the finish line
    // (a straight of art variation 2).
    {
        RETileData& t = c.Tile("Cup Start", E::StartTile, 0);
        t.CoinSetData = List(Row(Middle, -12, 24, 7));
        // Paws use a fixed chance of 100 with the global flag off throughout the show tiles.
        t.Powerups = List(Power(PowerUpType::CupContestPaw, Left, 8, 100, false));
    }
    {
        RETileData& t = c.Tile("Cup Jump Fence", E::Run, 1);
        t.Obstacles = List(Obstacle(T::Gallowin3LJumpFence, Middle, 0));
        t.Powerups = List(Power(PowerUpType::CupContestPaw, Middle, 10, 100, false));
    }
    c.Tile("Cup Corner Left", E::CornerLeft);
    {
        RETileData& t = c.Tile("Cup Slide Fence", E::Run, 0);
        t.Obstacles = List(Obstacle(T::Gallowin3LSlideFenceB, Middle, 0), Obstacle(T::Gallowin1LBlocker, Left, 10));
        t.Powerups = List(Power(PowerUpType::CupContestPaw, Right, 10, 100, false));
    }
    {
        RETileData& t = c.Tile("Cup Finish", E::Run, 2);
        t.CoinSetData = List(Row(Middle, -12, 24, 7));
    }
    // Six paw tokens down one lane: the show's levels hold tokens enough for a diamond.
    for (const auto& [name, lane] : {std::pair{"Cup Paw Run", Middle}, std::pair{"Cup Paw Lane Left", Left}}) {
        RETileData& t = c.Tile(name, E::Run, 0);
        // Six paws 4 units apart, from z -10 to 10. The list is filled in a loop, as all that
        // differs is z.
        for (float z : {-10.0f, -6.0f, -2.0f, 2.0f, 6.0f, 10.0f})
            t.Powerups.push_back(Power(PowerUpType::CupContestPaw, lane, z, 100, false));
    }

    // Segments: every location a run can reach has at least one for the lowest speed band.
    c.Segment("City Warmup", L::City, {"City Coin Lane", "City Postbox Weave", "City Barricade Jump"});
    c.Segment("City Streets", L::City, {"City Duck Sign", "City Crossroad", "City Bench Dodge", "City Birds"});
    // The one city segment with a minimum above 0. The two before it keep the lowest speeds
    // supplied, so at least one of them must stay at 0.
    c.Segment("City Wires", L::City, {"City Telephone Line", "City Coin Lane", "City Postbox Weave"}, 0.3f);
    c.Segment("City2 Slalom", L::City2, {"City2 Trash Slalom", "City Coin Lane", "City Birds"});
    c.Segment("City2 Benches", L::City2, {"City Bench Dodge", "City Crossroad", "City Barricade Jump"});
    c.Segment("Park Trees", L::Park, {"Park Tree Lane", "Park Log Jump", "Park Branch Slide"});
    c.Segment("Park Hedges", L::Park, {"Park Hedge Maze", "Park Crossroad", "Park Bunting"});
    c.Segment("Park2 Pond", L::Park2, {"Park Pond Jump", "Park Tree Lane", "Park Bunting"});
    c.Segment("Park2 Logs", L::Park2, {"Park Log Jump", "Park Crossroad", "Park Hedge Maze"});
    c.Segment("Park3 Mix", L::Park3, {"Park Branch Slide", "Park Pond Jump", "Park Tree Lane"});
    c.Segment("Park3 Bunting", L::Park3, {"Park Bunting", "Park Log Jump"});
    // The seven segments that leave a theme share a shape: one tile of the theme being left, then
    // the transition tile, which has to come last.
    c.Segment("From City", L::FromCity, {"City Coin Lane", "Area Transition"});
    c.Segment("From City2", L::FromCity2, {"City Coin Lane", "Area Transition"});
    c.Segment("From Park", L::FromPark, {"Park Tree Lane", "Area Transition"});
    c.Segment("From Park2", L::FromPark2, {"Park Tree Lane", "Area Transition"});
    c.Segment("From Park3", L::FromPart3, {"Park Tree Lane", "Area Transition"});
    c.Segment("From Wild West", L::FromWildWest, {"Wild Crates", "Area Transition"});
    c.Segment("From Minecart", L::FromMinecart, {"Mine Rails", "Area Transition"});
    // The order is the lesson: left, right, jump and slide, then the free-move tiles. Random
    // tokens are off, so only the coins placed above appear.
    c.Segment("Tutorial Course", L::Tutorial,
              {"Tutorial Slow Left", "Tutorial Slow Right", "Tutorial Slow Jump", "Tutorial Slow Slide",
               "Tutorial FreeMove Coins", "Tutorial FreeMove Weave"},
              0.0f, 0.0f, false);
    // The gate is the last tile, after a plain city one that leads up to it.
    c.Segment("Portal Entrance", L::PortalEntrance, {"City Coin Lane", "Portal Gate"});
    c.Segment("Portal End", L::PortalEnd, {"Portal End"}, 0.0f, 0.0f, false);
    c.Segment("Wild Street", L::WildWest, {"Wild Crates", "Wild Hay Jump", "Wild Town Fence"});
    c.Segment("Wild Desert", L::WildWest, {"Wild Hay Jump", "Wild Crates"});
    c.Segment("Mine Ride", L::MinecartMinigame, {"Mine Rails", "Mine Reward Drop", "Mine Hill"}, 0.0f, 0.0f, false);
    // Each show level opens with the start tile and closes with the finish tile. The paws it holds
    // follow from its tiles: six for each paw tile and one each for the start and the two fences.
    // This level has 1 + 6 + 1 + 1 + 6 + 6 = 21.
    c.Segment("Gallowin Level 1", L::CupContest,
              {"Cup Start", "Cup Paw Run", "Cup Jump Fence", "Cup Corner Left", "Cup Slide Fence", "Cup Paw Lane Left",
               "Cup Paw Run", "Cup Finish"},
              0.0f, 0.0f, false);
    // The shortest form, without fences: 1 + 6 + 6 = 13 paws.
    c.Segment("Gallowin Level 2", L::CupContest,
              {"Cup Start", "Cup Paw Run", "Cup Corner Left", "Cup Paw Lane Left", "Cup Finish"}, 0.0f, 0.0f, false);
    // The one level without a corner, so it runs straight: 1 + 6 + 1 + 6 + 1 = 15 paws.
    c.Segment("Gallowin Level 3", L::CupContest,
              {"Cup Start", "Cup Paw Run", "Cup Jump Fence", "Cup Paw Lane Left", "Cup Slide Fence", "Cup Finish"}, 0.0f,
              0.0f, false);
    // Uses both fences and the corner, and names the middle paw tile twice, for 21 paws.
    c.Segment("Gallowin Level 4", L::CupContest,
              {"Cup Start", "Cup Paw Run", "Cup Jump Fence", "Cup Paw Lane Left", "Cup Corner Left", "Cup Paw Run",
               "Cup Slide Fence", "Cup Finish"},
              0.0f, 0.0f, false);
    // The same tiles as level 2 with the two paw tiles exchanged, so again 13 paws.
    c.Segment("Gallowin Level 5", L::CupContest,
              {"Cup Start", "Cup Paw Lane Left", "Cup Corner Left", "Cup Paw Run", "Cup Finish"}, 0.0f, 0.0f, false);
    return c;
}

// Reads in binary so that line ends arrive unchanged, which the exact comparisons below rely on. A
// missing file gives an empty string and then shows up as a difference, not as an exception.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(BuiltInCourseTest, ShippedFilesAreTheEditorsTextOfTheCourse) {
    CourseBuilder course = BuiltInCourse();
    std::string error;
    std::optional<RELevelFile::Documents> docs = RELevelFile::BuildDocuments(course.tiles, course.segments, error);
    ASSERT_TRUE(docs) << error;
    const std::filesystem::path folder = std::filesystem::path(HOPLARK_TEST_DATA_DIR) / "JSON" / "LevelData";
    // The variable is tested for null before it becomes a string, and only the exact text 1
    // writes. Writing comes before the comparisons, so a writing run also checks what really
    // reached the disk.
    if (const char* write = std::getenv("HOPLARK_WRITE_COURSE"); write && std::string(write) == "1") {
        std::filesystem::create_directories(folder);
        // An empty optional is the success result here; otherwise it holds the problem.
        ASSERT_EQ(RELevelFile::WritePair(folder.string(), "ServerData", *docs), std::nullopt);
    }
    // Both files are compared even if the first differs, so one run reports the two together.
    EXPECT_EQ(ReadFile(folder / "ServerData_tiles.json"), docs->tiles)
        << "the built-in course changed: run with HOPLARK_WRITE_COURSE=1";
    EXPECT_EQ(ReadFile(folder / "ServerData_segments.json"), docs->segments)
        << "the built-in course changed: run with HOPLARK_WRITE_COURSE=1";
}

TEST(BuiltInCourseTest, TutorialFreeMoveTilesHoldEnoughCoinsToEnd) {
    CourseBuilder course = BuiltInCourse();
    std::size_t coins = 0;
    for (const auto& tile : course.tiles)
        if (tile->Name.rfind("Tutorial FreeMove", 0) == 0)
            for (const auto& set : tile->CoinSetData) coins += set->CoinPositions().size();
    EXPECT_GE(coins, 23u);
}

// Starts from the files alone, without the builder: text is read into records and written out
// again. A field that the reader drops or rounds would change the text, even where the first test
// still passes.
TEST(BuiltInCourseTest, EditorReadsAndSavesTheShippedFilesUnchanged) {
    const std::filesystem::path folder = std::filesystem::path(HOPLARK_TEST_DATA_DIR) / "JSON" / "LevelData";
    const std::string tilesText = ReadFile(folder / "ServerData_tiles.json");
    const std::string segmentsText = ReadFile(folder / "ServerData_segments.json");
    // The reader gets the same preview speed that the arcs were built with.
    RELevelFile::TilesRead tiles = RELevelFile::ReadTiles(tilesText, PreviewSpeed);
    ASSERT_FALSE(tiles.error) << tiles.error->ToString();
    // Tiles have to be read first, because the segments are resolved against them.
    RELevelFile::SegmentsRead segments = RELevelFile::ReadSegments(segmentsText, tiles.tiles);
    ASSERT_FALSE(segments.error);
    std::string error;
    std::optional<RELevelFile::Documents> again = RELevelFile::BuildDocuments(tiles.tiles, segments.segments, error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(again->tiles, tilesText);
    EXPECT_EQ(again->segments, segmentsText);
}
