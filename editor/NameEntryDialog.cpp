/*
 * Runs the name box shared by the dialogs that create records. Open fills in the subclass's
 * proposal, each edit goes through Check, and Create is reached only with a name that has just
 * passed.
 */
#include "editor/NameEntryDialog.h"

#include <optional>

#include "editor/NameRules.h"
#include "editor/RESettings.h"
#include "engine/ImmediateGui.h"

namespace RovOziv {

NameEntryDialog::NameEntryDialog(const char* title) {
    windowName = title;
    windowRect = Rect(screenSize.x / 2 - RESettings::DialogWidth / 2, screenSize.y / 2 - RESettings::DialogHeight / 2,
                      RESettings::DialogWidth, RESettings::DialogHeight);
    dragAreaRect = Rect(0, 0, windowRect.width - 25, 28);
    UpdateCloseButtonRect();
}

void NameEntryDialog::Open() {
    newSegmentName = ProposedName();
    BaseWindow::Open();
}

bool NameEntryDialog::Check(const std::string& name) {
    // NameTaken is asked last, so it sees only names that are neither blank nor hold control
    // characters.
    std::optional<std::string> refusal = NameRules::Problem(name, [this](const std::string& n) { return NameTaken(n); });
    isConflicting = refusal.has_value();
    problem = refusal.value_or("");
    return !isConflicting;
}

void NameEntryDialog::OnDrawWindow(ImmediateGui& gui, int index) {
    BaseWindow::OnDrawWindow(gui, index);
    std::string text = gui.TextArea("Name", newSegmentName, windowRect.width - 20);
    if (text != newSegmentName) {
        newSegmentName = text;
        Check(newSegmentName);
    }
    gui.Space(20);
    if (isConflicting) {
        gui.SetColor(Color::red());
        gui.Label(problem);
        gui.SetColor(Color::white());
    }
    // Checked again here because the proposed name may never have been edited, and so never
    // checked.
    if (gui.Button("Create", "Create") && Check(newSegmentName)) {
        Create(newSegmentName);
        Close();
    }
}

}  // namespace RovOziv
