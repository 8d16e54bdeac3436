#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Rect.h"
#include "engine/Vector2.h"

class ImmediateGui;
class REMain;

namespace RovOziv {

// Base of the editor's floating windows and dialogs. A static registry holds one object per
// window type from its first GetWindow until DestroyAllWindows (the way into test play), so a
// window keeps its place and state between openings. Rectangles are in GUI units. Main thread.
class BaseWindow {
public:
    static constexpr float CloseButtonWidth = 20.0f;
    static constexpr float CloseButtonHeight = 20.0f;

    virtual ~BaseWindow() = default;

    // The first registered window of type T, else a new one (registered).
    template <typename T>
    static std::shared_ptr<T> GetWindow() {
        if (windows) {
            for (const std::shared_ptr<BaseWindow>& window : *windows) {
                if (auto typed = std::dynamic_pointer_cast<T>(window)) {
                    return typed;
                }
            }
        }
        auto made = std::make_shared<T>();
        AddWindowToList(made);
        return made;
    }

    virtual void OnDrawWindow(ImmediateGui& gui, int index);
    // Opens the window and pulls it back inside the screen (screenSize, GUI units).
    virtual void Open();
    virtual void OnScreenSizeChanged() {}
    virtual void OnRequiresRefresh() {}
    // Closes at the controller's next frame update, so the passes left in this frame still draw it.
    void Close();
    void UpdateCloseButtonRect();

    static void AddWindowToList(std::shared_ptr<BaseWindow> window);
    static void RemoveWindowFromList(const BaseWindow* window);
    // Draws the open windows in list order, the list position as the window id, last in the pass.
    static void DrawAllWindows(ImmediateGui& gui);
    static void ReportResolutionChange();
    static void ReportRefreshRequired();
    static void DestroyAllWindows();
    static bool HasList() { return windows.has_value(); }
    // Every registered window, in list order.
    static void ForEachWindow(const std::function<void(const BaseWindow&)>& visit) {
        if (!windows) return;
        for (const auto& window : *windows) visit(*window);
    }

    // The screen in GUI units (pixels divided by the GUI scale), as the last GUI pass saw it.
    static inline Vector2 screenSize{1280.0f, 800.0f};

    REMain* Instance = nullptr;
    std::string windowName;
    Rect windowRect;
    Rect dragAreaRect;
    Rect closeButtonRect;
    Vector2 currentMousePos;
    Vector2 scrollVector;
    Rect scrollViewRect;
    bool isOpen = false;

protected:
    BaseWindow();

private:
    // Every window, open or not, in list order.
    static void NotifyAll(void (BaseWindow::*notice)());
    static inline std::optional<std::vector<std::shared_ptr<BaseWindow>>> windows;
};

}  // namespace RovOziv
