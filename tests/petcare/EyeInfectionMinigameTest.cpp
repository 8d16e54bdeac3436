/*
 * Checks that generated channels can be solved and that the pipette keeps to them. Even-numbered
 * pieces run down or up (isBottom marks a climb), and the odd ones lie between them. BuildChannel
 * sets the lengths, CurrentGoal gives the end of the current piece, and MovePipette advances
 * currPiece until the bacterium is reached and wins goes up.
 */
#include "petcare/EyeInfectionMinigame.h"

#include <algorithm>

#include "tests/petcare/TreatmentWorld.h"

namespace {
using Eye = EyeInfectionMinigame;

class EyeInfectionMinigameTest : public TreatmentWorld {
protected:
    // Takes off TouchOffset, which MovePipette adds, so the pipette aims at the given maze point.
    static Vector3 Finger(Vector2 maze) { return {maze.x - Eye::TouchOffset.x, maze.y - Eye::TouchOffset.y, 0.0f}; }
    // Drags towards the end of each piece in turn; the number of drags the channel took, or -1.
    static int Solve(Eye& game) {
        // Compared with the value at entry, because one game may be solved many times. The cap of
        // four drags per piece ends the loop when a channel is stuck.
        const int before = game.wins;
        for (int drags = 1; drags <= 4 * static_cast<int>(game.mazePieces.size()); ++drags) {
            game.MovePipette(Finger(game.CurrentGoal()));
            if (game.wins > before) return drags;
        }
        return -1;
    }
};

TEST_F(EyeInfectionMinigameTest, EveryGeneratedChannelIsSolvableAndStaysWithinItsDepth) {
    auto& game = Begin<Eye>(T::EyeInfection);
    for (int seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        // Seeding before the build lets a failing channel be rebuilt from the traced seed.
        Random::Seed(static_cast<std::uint64_t>(seed));
        game.BuildChannel();
        const auto& pieces = game.mazePieces;
        EXPECT_GE(pieces[0].length, 200.0f);
        EXPECT_LE(pieces[0].length, 500.0f);
        float depth = 0.0f;  // below the start height
        // Follows the depth over the vertical pieces: after a drop of 300, a climb may be at most
        // 300 long and brings the depth back to 0.
        for (std::size_t i = 0; i < pieces.size(); i += 2) {
            if (pieces[i].isBottom) {
                EXPECT_LE(pieces[i].length, depth) << "a climb never rises above the start";
                depth -= pieces[i].length;
            } else {
                depth += pieces[i].length;
            }
            EXPECT_GE(depth, 0.0f);
            EXPECT_LE(depth, Eye::MaxDepth);
            EXPECT_FLOAT_EQ(pieces[i].rect->anchoredPosition().x, Eye::XOffset * static_cast<float>(i + 1));
        }
        ASSERT_EQ(Solve(game), static_cast<int>(pieces.size())) << "one drag per piece reaches the bacterium";
        EXPECT_EQ(game.currPiece, 0);
    }
}

TEST_F(EyeInfectionMinigameTest, DraggingStraightAtTheBacteriumNeverLeavesTheChannel) {
    auto& game = Begin<Eye>(T::EyeInfection);
    const Vector3 target = Finger(game.bacteria->anchoredPosition());
    for (int drag = 0; drag < 20; ++drag) {
        // Read before the move, which may advance currPiece; the position is checked against the
        // piece the drag began in.
        const int piece = game.currPiece;
        game.MovePipette(target);
        const Vector2 at = game.PipettePosition();
        if (piece % 2 == 0) {
            const float c = Eye::XOffset * static_cast<float>(piece + 1);
            EXPECT_LE(std::abs(at.x - c), Eye::XClamp);
            const auto& p = game.mazePieces[static_cast<std::size_t>(piece)];
            // Either bound can be the higher one. At length 0 they are startPos - WaterClamp and
            // startPos, so max and min put them in order.
            EXPECT_LE(at.y, std::max(p.startPos - Eye::WaterClamp, p.startPos - p.length));
            EXPECT_GE(at.y, std::min(p.startPos - Eye::WaterClamp, p.startPos - p.length));
        }
    }
    EXPECT_FALSE(Won()) << "the straight line gets stuck at the first climb";
}

TEST_F(EyeInfectionMinigameTest, AChannelThatStartsWithAClimbIsStillPlayable) {
    auto& game = Begin<Eye>(T::EyeInfection);
    // A climb with nothing to climb has length 0 and bounds that would be inverted unless ordered.
    game.mazePieces[0].isBottom = true;
    game.mazePieces[1].isBottom = false;
    game.BuildChannel();
    EXPECT_FLOAT_EQ(game.mazePieces[0].length, 0.0f);
    EXPECT_GT(Solve(game), 0);
    EXPECT_TRUE(Won());
}
}  // namespace
