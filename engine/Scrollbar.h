#pragma once
#include "engine/Component.h"
#include "engine/Signal.h"

// A bar with a handle; value 0..1 is the handle's place, size 0..1 its share of the bar.
class Scrollbar : public Component {
public:
    float size = 0.2f;
    // Raised when the value changes through SetValue (a user moving the handle).
    Signal<float> onValueChanged;

    float value() const { return current; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);

private:
    float current = 0.0f;
};
