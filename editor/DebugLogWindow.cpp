/*
 * Draws the controller's log list as one coloured label per line and joins the same list into one
 * text for the clipboard.
 */
#include "editor/DebugLogWindow.h"

#include "editor/REMain.h"
#include "engine/Clipboard.h"
#include "engine/ImmediateGui.h"

namespace RovOziv {

DebugLogWindow::DebugLogWindow() {
    windowName = "Logs";
    // Sits on the bottom edge: a screen 800 high puts the top at 800 - 400 = 400.
    windowRect = Rect(100, screenSize.y - WindowHeight, WindowWidth, WindowHeight);
    dragAreaRect = Rect(0, 0, windowRect.width - 25, 28);
    UpdateCloseButtonRect();
}

std::string DebugLogWindow::CopiedText() {
    std::string text;
    for (const RELog& line : REMain::DebugLogs) {
        text += line.ToString();
        text += '\n';
    }
    return text;
}

void DebugLogWindow::OnDrawWindow(ImmediateGui& gui, int index) {
    if (gui.Button("Copy", "Copy")) Clipboard::SetText(CopiedText());
    BaseWindow::OnDrawWindow(gui, index);
    gui.PushId("list");
    for (const RELog& line : REMain::DebugLogs) {
        switch (line.type) {
            case RELog::LType::Warning: gui.SetColor(Color(1, 0.92f, 0.016f, 1)); break;
            case RELog::LType::Error:
            case RELog::LType::Exception: gui.SetColor(Color::red()); break;
            default: gui.SetColor(Color::white()); break;
        }
        // The label holds the message alone, while the copied text uses ToString.
        gui.Label(line.Message);
    }
    // The colour stays set between labels, so without this the next widgets would take that of the
    // last line.
    gui.SetColor(Color::white());
    gui.PopId();
}

}  // namespace RovOziv
