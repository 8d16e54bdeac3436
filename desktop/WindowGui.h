#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/ImmediateGui.h"

struct SDL_Window;
union SDL_Event;

// The editor's GUI drawn in the desktop window with Dear ImGui. The GUI's units map onto ImGui's
// display size; the window's pixels per unit (which may differ in x and y) become its framebuffer
// scale. Each frame: ProcessEvent for every window event, BeginFrame before the engine's step (whose
// GUI passes draw into it), Render after the scene. Main thread, with the window's GL context current.
class WindowGui : public ImmediateGui {
public:
    WindowGui() = default;
    ~WindowGui() override;
    WindowGui(const WindowGui&) = delete;
    WindowGui& operator=(const WindowGui&) = delete;

    bool Init(SDL_Window* window, void* glContext, const std::string& fontPath);
    void ProcessEvent(const SDL_Event& event);
    // units: the screen in GUI units (pixels divided by the GUI scale).
    void BeginFrame(float unitsWide, float unitsHigh);
    void Render();
    // ImGui wants the mouse or the keyboard this frame: the scene leaves them alone.
    bool WantsMouse() const;
    bool WantsKeyboard() const;

    void PushId(std::string_view scope) override;
    void PopId() override;
    void BeginArea(std::string_view id, Rect rect, bool framed) override;
    void EndArea() override;
    void BeginHorizontal() override;
    void EndHorizontal() override;
    void Space(float units) override;
    void SetColor(Color value) override { color = value; }
    void SetEnabled(bool value) override;
    bool Toggle(std::string_view id, std::string_view label, bool value) override;
    void Label(std::string_view text) override;
    bool Button(std::string_view id, std::string_view label) override;
    std::string TextArea(std::string_view id, const std::string& text, float width) override;
    bool HasFocus(std::string_view id) const override;
    void ClearFocus() override;
    bool EnterPressed() const override;
    bool MouseReleased() const override;
    int SelectionGrid(std::string_view id, int selected, const std::vector<std::string>& items, bool& picked) override;
    int SelectableRow(std::string_view id, std::string_view text, bool selected) override;
    Rect Window(int id, Rect rect, std::string_view title, const std::function<void()>& content) override;
    void DragArea(Rect) override {}
    Vector2 MousePosition() const override;
    bool WantsTextInput() const override;

private:
    // Lays the next control beside the last one inside a horizontal group.
    void NextInRow();

    bool ready = false;
    bool inFrame = false;
    Color color = Color::white();
    bool disabled = false;
    int rowDepth = 0;
    // Inside a fixed panel (BeginArea), not a floating window.
    int areaDepth = 0;
    int rowItems = 0;
    // What each window was last handed back as: a rectangle that differs was set by the game.
    std::map<int, Rect> shownRects;
    std::string scratch;
};
