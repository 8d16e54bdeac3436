#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"

// The editor's immediate-mode GUI: every pass re-runs the drawing code, which lays the controls
// out and reports what the user did to them. Controls are named by an id within the current id
// scope (PushId / PopId), so a control keeps its focus and its typed text while other controls
// come and go around it. Coordinates are GUI units (screen pixels divided by the GUI scale).
// The desktop draws it with its window toolkit; RecordingGui records it for headless checks.
// Main thread.
class ImmediateGui {
public:
    virtual ~ImmediateGui() = default;

    // Scopes for control ids: a window's title, an owner's name.
    virtual void PushId(std::string_view scope) = 0;
    virtual void PopId() = 0;

    // A fixed panel of the screen, `rect` in GUI units; the controls until EndArea lay out in it.
    // Unframed, the view behind shows through.
    virtual void BeginArea(std::string_view id, Rect rect, bool framed = true) = 0;
    virtual void EndArea() = 0;
    virtual void BeginHorizontal() = 0;
    virtual void EndHorizontal() = 0;
    virtual void Space(float units) = 0;
    virtual void SetColor(Color color) = 0;

    // A text drawn with an outline.
    virtual void Label(std::string_view text) = 0;
    // Controls drawn after SetEnabled(false) are greyed and take no input, until SetEnabled(true).
    // Every pass and every window starts enabled.
    virtual void SetEnabled(bool enabled) = 0;
    // A tick box; returns its value after this pass's click.
    virtual bool Toggle(std::string_view id, std::string_view label, bool value) = 0;
    // True in the pass in which the button was pressed.
    virtual bool Button(std::string_view id, std::string_view label) = 0;
    // A multi-line text box `width` units wide; returns its text as edited in this pass.
    virtual std::string TextArea(std::string_view id, const std::string& text, float width) = 0;
    // The keyboard focus is on the control `id` of the current scope.
    virtual bool HasFocus(std::string_view id) const = 0;
    // Takes the keyboard focus away from every control.
    virtual void ClearFocus() = 0;
    // Return or the keypad's Enter was pressed in this pass.
    virtual bool EnterPressed() const = 0;
    // A mouse button went up in this pass.
    virtual bool MouseReleased() const = 0;
    // A one-column list of choices; returns the chosen index (`selected` when nothing was picked)
    // and sets `picked` when the user chose an entry in this pass.
    virtual int SelectionGrid(std::string_view id, int selected, const std::vector<std::string>& items,
                              bool& picked) = 0;
    // One row of a selection list; 0 without a press on it, else the click count (1 or 2).
    virtual int SelectableRow(std::string_view id, std::string_view text, bool selected) = 0;
    // A floating window with id `id`, drawn with `content` inside; returns its rectangle after
    // the user moved it.
    virtual Rect Window(int id, Rect rect, std::string_view title, const std::function<void()>& content) = 0;
    // Inside a window: the strip, window-local, by which it is dragged.
    virtual void DragArea(Rect local) = 0;
    // A part of the current window that scrolls on its own, leaving `linesBelow` lines of
    // controls under it in view; ids and paths inside stay those of the window.
    virtual void BeginScrollRegion(std::string_view id, int linesBelow) {
        (void)id;
        (void)linesBelow;
    }
    virtual void EndScrollRegion() {}
    // The pointer, in the current window's local units.
    virtual Vector2 MousePosition() const = 0;
    // A text field has the keyboard: hotkeys leave the keys to it.
    virtual bool WantsTextInput() const = 0;

    // A text drawn at `rect` of the current window, outside the layout, in `color`.
    virtual void LabelAt(Rect rect, std::string_view text, Color color) {
        (void)rect;
        (void)text;
        (void)color;
    }
    // The rectangle the layout gave the last control drawn, in the current window's units.
    virtual Rect LastRect() const { return {}; }
    // The pointer is over the last control drawn.
    virtual bool LastItemHovered() const { return false; }
    // Mouse button `button` (0 left, 1 right, 2 middle) went down in this pass.
    virtual bool MouseDown(int button) const {
        (void)button;
        return false;
    }
};
