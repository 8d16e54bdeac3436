/*
 * Checks how an HXObstacle turns its nodes to the direction of travel and moves along them. The
 * movement tests build a Fixture, whose obstacle takes its facing from its cell or the cell
 * before, then call AdvanceMovement with chosen times and read animationPosition and
 * currentMovementNode. The static TempData::playerRunSpeed scales Once paths, so the tests that
 * set it put it back to zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/TempData.h"
#include "runner/HXObstacle.h"
#include "runner/stCell.h"

namespace {
using WrapMode = HXObstacleDefinition::WrapMode;

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

struct Fixture {
    std::shared_ptr<stCell> previous;
    std::shared_ptr<stCell> cell;
    std::unique_ptr<HXObstacle> obstacle;

    // Without a previous cell the pointer stays null and is handed to the cell as such. The cell
    // lies at z = 40, yet the tests expect bare node positions, as animationPosition is relative
    // to the cell.
    Fixture(HXObstacleDefinition d, enCellDir dir = enCellDir::North, EnCellType type = EnCellType::Run,
            enCellDir previousDir = enCellDir::North, bool withPrevious = true) {
        if (withPrevious) previous = std::make_shared<stCell>(Vector3::zero(), previousDir, EnCellType::Run, nullptr);
        cell = std::make_shared<stCell>(Vector3{0.0f, 0.0f, 40.0f}, dir, type, previous);
        obstacle = std::make_unique<HXObstacle>(nullptr, d, cell);
    }
};

HXObstacleDefinition Path(WrapMode mode, std::vector<Vector3> nodes, float speed) {
    HXObstacleDefinition d;
    d.NodeWrapMode = mode;
    d.PositionNodes = std::move(nodes);
    d.MovementSpeed = speed;
    return d;
}
}  // namespace

TEST(HXObstacleTest, ReOrientTurnsNodesToEachDirection) {
    struct Case {
        enCellDir dir;
        Vector3 expected;
        float yaw;
    };
    // East is a quarter turn clockwise seen from above, (x, z) to (z, -x), so (1, 2) becomes (2,
    // -1). None leaves the nodes as they are, like North.
    const Case cases[] = {
        {enCellDir::North, {1, 0, 2}, 0},    {enCellDir::East, {2, 0, -1}, 90}, {enCellDir::South, {-1, 0, -2}, 180},
        {enCellDir::West, {-2, 0, 1}, 270},  {enCellDir::None, {1, 0, 2}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.dir));
        ExpectNear(HXObstacle::ReOrient({1, 0, 2}, c.dir), c.expected);
        // The direction's yaw is added to the node's own: 5 + 270 = 275 for West.
        EXPECT_FLOAT_EQ(HXObstacle::RotReOrient({10, 5, 0}, c.dir).y, 5.0f + c.yaw);
    }
}

TEST(HXObstacleTest, FacingComesFromThePreviousCellOnCornersAndFromItselfWithoutOne) {
    HXObstacleDefinition d;
    d.PositionNodes = {{1, 0, 2}};
    Fixture corner(d, enCellDir::West, EnCellType::CornerLeft, enCellDir::East);
    // The cell itself says West; on a corner the direction of the cell before it wins.
    EXPECT_EQ(corner.obstacle->DistanceFacing(), enCellDir::East);
    ExpectNear(corner.obstacle->animationPosition, {2, 0, -1});
    // A cell made without a previous one (and no neighbour behind) uses its own direction.
    Fixture lone(d, enCellDir::South, EnCellType::CornerRight, enCellDir::North, false);
    EXPECT_EQ(lone.obstacle->prevcellDir, enCellDir::South);
    ExpectNear(lone.obstacle->animationPosition, {-1, 0, -2});
}

TEST(HXObstacleTest, PingPongOverThreeNodesTurnsAtEachEnd) {
    // At 1000 units/s a call of 0.1 s could cover 100 units, but it ends at the target node and
    // drops the rest. Each call therefore finishes exactly one leg.
    Fixture f(Path(WrapMode::PingPong, {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}}, 1000.0f));
    std::vector<int> targets;
    for (int i = 0; i < 6; ++i) {
        targets.push_back(f.obstacle->currentMovementNode);
        f.obstacle->AdvanceMovement(0.1f);
    }
    // The obstacle stands on node 0 at first, so its first target is node 1.
    EXPECT_EQ(targets, (std::vector<int>{1, 2, 1, 0, 1, 2}));
}

TEST(HXObstacleTest, LoopWrapsAndOnceStopsAtTheLastNode) {
    Fixture loop(Path(WrapMode::Loop, {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}}, 1000.0f));
    std::vector<int> targets;
    for (int i = 0; i < 4; ++i) {
        targets.push_back(loop.obstacle->currentMovementNode);
        loop.obstacle->AdvanceMovement(0.1f);
    }
    EXPECT_EQ(targets, (std::vector<int>{1, 2, 0, 1}));

    // A Once path multiplies its speed by the run speed, so 1 * 1000 again finishes a leg per
    // call.
    TempData::playerRunSpeed = 1000.0f;
    Fixture once(Path(WrapMode::Once, {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}}, 1.0f));
    for (int i = 0; i < 5; ++i) once.obstacle->AdvanceMovement(0.1f);
    ExpectNear(once.obstacle->animationPosition, {0, 0, 2});
    // Two calls use up the two legs. The target then rests one past the last index, and the
    // further calls leave the position alone.
    EXPECT_EQ(once.obstacle->currentMovementNode, 3);
    TempData::playerRunSpeed = 0.0f;
}

TEST(HXObstacleTest, LoopSpeedIgnoresTheRunSpeedAndOnceScalesWithIt) {
    TempData::playerRunSpeed = 3.0f;
    Fixture loop(Path(WrapMode::Loop, {{0, 0, 0}, {0, 0, 10}}, 2.0f));
    Fixture once(Path(WrapMode::Once, {{0, 0, 0}, {0, 0, 10}}, 2.0f));
    loop.obstacle->AdvanceMovement(0.5f);
    once.obstacle->AdvanceMovement(0.5f);
    // The loop covers 2 * 0.5 = 1 unit; the Once path below covers 2 * 3 * 0.5 = 3.
    EXPECT_NEAR(loop.obstacle->animationPosition.z, 1.0f, 1e-5f);
    EXPECT_NEAR(once.obstacle->animationPosition.z, 3.0f, 1e-5f);
    TempData::playerRunSpeed = 0.0f;
}

TEST(HXObstacleTest, AZeroLengthLegEndsAtOnceAndStaysFinite) {
    TempData::playerRunSpeed = 1.0f;
    for (WrapMode mode : {WrapMode::Once, WrapMode::Loop, WrapMode::PingPong}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Fixture f(Path(mode, {{1, 0, 1}, {1, 0, 1}}, 5.0f));
        // Dividing by the leg's length of zero would give NaN or infinity, which would then stay
        // in the position through later calls.
        for (int i = 0; i < 10; ++i) EXPECT_TRUE(f.obstacle->AdvanceMovement(0.016f));
        const Vector3 p = f.obstacle->animationPosition;
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        ExpectNear(p, {1, 0, 1});
    }
    TempData::playerRunSpeed = 0.0f;
}

TEST(HXObstacleTest, AnUnknownWrapModeIsRejectedAndOneNodeNeverMoves) {
    Fixture bad(Path(WrapMode::ClampForever, {{0, 0, 0}, {0, 0, 1}}, 1.0f));
    EXPECT_FALSE(bad.obstacle->AdvanceMovement(0.1f));
    // A single node is settled before the wrap mode is looked at, so even the rejected mode
    // returns true here.
    Fixture still(Path(WrapMode::ClampForever, {{0, 0, 3}}, 1.0f));
    EXPECT_TRUE(still.obstacle->AdvanceMovement(0.1f));
    ExpectNear(still.obstacle->animationPosition, {0, 0, 3});
}
