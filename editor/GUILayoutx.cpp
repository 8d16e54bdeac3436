/*
 * Draws one row per entry and turns the clicks each row reports into a new selection or a
 * callback.
 */
#include "editor/GUILayoutx.h"

#include "engine/ImmediateGui.h"

int GUILayoutx::SelectionList(ImmediateGui& gui, const std::string& id, int selected,
                              const std::vector<std::string>& entries, const DoubleClickCallback& callback) {
    gui.PushId(id);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        int index = static_cast<int>(i);
        int clicks = gui.SelectableRow(entries[i], entries[i], index == selected);
        if (clicks == 1) {
            selected = index;
        } else if (clicks == 2 && callback) {
            // Runs inside the loop over entries, so the callback must not change that list;
            // FileBrowser only notes the index and acts later.
            callback(index);
        }
    }
    gui.PopId();
    return selected;
}
