#include "editor/BaseWindow.h"

#include <algorithm>

#include "editor/REMain.h"
#include "engine/ImmediateGui.h"

namespace RovOziv {

BaseWindow::BaseWindow() : Instance(REMain::Instance.Get()) {}

void BaseWindow::OnDrawWindow(ImmediateGui& gui, int) {
    gui.DragArea(dragAreaRect);
    currentMousePos = gui.MousePosition();
    if (gui.Button("X", "X")) {
        Close();
    }
    gui.Space(8.0f);
}

void BaseWindow::Open() {
    isOpen = true;
    Rect& r = windowRect;
    if (r.x < -r.width) {
        r.x = 0.0f;
    }
    if (r.x >= screenSize.x - 10.0f) {
        r.x = screenSize.x - r.width;
    }
    if (r.y < 0.0f) {
        r.y = 0.0f;
    }
    if (r.y >= screenSize.y - 10.0f) {
        r.y = screenSize.y - r.height;
    }
}

void BaseWindow::Close() {
    REMain* controller = REMain::Instance.Get();
    std::weak_ptr<BaseWindow> self;
    if (windows) {
        for (const std::shared_ptr<BaseWindow>& window : *windows) {
            if (window.get() == this) {
                self = window;
            }
        }
    }
    // Without the controller's frame loop, or for a window outside the registry (never drawn),
    // there is no later pass to keep it for.
    if (!controller || self.expired()) {
        isOpen = false;
        return;
    }
    // Held weakly: DestroyAllWindows may drop the window before the operation runs.
    controller->PendingGUIOperations.push_back([self] {
        if (auto window = self.lock()) {
            window->isOpen = false;
        }
    });
}

void BaseWindow::UpdateCloseButtonRect() {
    closeButtonRect = Rect(windowRect.width - CloseButtonWidth - 5.0f, 5.0f, CloseButtonWidth, CloseButtonHeight);
}

void BaseWindow::AddWindowToList(std::shared_ptr<BaseWindow> window) {
    if (!windows) {
        windows.emplace();
    }
    windows->push_back(std::move(window));
}

void BaseWindow::RemoveWindowFromList(const BaseWindow* window) {
    if (!windows) {
        return;
    }
    std::erase_if(*windows, [window](const std::shared_ptr<BaseWindow>& w) { return w.get() == window; });
}

void BaseWindow::DrawAllWindows(ImmediateGui& gui) {
    if (!windows) {
        return;
    }
    // A window's drawing may open another one: walk by index over a list that can grow.
    for (std::size_t i = 0; windows && i < windows->size(); ++i) {
        std::shared_ptr<BaseWindow> window = (*windows)[i];
        if (!window->isOpen) {
            continue;
        }
        int id = static_cast<int>(i);
        window->windowRect = gui.Window(id, window->windowRect, window->windowName,
                                        [&gui, &window, id] { window->OnDrawWindow(gui, id); });
    }
}

void BaseWindow::NotifyAll(void (BaseWindow::*notice)()) {
    if (!windows) {
        return;
    }
    // A notice may build another window: walk a copy.
    std::vector<std::shared_ptr<BaseWindow>> copy = *windows;
    for (const auto& window : copy) {
        ((*window).*notice)();
    }
}

void BaseWindow::ReportResolutionChange() { NotifyAll(&BaseWindow::OnScreenSizeChanged); }

void BaseWindow::ReportRefreshRequired() { NotifyAll(&BaseWindow::OnRequiresRefresh); }

void BaseWindow::DestroyAllWindows() { windows.reset(); }

}  // namespace RovOziv
