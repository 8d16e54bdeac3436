#pragma once
#include <memory>
#include <string>
#include <vector>

#include "editor/BaseWindow.h"

class RETileData;

namespace RovOziv {

// Every tile of the level, searched by the start of its name in any case: into the workspace, into
// the selected segment, or deleted. The list is the controller's own; data changes are queued for
// the controller's next frame.
class TileExplorerWindow : public BaseWindow {
public:
    using List = std::vector<std::shared_ptr<RETileData>>;

    TileExplorerWindow();
    void Open() override;
    void OnDrawWindow(ImmediateGui& gui, int index) override;
    static List Search(const List& tiles, const std::string& term);
    void OnDeleteResponse(const std::string& name, bool isTile);
    const List& Shown() const;

    std::string searchTerm;
    List searchList;
    const List* cachedMasterTiles = nullptr;
    std::shared_ptr<RETileData> selectedTile;
};

}  // namespace RovOziv
