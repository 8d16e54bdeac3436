#pragma once
#include "engine/Component.h"
#include "engine/Signal.h"

// A pressable interface element. The pointer event system and the headless script's tap call Press.
class Button : public Component {
public:
    bool interactable = true;
    Signal<> onClick;

    // True when the button can be pressed now: interactable, active and enabled, and every canvas
    // group above allows interaction.
    bool IsInteractable() const;
    // Raises onClick when the button can be pressed; returns whether it did.
    bool Press();
};
