#pragma once
#include <cstddef>
#include <vector>

#include "engine/Vector3.h"
#include "core/records/HXObstacleType.h"

// The stadium around a dog-show course: a grid of square pieces, one cell length apart, that covers
// every cell of the course and the origin. Corners take curve pieces, edges straight pieces and the
// inside open pieces; grid points that no course cell marks also get the empty ground tile. Built
// once per dog-show course, main thread.
class StadiumGrid {
public:
    static constexpr float Spacing = 39.99f;
    // Grid points beyond this are not laid (a long winding course would ask for thousands).
    static constexpr std::size_t MaxPoints = 400;

    struct Piece {
        HXObstacleType type = HXObstacleType::GallowinStadiumOpen;
        Vector3 position;
        // Degrees about the vertical axis.
        float rotation = 0.0f;
        // No course cell marks this point: the empty ground tile goes here too.
        bool emptyGround = false;
    };

    int lowX = 0, highX = 0, lowZ = 0, highZ = 0;
    int width = 1, depth = 1;
    // Grid points in order, x (l) in the outer loop.
    std::vector<Piece> pieces;
    // The grid needed more than MaxPoints points; the pieces stop there.
    bool capped = false;

    // Nearest whole number, halves to the even neighbour.
    static int RoundHalfEven(float value);
    // The grid line nearest a world coordinate.
    static int GridIndex(float coordinate) { return RoundHalfEven(coordinate / Spacing); }
    // The grid of the cell positions; logs when capped.
    static StadiumGrid Build(const std::vector<Vector3>& cellPositions);
    // The piece and rotation at grid point (l, i) of a width x depth grid.
    static Piece PieceAt(int l, int i, int width, int depth);
};
