/*
 * Draws a drop-down as a button showing the chosen item or, while it is open, as a grid of the
 * items. It is open while current points to it.
 */
#include "editor/GUIPopup.h"

#include <algorithm>

#include "engine/ImmediateGui.h"
#include "engine/Log.h"

int GUIPopup::List(ImmediateGui& gui, const std::string& id, const std::vector<std::string>& items) {
    int count = static_cast<int>(items.size());
    // Only the display is clamped: index 7 of 3 items shows item 2, yet 7 is still returned until
    // the user picks.
    int shown = count == 0 ? -1 : std::clamp(selectedItemIndex, 0, count - 1);
    if (shown != selectedItemIndex && !loggedOutOfRange) {
        loggedOutOfRange = true;
        Log::Warning("drop-down '" + id + "': entry " + std::to_string(selectedItemIndex) + " of " +
                     std::to_string(count) + " entries, showing the nearest");
    }
    if (isVisible) {
        bool picked = false;
        int chosen = gui.SelectionGrid(id + "/list", shown, items, picked);
        if (picked) {
            selectedItemIndex = chosen;
            current = nullptr;
        }
    }
    // Placed after the grid so a pick is taken first, and before the button so that an opening in
    // this pass is not undone.
    if (gui.MouseReleased()) {
        current = nullptr;
    }
    if (!isVisible) {
        if (gui.Button(id, shown < 0 ? std::string() : items[static_cast<std::size_t>(shown)])) {
            if (isClicked) {
                isClicked = false;
            } else {
                current = this;
                isClicked = true;
            }
        }
    }
    // Updated last, so a newly opened list appears from the next call on.
    isVisible = current == this;
    if (!isVisible) {
        isClicked = false;
    }
    return selectedItemIndex;
}
