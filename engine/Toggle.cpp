/*
 * Sends button presses and SetIsOn through one equality check, so listeners hear real changes
 * only, while each write refreshes the check mark.
 */
#include "engine/Toggle.h"

#include "engine/Button.h"
#include "engine/GameObject.h"

void Toggle::Awake() {
    gameObject().GetOrAddComponent<Button>()->onClick.Connect([this] { SetIsOn(!on); });
    // Brings the mark in line with the starting state before any press.
    ShowGraphic();
}

void Toggle::SetIsOn(bool value) {
    if (value == on) return;
    // The state and the mark are updated first, so a listener that reads isOn() sees the new
    // value.
    SetIsOnWithoutNotify(value);
    onValueChanged.Raise(on);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    on = value;
    ShowGraphic();
}

void Toggle::ShowGraphic() const {
    if (GameObject* mark = graphic.Get()) mark->SetActive(on);
}
