#pragma once
#include "engine/Component.h"
#include "engine/Signal.h"

class Image;

// A value between minValue and maxValue shown as a filled bar. When fillImage is set, its fill amount
// follows the normalised value (an Image of type Filled, horizontal from the left by default).
class Slider : public Component {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    bool interactable = true;
    Image* fillImage = nullptr;
    // Raised when the value changes through SetValue (a user dragging it, or code on its behalf).
    Signal<float> onValueChanged;

    float value() const { return current; }
    // 0..1 across the range; 0 when the range is empty.
    float normalizedValue() const;
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    void SetNormalizedValue(float t);

private:
    float Settle(float v) const;
    void ShowFill() const;
    float current = 0.0f;
};
