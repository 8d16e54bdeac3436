/*
 * Settles each wanted value into the range, stores it and updates the fill; SetValue also tells
 * listeners when it changed.
 */
#include "engine/Slider.h"

#include <cmath>

#include "engine/Image.h"
#include "engine/Mathf.h"

float Slider::Settle(float v) const {
    // The range may run backwards, with minValue above maxValue.
    const float lo = minValue < maxValue ? minValue : maxValue;
    const float hi = minValue < maxValue ? maxValue : minValue;
    // NaN and both infinities become the lower bound.
    if (!std::isfinite(v)) v = lo;
    v = Mathf::Clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
    const float range = maxValue - minValue;
    if (!(std::fabs(range) > 0.0f)) return 0.0f;
    // Works backwards too: from 10 to 0, a value of 8 gives -2 / -10 = 0.2.
    return Mathf::Clamp01((current - minValue) / range);
}

void Slider::ShowFill() const {
    if (fillImage) fillImage->SetFillAmount(normalizedValue());
}

void Slider::SetValue(float v) {
    v = Settle(v);
    if (v == current) {
        // The range or the image may have changed since the value was set.
        ShowFill();
        return;
    }
    current = v;
    ShowFill();
    onValueChanged.Raise(v);
}

void Slider::SetValueWithoutNotify(float v) {
    current = Settle(v);
    ShowFill();
}

void Slider::SetNormalizedValue(float t) {
    if (!std::isfinite(t)) t = 0.0f;
    SetValue(minValue + (maxValue - minValue) * Mathf::Clamp01(t));
}
