/*
 * Edits a copy of a record's name and hands the accepted text to the caller's finishAction. Open
 * fills newName, each change to the text runs Check, and Check leaves its verdict in isConflicting
 * and problem, which the drawing code reads to show the reason in red.
 */
#include "editor/RenameDialog.h"

#include "editor/NameRules.h"
#include "editor/REMain.h"
#include "editor/RESettings.h"
#include "engine/ImmediateGui.h"

namespace RovOziv {

RenameDialog::RenameDialog() {
    windowName = "Rename";
    windowRect = Rect(screenSize.x / 2 - RESettings::DialogWidth / 2, screenSize.y / 2 - RESettings::DialogHeight / 2,
                      RESettings::DialogWidth, RESettings::DialogHeight);
    dragAreaRect = Rect(0, 0, windowRect.width - 25, 28);
    UpdateCloseButtonRect();
}

void RenameDialog::Open() {
    newName = originalName;
    BaseWindow::Open();
}

bool RenameDialog::Check(const std::string& name) {
    REMain* main = REMain::Instance.Get();
    const bool tile = isTile;
    // With no editor the lookup calls no name taken, so a refusal can then come only from
    // NameRules itself.
    std::optional<std::string> refusal = NameRules::Problem(name, [main, tile](const std::string& n) {
        if (!main) return false;
        return tile ? main->GetTileByName(n) != nullptr : main->GetSegmentByName(n) != nullptr;
    });
    isConflicting = refusal.has_value();
    problem = refusal.value_or("");
    return !isConflicting;
}

void RenameDialog::OnDrawWindow(ImmediateGui& gui, int index) {
    BaseWindow::OnDrawWindow(gui, index);
    std::string text = gui.TextArea("Name", newName, windowRect.width - 20);
    if (text != newName) {
        newName = text;
        Check(newName);
    }
    gui.Space(20);
    if (isConflicting) {
        gui.SetColor(Color::red());
        gui.Label(problem);
        gui.SetColor(Color::white());
    }
    // The name is checked again on the press, because Rename can be pressed before any edit has
    // run Check.
    if (gui.Button("Rename", "Rename") && Check(newName)) {
        if (finishAction) finishAction(newName);
        Close();
    }
}

}  // namespace RovOziv
