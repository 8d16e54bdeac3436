#pragma once
#include <functional>
#include <string>

#include "editor/BaseWindow.h"

namespace RovOziv {

// A new name for a tile or a segment, checked against the level's names on every edit; the
// unchanged name is taken by its own record and so refused.
class RenameDialog : public BaseWindow {
public:
    RenameDialog();

    // Callers set isTile, originalName and finishAction first.
    void Open() override;
    void OnDrawWindow(ImmediateGui& gui, int index) override;
    bool Check(const std::string& name);

    std::string originalName;
    std::string newName;
    bool isTile = false;
    bool isConflicting = false;
    std::string problem;
    std::function<void(const std::string&)> finishAction;
};

}  // namespace RovOziv
