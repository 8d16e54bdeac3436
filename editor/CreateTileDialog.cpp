#include "editor/CreateTileDialog.h"

#include "editor/NameRules.h"
#include "editor/REMain.h"
#include "editor/RESettings.h"
#include "engine/ImmediateGui.h"

namespace RovOziv {

CreateTileDialog::CreateTileDialog() {
    windowName = "Create Tile";
    windowRect = Rect(screenSize.x / 2 - RESettings::DialogWidth / 2, screenSize.y / 2 - RESettings::DialogHeight / 2,
                      RESettings::DialogWidth, RESettings::DialogHeight);
    dragAreaRect = Rect(0, 0, windowRect.width - 25, 28);
    UpdateCloseButtonRect();
}

void CreateTileDialog::Open() {
    REMain* main = REMain::Instance.Get();
    newSegmentName = "New Tile " + std::to_string(main ? main->masterTiles.size() : 0);
    BaseWindow::Open();
}

bool CreateTileDialog::Check(const std::string& name) {
    REMain* main = REMain::Instance.Get();
    std::optional<std::string> refusal =
        NameRules::Problem(name, [main](const std::string& n) { return main && main->GetTileByName(n) != nullptr; });
    isConflicting = refusal.has_value();
    problem = refusal.value_or("");
    return !isConflicting;
}

void CreateTileDialog::OnDrawWindow(ImmediateGui& gui, int index) {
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
        if (REMain* main = REMain::Instance.Get()) {
            if (segmentToAddTo) main->CreateNewTileInSegment(*segmentToAddTo, newSegmentName);
            else main->CreateNewTileInWorkspace(newSegmentName);
        }
        Close();
    }
}

}  // namespace RovOziv
