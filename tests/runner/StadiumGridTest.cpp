/*
 * Checks how a stadium is laid around a course: the cell positions become whole grid indices,
 * their bounding box, stretched to include the origin, is filled with one piece per grid point,
 * and points off the course also get empty ground. The tests go from the rounding, on which all
 * indices rest, to a single column, a full box and the limits. They need no engine or scene, since
 * the grid is built from positions alone.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "runner/StadiumGrid.h"

namespace {
using T = HXObstacleType;
// Distance between two neighbouring grid points. Positions are written as multiples of it, so that
// they fall exactly on the grid.
constexpr float S = StadiumGrid::Spacing;

// A type that does not occur gets no entry, so reading it with at() throws and fails the test
// instead of passing as zero.
std::map<T, int> Count(const StadiumGrid& grid) {
    std::map<T, int> counts;
    for (const auto& piece : grid.pieces) ++counts[piece.type];
    return counts;
}
int EmptyGround(const StadiumGrid& grid) {
    int n = 0;
    for (const auto& piece : grid.pieces) n += piece.emptyGround ? 1 : 0;
    return n;
}
}  // namespace

// Ties go to the even neighbour, so 1.5 and 2.5 both give 2 and 0.5 gives 0. Everything that is
// not a tie rounds to the nearest whole number as usual.
TEST(StadiumGridTest, HalvesRoundToTheEvenNeighbour) {
    struct Case {
        float value;
        int index;
    };
    // Halves away from zero would give 1, 3, -1 and -3.
    for (const Case c : {Case{0.5f, 0}, Case{1.5f, 2}, Case{2.5f, 2}, Case{-0.5f, 0}, Case{-2.5f, -2},
                         Case{0.49f, 0}, Case{1.51f, 2}, Case{-1.0f, -1}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(StadiumGrid::RoundHalfEven(c.value), c.index);
    }
    // Cell centres sit on the grid lines.
    EXPECT_EQ(StadiumGrid::GridIndex(3 * S), 3);
    // Negative positions must map just as cleanly, because a course may run west or south of the
    // origin.
    EXPECT_EQ(StadiumGrid::GridIndex(-2 * S), -2);
}

// With a width of 1 the same column is both the left and the right edge. The two ends become
// curves, at 90 and 180 degrees, and the three points between them straights.
TEST(StadiumGridTest, AStraightNorthCourseGetsOneColumnOfCurvesAndStraights) {
    std::vector<Vector3> cells;
    for (int i = 0; i < 5; ++i) cells.push_back({0.0f, 0.0f, S * static_cast<float>(i)});
    const StadiumGrid grid = StadiumGrid::Build(cells);
    EXPECT_EQ(grid.width, 1);
    EXPECT_EQ(grid.depth, 5);
    ASSERT_EQ(grid.pieces.size(), 5u);
    EXPECT_EQ(grid.pieces.front().type, T::GallowinStadiumCurve);
    EXPECT_EQ(grid.pieces.front().rotation, 90.0f);
    EXPECT_EQ(grid.pieces.back().type, T::GallowinStadiumCurve);
    EXPECT_EQ(grid.pieces.back().rotation, 180.0f);
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(grid.pieces[static_cast<std::size_t>(i)].type, T::GallowinStadiumStraight);
        EXPECT_EQ(grid.pieces[static_cast<std::size_t>(i)].rotation, 180.0f);
        EXPECT_NEAR(grid.pieces[static_cast<std::size_t>(i)].position.z, S * static_cast<float>(i), 1e-3f);
    }
    EXPECT_EQ(EmptyGround(grid), 0);
}

// The box is 3 by 4, so 12 points: 4 corners, 2 straights on each long side and 1 on each short
// side, and 2 open points inside. The course covers 6 of them, which leaves 6 with empty ground.
TEST(StadiumGridTest, AnLShapedCourseFillsItsBoxAndMarksTheFreeSquares) {
    // North up the first column, then east along the top: x 0..79.98, z 0..119.97.
    std::vector<Vector3> cells = {{0, 0, 0}, {0, 0, S}, {0, 0, 2 * S}, {0, 0, 3 * S}, {S, 0, 3 * S}, {2 * S, 0, 3 * S}};
    const StadiumGrid grid = StadiumGrid::Build(cells);
    EXPECT_EQ(grid.width, 3);
    EXPECT_EQ(grid.depth, 4);
    const auto counts = Count(grid);
    EXPECT_EQ(counts.at(T::GallowinStadiumCurve), 4);
    EXPECT_EQ(counts.at(T::GallowinStadiumStraight), 6);
    EXPECT_EQ(counts.at(T::GallowinStadiumOpen), 2);
    EXPECT_EQ(EmptyGround(grid), 12 - 6);

    // Rotations by grid point, x in the outer loop: (l, i) -> pieces[l * depth + i].
    struct Case {
        int l, i;
        T type;
        float rotation;
    };
    for (const Case c : {Case{0, 0, T::GallowinStadiumCurve, 90}, Case{0, 3, T::GallowinStadiumCurve, 180},
                         Case{2, 0, T::GallowinStadiumCurve, 0}, Case{2, 3, T::GallowinStadiumCurve, 270},
                         Case{0, 1, T::GallowinStadiumStraight, 180}, Case{2, 1, T::GallowinStadiumStraight, 0},
                         Case{1, 0, T::GallowinStadiumStraight, 90}, Case{1, 3, T::GallowinStadiumStraight, 270},
                         Case{1, 1, T::GallowinStadiumOpen, 270}}) {
        SCOPED_TRACE(testing::Message() << c.l << "," << c.i);
        // Pieces are stored column by column. With a depth of 4, point (2, 1) is at 2 * 4 + 1 = 9
        // and (1, 1) is at 5; mixing up the two factors would read another piece.
        const auto& piece = grid.pieces[static_cast<std::size_t>(c.l * grid.depth + c.i)];
        EXPECT_EQ(piece.type, c.type);
        EXPECT_EQ(piece.rotation, c.rotation);
        EXPECT_NEAR(piece.position.x, S * static_cast<float>(c.l), 1e-3f);
        EXPECT_NEAR(piece.position.z, S * static_cast<float>(c.i), 1e-3f);
    }
    // The course's own squares get no empty ground; (1, 1) is off the course.
    EXPECT_FALSE(grid.pieces[3].emptyGround);
    EXPECT_TRUE(grid.pieces[5].emptyGround);
}

TEST(StadiumGridTest, TheOriginStaysInsideAndAHugeCourseIsCapped) {
    // A course south-west of the origin still spans to it.
    const StadiumGrid behind = StadiumGrid::Build({{-2 * S, 0, -S}});
    EXPECT_EQ(behind.lowX, -2);
    EXPECT_EQ(behind.highX, 0);
    EXPECT_EQ(behind.lowZ, -1);
    // Columns -2 to 0 make three and rows -1 to 0 make two, so a course of a single cell still
    // gets 6 pieces.
    EXPECT_EQ(behind.width * behind.depth, 6);
    EXPECT_NEAR(behind.pieces.front().position.x, -2 * S, 1e-3f);

    // The full box would need 101 by 101, or 10201, points. The build stops at the limit, says so
    // in the flag and keeps the pieces made up to there.
    const StadiumGrid huge = StadiumGrid::Build({{0, 0, 0}, {100 * S, 0, 0}, {100 * S, 0, 100 * S}});
    EXPECT_TRUE(huge.capped);
    EXPECT_EQ(huge.pieces.size(), StadiumGrid::MaxPoints);
}
