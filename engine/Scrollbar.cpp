/*
 * Clamps each new value to 0..1; only SetValue raises the signal, and only on a change.
 */
#include "engine/Scrollbar.h"

#include "engine/Mathf.h"

void Scrollbar::SetValue(float v) {
    v = Mathf::Clamp01(v);
    if (v == current) return;
    current = v;
    onValueChanged.Raise(v);
}

void Scrollbar::SetValueWithoutNotify(float v) { current = Mathf::Clamp01(v); }
