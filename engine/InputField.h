#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Signal.h"

class Label;

// A one-line text field. Selecting it raises onSelect and makes it the focused field, whose typed
// characters the front end appends; ending the edit raises onEndEdit with the text. The text shows
// on textComponent when one is set. Main thread.
class InputField : public Component {
public:
    std::string text;
    bool interactable = true;
    Ref<Label> textComponent;
    Signal<const std::string&> onSelect;
    Signal<const std::string&> onEndEdit;

    // Interactable, active and enabled, and every canvas group above allows interaction.
    bool IsInteractable() const;
    bool IsFocused() const { return Focused() == this; }
    // Focuses the field and raises onSelect; false (nothing happens) when it is not interactable.
    bool Select();
    // Appends typed text to the focused field; nothing when it is not focused.
    void Type(const std::string& typed);
    // Removes the last code point (a backspace) of the focused field.
    void Backspace();
    // Drops the focus and raises onEndEdit; nothing when the field is not focused.
    void EndEdit();
    // Sets the text and its label without raising anything.
    void SetTextWithoutNotify(const std::string& value);

    // The field that typed characters go to, or none.
    static InputField* Focused() { return focused.Get(); }

protected:
    void OnDisable() override;

private:
    void ShowText();
    static inline Ref<InputField> focused;
};
