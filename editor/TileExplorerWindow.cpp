/*
 * Draws a searchable list of tiles and queues what the user picks for REMain to carry out. Open
 * points the window at the controller's tile vector and clears the selection; drawing then shows
 * either that vector or the search results through Shown(). Selection, adding and deletion run
 * later from PendingGUIOperations, and a completed deletion comes back through OnDeleteResponse to
 * tidy the window's own references.
 */
#include "editor/TileExplorerWindow.h"

#include "editor/ExplorerSearch.h"
#include "editor/REMain.h"
#include "editor/RESettings.h"
#include "editor/RETileData.h"
#include "engine/ImmediateGui.h"

namespace RovOziv {

TileExplorerWindow::TileExplorerWindow() {
    windowName = "Tile Explorer";
    windowRect = Rect(100, screenSize.y - RESettings::ExplorerHeight, RESettings::ExplorerWidth, RESettings::ExplorerHeight);
    dragAreaRect = Rect(0, 0, windowRect.width - 25, 28);
    UpdateCloseButtonRect();
}

void TileExplorerWindow::Open() {
    REMain* main = REMain::Instance.Get();
    // The window borrows the controller's vector, so tiles added or removed later appear without a
    // copy; null means there is no editor to list from.
    cachedMasterTiles = main ? &main->masterTiles : nullptr;
    selectedTile.reset();
    BaseWindow::Open();
}

TileExplorerWindow::List TileExplorerWindow::Search(const List& tiles, const std::string& term) {
    return ExplorerSearch::Matching(tiles, term, [](const RETileData& tile) { return tile.Name; });
}

const TileExplorerWindow::List& TileExplorerWindow::Shown() const {
    return ExplorerSearch::Showing(searchTerm, searchList, cachedMasterTiles);
}

void TileExplorerWindow::OnDeleteResponse(const std::string& name, bool isTile) {
    // Both kinds of record share this signature, so a segment's response is ignored here, as is
    // one for a tile other than the selected one.
    if (!isTile || !selectedTile || selectedTile->Name != name) return;
    // The search results hold their own shared pointers and would go on listing the deleted tile.
    std::erase(searchList, selectedTile);
    selectedTile.reset();
}

void TileExplorerWindow::OnDrawWindow(ImmediateGui& gui, int index) {
    BaseWindow::OnDrawWindow(gui, index);
    REMain* main = REMain::Instance.Get();
    if (!main) return;
    std::weak_ptr<TileExplorerWindow> self = BaseWindow::GetWindow<TileExplorerWindow>();
    ExplorerSearch::DrawSearchRow(gui, searchTerm, self, [](TileExplorerWindow& window, const std::string& typed) {
        window.searchTerm = typed;
        // Results are rebuilt only when the typed term changes to something non-empty; clearing
        // the box leaves the old results unused in searchList.
        if (!typed.empty() && window.cachedMasterTiles) window.searchList = Search(*window.cachedMasterTiles, typed);
    });
    // The list scrolls; the buttons under it stay in the window.
    gui.BeginScrollRegion("list", 2);
    // Rows use the tile's name as their id, so this scope keeps a tile named "Delete" apart from
    // the button with that id.
    gui.PushId("list");
    for (const auto& tile : Shown()) {
        if (gui.SelectableRow(tile->Name, tile->Name, tile == selectedTile) > 0) {
            std::weak_ptr<RETileData> picked = tile;
            main->PendingGUIOperations.push_back([self, picked] {
                if (auto window = self.lock()) window->selectedTile = picked.lock();
            });
        }
    }
    gui.PopId();
    gui.EndScrollRegion();
    gui.BeginHorizontal();
    // Both results are stored first so that both buttons are drawn and the row is closed before
    // either press is handled.
    const bool add = gui.Button("Add", "Add To Workspace");
    const bool addToSegment = gui.Button("AddToSegment", "Add To Segment");
    gui.EndHorizontal();
    if (selectedTile && (add || addToSegment)) {
        std::shared_ptr<RETileData> tile = selectedTile;
        // The tile is captured by shared pointer, so a selection changed before the operation runs
        // does not alter what is added. The captured flag picks the target: true for the
        // workspace, false for the segment.
        main->PendingGUIOperations.push_back([tile, add] {
            REMain* m = REMain::Instance.Get();
            if (!m) return;
            if (add) m->AddToWorkspace(tile);
            else m->AddToSegment(tile);
        });
    }
    gui.SetColor(Color::red());
    if (gui.Button("Delete", "Delete") && selectedTile) {
        std::shared_ptr<RETileData> tile = selectedTile;
        main->PendingGUIOperations.push_back([self, tile] {
            REMain* m = REMain::Instance.Get();
            if (!m) return;
            m->DeleteTile(tile);
            // The captured pointer keeps the tile alive, so its name can still be read after the
            // deletion.
            if (auto window = self.lock()) window->OnDeleteResponse(tile->Name, true);
        });
    }
    gui.SetColor(Color::white());
}

}  // namespace RovOziv
