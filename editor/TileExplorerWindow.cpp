#include "editor/TileExplorerWindow.h"

#include "editor/NameRules.h"
#include "editor/REMain.h"
#include "editor/RESettings.h"
#include "editor/RETileData.h"
#include "engine/ImmediateGui.h"

namespace RovOziv {

namespace {
const TileExplorerWindow::List& NoTiles() {
    static const TileExplorerWindow::List none;
    return none;
}
}  // namespace

TileExplorerWindow::TileExplorerWindow() {
    windowName = "Tile Explorer";
    windowRect = Rect(100, screenSize.y - RESettings::ExplorerHeight, RESettings::ExplorerWidth, RESettings::ExplorerHeight);
    dragAreaRect = Rect(0, 0, windowRect.width - 25, 28);
    UpdateCloseButtonRect();
}

void TileExplorerWindow::Open() {
    REMain* main = REMain::Instance.Get();
    cachedMasterTiles = main ? &main->masterTiles : nullptr;
    selectedTile.reset();
    BaseWindow::Open();
}

TileExplorerWindow::List TileExplorerWindow::Search(const List& tiles, const std::string& term) {
    List found;
    for (const auto& tile : tiles) {
        if (NameRules::StartsWithAnyCase(tile->Name, term)) found.push_back(tile);
    }
    return found;
}

const TileExplorerWindow::List& TileExplorerWindow::Shown() const {
    if (!searchTerm.empty()) return searchList;
    return cachedMasterTiles ? *cachedMasterTiles : NoTiles();
}

void TileExplorerWindow::OnDeleteResponse(const std::string& name, bool isTile) {
    if (!isTile || !selectedTile || selectedTile->Name != name) return;
    std::erase(searchList, selectedTile);
    selectedTile.reset();
}

void TileExplorerWindow::OnDrawWindow(ImmediateGui& gui, int index) {
    BaseWindow::OnDrawWindow(gui, index);
    REMain* main = REMain::Instance.Get();
    if (!main) return;
    std::weak_ptr<TileExplorerWindow> self = BaseWindow::GetWindow<TileExplorerWindow>();
    gui.BeginHorizontal();
    gui.Label("Search:");
    std::string typed = gui.TextArea("Search", searchTerm, 200);
    gui.EndHorizontal();
    if (typed != searchTerm) {
        main->PendingGUIOperations.push_back([self, typed] {
            auto window = self.lock();
            if (!window) return;
            window->searchTerm = typed;
            if (!typed.empty() && window->cachedMasterTiles) window->searchList = Search(*window->cachedMasterTiles, typed);
        });
    }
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
    gui.BeginHorizontal();
    const bool add = gui.Button("Add", "Add To Workspace");
    const bool addToSegment = gui.Button("AddToSegment", "Add To Segment");
    gui.EndHorizontal();
    if (selectedTile && (add || addToSegment)) {
        std::shared_ptr<RETileData> tile = selectedTile;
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
            if (auto window = self.lock()) window->OnDeleteResponse(tile->Name, true);
        });
    }
    gui.SetColor(Color::white());
}

}  // namespace RovOziv
