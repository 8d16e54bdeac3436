#pragma once
#include <string>
#include <vector>

class ImmediateGui;

// A drop-down: a button showing the chosen entry that opens the list in its place; picking an
// entry or releasing any mouse button closes it. Each popup tracks only itself.
class GUIPopup {
public:
    // Draws the drop-down named `id` and returns selectedItemIndex. An index outside `items`
    // (data may carry any number) is shown as the nearest entry and left as it is.
    int List(ImmediateGui& gui, const std::string& id, const std::vector<std::string>& items);
    int GetSelectedItemIndex() const { return selectedItemIndex; }
    void SetSelectedItemIndex(int index) { selectedItemIndex = index; }
    bool IsOpen() const { return isVisible; }

    // Owners write it to show their data's current value.
    int selectedItemIndex = 0;

private:
    bool isVisible = false;
    bool isClicked = false;
    // This popup while its list is open.
    const GUIPopup* current = nullptr;
    bool loggedOutOfRange = false;
};
