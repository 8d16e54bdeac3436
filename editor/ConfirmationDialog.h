#pragma once
#include <functional>
#include <string>
#include <vector>

#include "editor/BaseWindow.h"

struct REDialog;

namespace RovOziv {

// A message with its buttons. The controller's dialog requests are shown here one at a time, the
// oldest first; a button answers the request. Open shows a notice of its own instead.
class ConfirmationDialog : public BaseWindow {
public:
    ConfirmationDialog();

    void Open(std::string message, std::string buttonText, std::function<void()> finishAction = {});
    // Shows the controller's oldest waiting request, if any; closes when none waits.
    void Follow(const REDialog* request);
    void OnDrawWindow(ImmediateGui& gui, int index) override;

    std::string message;
    std::string buttonText;
    std::function<void()> finishAction;

private:
    // The request shown, by its place in the controller's queue (the front); empty for Open's notice.
    std::vector<std::string> requestButtons;
    bool showingRequest = false;
};

}  // namespace RovOziv
