#include "editor/CreateSegmentDialog.h"

#include "editor/NameRules.h"
#include "editor/REMain.h"
#include "editor/RESettings.h"
#include "engine/ImmediateGui.h"

namespace RovOziv {

CreateSegmentDialog::CreateSegmentDialog() {
    windowName = "Create Segment";
    windowRect = Rect(screenSize.x / 2 - RESettings::DialogWidth / 2, screenSize.y / 2 - RESettings::DialogHeight / 2,
                      RESettings::DialogWidth, RESettings::DialogHeight);
    dragAreaRect = Rect(0, 0, windowRect.width - 25, 28);
    UpdateCloseButtonRect();
}

void CreateSegmentDialog::Open() {
    REMain* main = REMain::Instance.Get();
    newSegmentName = "New Segment " + std::to_string(main ? main->masterSegments.size() : 0);
    BaseWindow::Open();
}

bool CreateSegmentDialog::Check(const std::string& name) {
    REMain* main = REMain::Instance.Get();
    std::optional<std::string> refusal =
        NameRules::Problem(name, [main](const std::string& n) { return main && main->GetSegmentByName(n) != nullptr; });
    isConflicting = refusal.has_value();
    problem = refusal.value_or("");
    return !isConflicting;
}

void CreateSegmentDialog::OnDrawWindow(ImmediateGui& gui, int index) {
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
    if (gui.Button("Create", "Create") && Check(newSegmentName)) {
        if (REMain* main = REMain::Instance.Get()) main->CreateNewSegmentInWorkspace(newSegmentName);
        Close();
    }
}

}  // namespace RovOziv
