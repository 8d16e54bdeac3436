/*
 * Turns the cell positions of a course into a full rectangle of stadium pieces. Build finds the
 * rectangle's bounds in grid steps, marks the points that hold a course cell, then walks the
 * points and asks PieceAt for the shape and turn of each. GridIndex does the rounding for both
 * bounds and marks, so a cell can't fall outside the rectangle.
 */
#include "runner/StadiumGrid.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"

// Halves go to the even side: 2.5 gives 2 and 3.5 gives 4.
int StadiumGrid::RoundHalfEven(float value) {
    // nearbyint follows the rounding mode; the game never changes it from to-nearest-even.
    return static_cast<int>(std::nearbyint(value));
}

StadiumGrid::Piece StadiumGrid::PieceAt(int l, int i, int width, int depth) {
    Piece piece;
    const bool lFirst = l == 0, lLast = l == width - 1;
    const bool iFirst = i == 0, iLast = i == depth - 1;
    const bool lEnd = lFirst || lLast, iEnd = iFirst || iLast;
    // Corners are tested before edges, since a corner is an end on both axes. In a 3 x 3 grid (0,
    // 0) is a curve at 90, (0, 1) a straight at 180 and (1, 1) open.
    if (lEnd && iEnd) {
        piece.type = HXObstacleType::GallowinStadiumCurve;
        if (lFirst)
            piece.rotation = iFirst ? 90.0f : 180.0f;
        else
            piece.rotation = iFirst ? 0.0f : 270.0f;
    } else if (lEnd || iEnd) {
        piece.type = HXObstacleType::GallowinStadiumStraight;
        // In a grid one point wide a point is both first and last; the first side wins, so the
        // straights there turn 180.
        piece.rotation = lFirst ? 180.0f : lLast ? 0.0f : iFirst ? 90.0f : 270.0f;
    } else {
        piece.type = HXObstacleType::GallowinStadiumOpen;
        piece.rotation = 270.0f;
    }
    return piece;
}

StadiumGrid StadiumGrid::Build(const std::vector<Vector3>& cellPositions) {
    // The extremes start at 0 so the origin is always inside.
    float minX = 0.0f, maxX = 0.0f, minZ = 0.0f, maxZ = 0.0f;
    for (const Vector3& p : cellPositions) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z);
        maxZ = std::max(maxZ, p.z);
    }
    StadiumGrid grid;
    grid.lowX = GridIndex(minX);
    grid.highX = GridIndex(maxX);
    grid.lowZ = GridIndex(minZ);
    grid.highZ = GridIndex(maxZ);
    // Both ends count: lines -1 to 2 make a width of 4.
    grid.width = grid.highX - grid.lowX + 1;
    grid.depth = grid.highZ - grid.lowZ + 1;

    // One flag per point, stored column by column: point (l, i) sits at l * depth + i, the same
    // formula the laying loop reads with. Cells sharing a point just mark it twice.
    std::vector<bool> marked(static_cast<std::size_t>(grid.width) * static_cast<std::size_t>(grid.depth), false);
    for (const Vector3& p : cellPositions) {
        const int l = GridIndex(p.x) - grid.lowX, i = GridIndex(p.z) - grid.lowZ;
        marked[static_cast<std::size_t>(l) * static_cast<std::size_t>(grid.depth) + static_cast<std::size_t>(i)] = true;
    }

    const std::size_t points = marked.size();
    grid.capped = points > MaxPoints;
    if (grid.capped)
        Log::Warning("StadiumGrid: a " + std::to_string(grid.width) + " x " + std::to_string(grid.depth) +
                     " stadium is too large; laying the first " + std::to_string(MaxPoints) + " pieces");
    grid.pieces.reserve(std::min(points, MaxPoints));
    for (int l = 0; l < grid.width; ++l) {
        for (int i = 0; i < grid.depth; ++i) {
            // A capped grid loses its highest x columns: 21 x 20 needs 420 points, so columns 0 to
            // 19 are laid and the last is left out. Width and depth keep their full values.
            if (grid.pieces.size() >= MaxPoints) return grid;
            Piece piece = PieceAt(l, i, grid.width, grid.depth);
            piece.position = {static_cast<float>(grid.lowX + l) * Spacing, 0.0f,
                              static_cast<float>(grid.lowZ + i) * Spacing};
            piece.emptyGround =
                !marked[static_cast<std::size_t>(l) * static_cast<std::size_t>(grid.depth) + static_cast<std::size_t>(i)];
            grid.pieces.push_back(piece);
        }
    }
    return grid;
}
