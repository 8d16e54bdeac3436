/*
 * Proposes, checks and creates tile names through the controller; without one it proposes "New
 * Tile 0" and creates nothing.
 */
#include "editor/CreateTileDialog.h"

#include "editor/REMain.h"

namespace RovOziv {

std::string CreateTileDialog::ProposedName() const {
    REMain* main = REMain::Instance.Get();
    return "New Tile " + std::to_string(main ? main->masterTiles.size() : 0);
}

bool CreateTileDialog::NameTaken(const std::string& name) const {
    REMain* main = REMain::Instance.Get();
    return main && main->GetTileByName(name) != nullptr;
}

void CreateTileDialog::Create(const std::string& name) {
    REMain* main = REMain::Instance.Get();
    if (!main) return;
    // The segment is a plain pointer this dialog does not own, so it must still exist when Create
    // runs.
    if (segmentToAddTo)
        main->CreateNewTileInSegment(*segmentToAddTo, name);
    else
        main->CreateNewTileInWorkspace(name);
}

}  // namespace RovOziv
