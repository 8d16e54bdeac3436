/*
 * Shows one message in one of two modes: a notice with a single button that runs a stored action,
 * or a copy of a controller request with a row of buttons. Open enters the first mode and Follow
 * the second, and showingRequest tells the drawing code which applies. A pressed request button
 * goes back to the controller by its text, through the queue of pending GUI operations.
 */
#include "editor/ConfirmationDialog.h"

#include "editor/REDialog.h"
#include "editor/REMain.h"
#include "editor/RESettings.h"
#include "engine/ImmediateGui.h"

namespace RovOziv {

ConfirmationDialog::ConfirmationDialog() {
    windowName = "Confirmation Needed";
    windowRect = Rect(screenSize.x / 2 - RESettings::DialogWidth / 2, screenSize.y / 2 - RESettings::DialogHeight / 2,
                      RESettings::DialogWidth, RESettings::DialogHeight);
    // Taken from windowRect, so it must follow it. The strip ends 25 units before the right edge,
    // which leaves room for a close box 20 wide.
    dragAreaRect = Rect(0, 0, windowRect.width - 25, 28);
    UpdateCloseButtonRect();
}

void ConfirmationDialog::Open(std::string message_, std::string buttonText_, std::function<void()> finishAction_) {
    message = std::move(message_);
    buttonText = std::move(buttonText_);
    finishAction = std::move(finishAction_);
    showingRequest = false;
    requestButtons.clear();
    windowName = "Confirmation Needed";
    BaseWindow::Open();
}

void ConfirmationDialog::Follow(const REDialog* request) {
    if (!request) {
        // Only a shown request is closed here; a notice from Open stays up when no request waits.
        if (showingRequest) {
            showingRequest = false;
            isOpen = false;
        }
        return;
    }
    // A request already on screen is recognised by its content, so repeated calls with it change
    // nothing.
    if (showingRequest && isOpen && windowName == request->title && message == request->message &&
        requestButtons == request->buttons) {
        return;
    }
    showingRequest = true;
    windowName = request->title;
    message = request->message;
    requestButtons = request->buttons;
    // Drops the action of an earlier notice, which has no part in a request.
    finishAction = {};
    if (!isOpen) BaseWindow::Open();
}

void ConfirmationDialog::OnDrawWindow(ImmediateGui& gui, int index) {
    if (!showingRequest) {
        BaseWindow::OnDrawWindow(gui, index);
    } else {
        // A request is answered only by one of its buttons: no close box.
        gui.DragArea(dragAreaRect);
    }
    gui.Space(20);
    gui.Label(message);
    if (!showingRequest) {
        if (gui.Button(buttonText, buttonText)) {
            if (finishAction) finishAction();
            Close();
        }
        return;
    }
    gui.BeginHorizontal();
    std::string pressed;
    for (const std::string& button : requestButtons) {
        if (gui.Button(button, button)) pressed = button;
    }
    gui.EndHorizontal();
    if (!pressed.empty()) {
        // The text is captured by value and the controller looked up again inside, because the
        // operation runs after this call has returned.
        if (REMain* main = REMain::Instance.Get()) {
            // Answered at the next frame: the answer may open or close windows.
            main->PendingGUIOperations.push_back([pressed] {
                if (REMain* m = REMain::Instance.Get()) m->AnswerDialog(pressed);
            });
        }
    }
}

}  // namespace RovOziv
