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
    // Without a window or a renderer, the built-in font only: the layout alone, for tests.
    bool InitHeadless();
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
    void LabelAt(Rect rect, std::string_view text, Color color) override;
    Rect LastRect() const override;
    void BeginScrollRegion(std::string_view id, int linesBelow) override;
    void EndScrollRegion() override;
    Vector2 MousePosition() const override;
    bool WantsTextInput() const override;

private:
    // Lays the next control, about `width` wide (0: unknown), beside the last one inside a
    // horizontal group, or under it when it would not fit the column.
    void NextInRow(float width = 0.0f);
    static float TextWidth(std::string_view text);

    bool ready = false;
    bool headless = false;
    bool inFrame = false;
    Color color = Color::white();
    bool disabled = false;
    int rowDepth = 0;
    // Inside a fixed panel (BeginArea), not a floating window.
    int areaDepth = 0;
    // Controls laid so far in the current row; a row nested in a row is one control of the outer
    // row, whose count waits here (deeper rows count as one line).
    int rowItems = 0;
    static constexpr int MaxRowDepth = 8;
    int outerRowItems[MaxRowDepth] = {};
    // What each window was last handed back as: a rectangle that differs was set by the game.
    std::map<int, Rect> shownRects;
    std::string scratch;
};
