#pragma once
#include <functional>
#include <string>
#include <vector>

class ImmediateGui;

// Layout helpers of the editor's GUI.
class GUILayoutx {
public:
    using DoubleClickCallback = std::function<void(int)>;

    // A single-choice list named `id`: a click selects an entry, a double click (its second
    // press) reports it to `callback` without changing the selection. Returns the selection;
    // an index outside the list selects nothing.
    static int SelectionList(ImmediateGui& gui, const std::string& id, int selected,
                             const std::vector<std::string>& entries, const DoubleClickCallback& callback = {});
};
