/*
 * Checks two calculations on a segment: where its tiles go when corners bend the path, and the
 * largest polygon total over a run of neighbouring tiles. Neither test builds a scene; one fills a
 * segment with typed tiles, the other passes a plain list of counts.
 */
#include "editor/RESegmentInstance.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using E = EnCellType;
using D = enCellDir;
constexpr float L = RESegmentInstance::TileLength;

TEST(RESegmentInstanceTest, CornerLayoutTurnsAtCornersOnly) {
    struct Placement {
        Vector3 position;
        D heading;
    };
    struct Case {
        const char* name;
        std::vector<E> types;
        std::vector<Placement> placed;
    };
    // A corner is placed with the heading it was entered on and turns only what follows. In the
    // first case the corner stands at (0, 0, L) facing North, and the next tile lies one L to the
    // East, at (L, 0, L).
    const Case cases[] = {
        {"straight, right corner, straight", {E::Run, E::CornerRight, E::Run},
         {{{0, 0, 0}, D::North}, {{0, 0, L}, D::North}, {{L, 0, L}, D::East}}},
        {"two left corners turn back", {E::CornerLeft, E::CornerLeft, E::Run},
         {{{0, 0, 0}, D::North}, {{-L, 0, 0}, D::West}, {{-L, 0, -L}, D::South}}},
        {"all four headings", {E::CornerRight, E::CornerRight, E::CornerRight, E::CornerRight, E::Run},
         {{{0, 0, 0}, D::North}, {{L, 0, 0}, D::East}, {{L, 0, -L}, D::South}, {{0, 0, -L}, D::West}, {{0, 0, 0}, D::North}}},
        {"no corners is the straight placement", {E::StartTile, E::Run, E::Portal},
         {{{0, 0, 0}, D::North}, {{0, 0, L}, D::North}, {{0, 0, 2 * L}, D::North}}},
        {"an empty segment", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RESegmentInstance segment;
        for (E type : c.types) {
            auto tile = std::make_shared<RETileData>();
            tile->SetType(type);
            segment.tiles.push_back(tile);
        }
        std::vector<RESegmentInstance::TilePlacement> layout = segment.CornerLayout();
        ASSERT_EQ(layout.size(), c.placed.size());
        for (std::size_t i = 0; i < layout.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(layout[i].position.x, c.placed[i].position.x, 1e-3);
            EXPECT_NEAR(layout[i].position.z, c.placed[i].position.z, 1e-3);
            EXPECT_EQ(layout[i].heading, c.placed[i].heading);
            // The yaw is the heading's enum value times 90, so renumbering enCellDir would turn
            // the tiles.
            EXPECT_EQ(layout[i].yRotation, static_cast<float>(c.placed[i].heading) * 90.0f);
        }
    }
}

TEST(RESegmentInstanceTest, SequentialPolysIsTheLargestSixTileWindow) {
    struct Case {
        const char* name;
        std::vector<int> perTile;
        int expected;
    };
    // The window has to reach the last tile: in the second case tiles three to eight give 5 * 5000
    // + 6000 = 31000, against 30000 for the first six. With fewer than six tiles, all are summed.
    const Case cases[] = {
        {"eight equal tiles", std::vector<int>(8, 5000), 30000},
        {"a heavier last tile", {5000, 5000, 5000, 5000, 5000, 5000, 5000, 6000}, 31000},
        {"fewer tiles than the window", {100, 200}, 300},
        {"a removed child reports 0", {5000, 0, 5000}, 10000},
        {"no tiles", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RESegmentInstance::SequentialPolys(c.perTile, 6), c.expected);
    }
}

}  // namespace
