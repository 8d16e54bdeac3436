#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ImmediateGui.h"

// The headless GUI backend: records what each pass draws, by path (the id scopes and the
// control's id joined with '/'), and plays the user's input queued before a pass. Presses,
// Enter and releases last one pass; focus and typed text stay until they are used or moved.
class RecordingGui : public ImmediateGui {
public:
    struct Item {
        std::string path;
        std::string kind;  // "label", "button", "text", "grid", "row", "toggle", "window"
        std::string text;
        Color color;
        bool selected = false;
        bool enabled = true;
    };

    // Starts a pass: forgets what the last one drew.
    void BeginPass();
    // Ends a pass: the one-pass input is used up.
    void EndPass();
    const std::vector<Item>& Items() const { return items; }
    const Item* Find(std::string_view path) const;

    // Input for the next pass.
    void Click(std::string path, int clickCount = 1);
    // Puts the focus on the box at `path` and makes `text` what the user typed there.
    void Type(std::string path, std::string text);
    void PressEnter() { enter = true; }
    // Focus moves to no control (a click elsewhere).
    void Blur() { focus.reset(); }
    void ReleaseMouse() { release = true; }
    void SetMousePosition(Vector2 position) { mouse = position; }
    const std::optional<std::string>& FocusedPath() const { return focus; }

    void PushId(std::string_view scope) override;
    void PopId() override;
    void BeginArea(std::string_view, Rect, bool) override {}
    void EndArea() override {}
    void BeginHorizontal() override {}
    void EndHorizontal() override {}
    void Space(float) override {}
    void SetColor(Color value) override { color = value; }
    void SetEnabled(bool value) override { enabled = value; }
    bool Toggle(std::string_view id, std::string_view label, bool value) override;
    void Label(std::string_view text) override;
    bool Button(std::string_view id, std::string_view label) override;
    std::string TextArea(std::string_view id, const std::string& text, float width) override;
    bool HasFocus(std::string_view id) const override;
    void ClearFocus() override { focus.reset(); }
    bool EnterPressed() const override { return enter; }
    bool MouseReleased() const override { return release; }
    int SelectionGrid(std::string_view id, int selected, const std::vector<std::string>& entries,
                      bool& picked) override;
    int SelectableRow(std::string_view id, std::string_view text, bool selected) override;
    Rect Window(int id, Rect rect, std::string_view title, const std::function<void()>& content) override;
    void DragArea(Rect) override {}
    Vector2 MousePosition() const override { return mouse; }
    bool WantsTextInput() const override { return focus.has_value(); }
    // Recorded as kind "label-at" under the scope's next label path.
    void LabelAt(Rect rect, std::string_view text, Color color) override;
    Rect LastRect() const override { return {}; }
    bool LastItemHovered() const override;
    bool MouseDown(int button) const override { return button >= 0 && button < 3 && down[button]; }

    // The pointer rests over the control at `path` (until moved); a button goes down in the next pass.
    void Hover(std::string path) { hoverPath = std::move(path); }
    void PressMouse(int button) {
        if (button >= 0 && button < 3) down[button] = true;
    }

private:
    std::string PathOf(std::string_view id) const;
    // The click count of a press queued for `path`, 0 without one.
    int PressOn(const std::string& path) const;

    std::vector<std::string> scopes;
    std::vector<Item> items;
    std::optional<std::string> focus;
    std::optional<std::string> typedPath;
    std::string typedText;
    std::optional<std::string> clickPath;
    int clickCount = 0;
    bool enter = false;
    bool release = false;
    Vector2 mouse;
    std::optional<std::string> hoverPath;
    bool down[3] = {false, false, false};
    Color color = Color::white();
    bool enabled = true;
    // Labels drawn so far in this pass, by scope.
    std::map<std::string, int> labelCounts;
};
