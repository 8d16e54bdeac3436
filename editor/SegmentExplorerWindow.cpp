/*
 * Draws a searchable list of segments and turns presses on it into operations queued on REMain.
 * Rows come from Shown(), which chooses between searchList and the controller's own vector.
 * Selecting, toggling all, adding and deleting are pushed to PendingGUIOperations; those lambdas
 * look REMain up again when they run, and those that touch the window hold it weakly, since either
 * may be gone by then. Only the search text and a row's Test box are written outside that queue.
 */
#include "editor/SegmentExplorerWindow.h"

#include "editor/ExplorerSearch.h"
#include "editor/REMain.h"
#include "editor/RESettings.h"
#include "engine/ImmediateGui.h"

namespace RovOziv {

SegmentExplorerWindow::SegmentExplorerWindow() {
    windowName = "Segment Explorer";
    windowRect = Rect(100, screenSize.y - RESettings::ExplorerHeight, RESettings::ExplorerWidth, RESettings::ExplorerHeight);
    dragAreaRect = Rect(0, 0, windowRect.width - 25, 28);
    UpdateCloseButtonRect();
}

void SegmentExplorerWindow::OnRequiresRefresh() {
    REMain* main = REMain::Instance.Get();
    // This is a pointer to the controller's vector, not a copy, and null without an editor. It
    // must be taken again if the controller is replaced, which is why Open also comes through
    // here.
    cachedMasterSegments = main ? &main->masterSegments : nullptr;
    selectedSegment.reset();
}

void SegmentExplorerWindow::Open() {
    OnRequiresRefresh();
    BaseWindow::Open();
}

SegmentExplorerWindow::List SegmentExplorerWindow::Search(const List& segments, const std::string& term) {
    return ExplorerSearch::Matching(segments, term, [](const RESegmentInstance& segment) { return segment.GetHeirarchyName(); });
}

const SegmentExplorerWindow::List& SegmentExplorerWindow::Shown() const {
    return ExplorerSearch::Showing(searchTerm, searchList, cachedMasterSegments);
}

void SegmentExplorerWindow::OnDeleteResponse(const std::string& name, bool isTile) {
    if (isTile || !selectedSegment || selectedSegment->Name != name) return;
    // searchList is a separate vector of shared pointers, so a deleted segment would stay alive
    // and listed there until removed.
    std::erase(searchList, selectedSegment);
    // The record is gone: a second press must not act on it.
    selectedSegment.reset();
}

void SegmentExplorerWindow::OnDrawWindow(ImmediateGui& gui, int index) {
    BaseWindow::OnDrawWindow(gui, index);
    REMain* main = REMain::Instance.Get();
    if (!main) return;
    std::weak_ptr<SegmentExplorerWindow> self = BaseWindow::GetWindow<SegmentExplorerWindow>();
    ExplorerSearch::DrawSearchRow(gui, searchTerm, self, [](SegmentExplorerWindow& window, const std::string& typed) {
        window.searchTerm = typed;
        // An empty term skips the search and leaves the old results in searchList; Shown() passes
        // the term along so that the choice of list can depend on it.
        if (!typed.empty() && window.cachedMasterSegments) window.searchList = Search(*window.cachedMasterSegments, typed);
    });
    if (gui.Button("ToggleAll", "Toggle Test All Segments")) {
        main->PendingGUIOperations.push_back([self] {
            auto window = self.lock();
            REMain* m = REMain::Instance.Get();
            if (!window || !m) return;
            // This covers all the controller's segments, not just the search results. toggleOn
            // starts true, so the first press marks them all and the second clears them all.
            for (const auto& segment : m->masterSegments) segment->ShouldTest = window->toggleOn;
            window->toggleOn = !window->toggleOn;
        });
    }
    // The list scrolls; the buttons under it stay in the window.
    gui.BeginScrollRegion("list", 2);
    gui.PushId("list");
    for (const auto& segment : Shown()) {
        // Each row's "Test" and "row" ids repeat, so the segment's name is pushed to tell the rows
        // apart.
        gui.PushId(segment->Name);
        gui.BeginHorizontal();
        segment->ShouldTest = gui.Toggle("Test", " Test", segment->ShouldTest);
        if (gui.SelectableRow("row", segment->GetHeirarchyName(), segment == selectedSegment) > 0) {
            // Held weakly, the segment is not kept alive by the queue; if it is gone when the
            // operation runs, lock() gives null and the selection becomes empty.
            std::weak_ptr<RESegmentInstance> picked = segment;
            main->PendingGUIOperations.push_back([self, picked] {
                if (auto window = self.lock()) window->selectedSegment = picked.lock();
            });
        }
        gui.EndHorizontal();
        gui.PopId();
    }
    gui.PopId();
    gui.EndScrollRegion();
    if (gui.Button("Add", "Add To Workspace") && selectedSegment) {
        std::shared_ptr<RESegmentInstance> segment = selectedSegment;
        main->PendingGUIOperations.push_back([segment] {
            if (REMain* m = REMain::Instance.Get()) m->AddToWorkspace(segment);
        });
    }
    gui.SetColor(Color::red());
    if (gui.Button("Delete", "Delete") && selectedSegment) {
        std::shared_ptr<RESegmentInstance> segment = selectedSegment;
        main->PendingGUIOperations.push_back([self, segment] {
            REMain* m = REMain::Instance.Get();
            if (!m) return;
            const std::string name = segment->Name;
            // The captured shared pointer keeps the segment alive during this call, which receives
            // only a raw pointer.
            m->DeleteSegment(segment.get());
            if (auto window = self.lock()) window->OnDeleteResponse(name, false);
        });
    }
    gui.SetColor(Color::white());
}

}  // namespace RovOziv
