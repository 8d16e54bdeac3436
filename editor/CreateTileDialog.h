#pragma once
#include <string>

#include "editor/BaseWindow.h"

class RESegmentInstance;

namespace RovOziv {

// Name entry for a new tile, with the check against the tiles of the level on every edit.
class CreateTileDialog : public BaseWindow {
public:
    CreateTileDialog();

    // Proposes "New Tile N", N the number of tiles; runs no check (the last one's result stays).
    void Open() override;
    void OnDrawWindow(ImmediateGui& gui, int index) override;
    // Sets problem from the name; true when the name may be used.
    bool Check(const std::string& name);

    // The segment that receives the new tile; none puts it into the workspace.
    RESegmentInstance* segmentToAddTo = nullptr;
    std::string newSegmentName;
    bool isConflicting = false;
    // The refusal shown under the box ("Name already in use.", "Name is empty.", ...).
    std::string problem;
};

}  // namespace RovOziv
