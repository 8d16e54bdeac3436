#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editor/NameRules.h"
#include "editor/REMain.h"
#include "engine/ImmediateGui.h"

namespace RovOziv {

// The search the segment, tile and import lists share: a "Search:" row whose new text is applied
// on the controller's next frame, and a list filtered by the start of each name in any case.
namespace ExplorerSearch {

// The records whose name (as `nameOf` gives it) starts with `term`, any case, in list order.
template <class Record, class NameOf>
std::vector<std::shared_ptr<Record>> Matching(const std::vector<std::shared_ptr<Record>>& records,
                                              const std::string& term, NameOf nameOf) {
    std::vector<std::shared_ptr<Record>> found;
    for (const auto& record : records) {
        if (NameRules::StartsWithAnyCase(nameOf(*record), term)) found.push_back(record);
    }
    return found;
}

// The search result while a term is typed, else the controller's own list (none before `Open`).
template <class List>
const List& Showing(const std::string& term, const List& found, const List* master) {
    static const List none;
    if (!term.empty()) return found;
    return master ? *master : none;
}

// Draws the search row; a changed text reaches `apply(window, typed)` on the controller's next
// frame, or at once when there is no controller.
template <class Window, class Apply>
void DrawSearchRow(ImmediateGui& gui, const std::string& term, std::weak_ptr<Window> self, Apply apply) {
    gui.BeginHorizontal();
    gui.Label("Search:");
    std::string typed = gui.TextArea("Search", term, 200);
    gui.EndHorizontal();
    if (typed == term) return;
    auto queued = [self = std::move(self), typed = std::move(typed), apply] {
        if (auto window = self.lock()) apply(*window, typed);
    };
    if (REMain* main = REMain::Instance.Get()) main->PendingGUIOperations.push_back(std::move(queued));
    else queued();
}

}  // namespace ExplorerSearch

}  // namespace RovOziv
