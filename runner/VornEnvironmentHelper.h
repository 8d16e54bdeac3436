#pragma once
#include <string>

#include "core/records/enCellSubTheme.h"

class stCell;

// Picks a cell's tile model path from the art sets by the course's sub-theme
// (TempData::currentSubTheme) and the variation of the cell's tile. An empty path means the
// cell has no scenery (the pool ignores a request without a path). The tables must be filled
// (VornEnvironmentManager::Initialise). Main thread.
class VornEnvironmentHelper {
public:
    static const std::string& GetStartTile(const stCell& cell);
    // A variation outside the table logs and takes the first entry.
    static const std::string& GetStraightTile(const stCell& cell);
    // Indexed by the tile's variation like the straight tile; the number is not used.
    static const std::string& GetCrossroadTile(const stCell& cell, int number);
    // The tile from the current sub-theme into the new one; empty for a pair without one.
    static const std::string& GetTransition(const stCell& cell, enCellSubTheme newSubTheme);
    static const std::string& GetLeftCornerTile(const stCell& cell);
    static const std::string& GetRightCornerTile(const stCell& cell);
    static const std::string& GetPortalTile(const stCell& cell);
};
