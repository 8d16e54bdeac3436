#pragma once
#include <string>

#include "editor/NameEntryDialog.h"

class RESegmentInstance;

namespace RovOziv {

// Name entry for a new tile, checked against the tiles of the level.
class CreateTileDialog : public NameEntryDialog {
public:
    CreateTileDialog() : NameEntryDialog("Create Tile") {}

    // The segment that receives the new tile; none puts it into the workspace.
    RESegmentInstance* segmentToAddTo = nullptr;

protected:
    // "New Tile N", N the number of tiles.
    std::string ProposedName() const override;
    bool NameTaken(const std::string& name) const override;
    void Create(const std::string& name) override;
};

}  // namespace RovOziv
