/*
 * Edits the text of the field that holds the one static focus and shows each of these edits on its
 * label. Select takes the focus, and EndEdit or OnDisable gives it up.
 */
#include "engine/InputField.h"

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Label.h"

bool InputField::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

bool InputField::Select() {
    if (!IsInteractable()) return false;
    // The old field must end its edit before the focus moves, since EndEdit does nothing without
    // it.
    if (InputField* other = Focused(); other && other != this) other->EndEdit();
    focused = this;
    onSelect.Raise(text);
    return true;
}

void InputField::Type(const std::string& typed) {
    if (!IsFocused()) return;
    text += typed;
    ShowText();
}

void InputField::Backspace() {
    if (!IsFocused() || text.empty()) return;
    // Steps back over UTF-8 continuation bytes: for C3 A9, end moves from A9 to C3 and both go.
    std::size_t end = text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.erase(end);
    ShowText();
}

void InputField::EndEdit() {
    if (!IsFocused()) return;
    // Cleared before the signal, so a handler can select another field.
    focused.Reset();
    onEndEdit.Raise(text);
}

void InputField::SetTextWithoutNotify(const std::string& value) {
    text = value;
    ShowText();
}

void InputField::OnDisable() {
    // Disabling drops the focus without raising onEndEdit.
    if (IsFocused()) focused.Reset();
}

void InputField::ShowText() {
    if (Label* label = textComponent.Get()) label->text = text;
}
