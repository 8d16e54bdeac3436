#include "core/UITween.h"

#include "core/KVUtility.h"
#include "engine/Time.h"

void UITween::Play() {
    elapsed = 0.0f;
    running = true;
    SetEnabled(true);
    if (duration <= 0.0f) Finish();
}

void UITween::Update() {
    if (!running) return;
    elapsed += Time::deltaTime();
    float t = (elapsed - delay) / duration;
    if (t < 0.0f) return;
    if (t >= 1.0f) {
        Finish();
        return;
    }
    Apply(Vector3::LerpUnclamped(from, to, KVUtility::EaseInOut(t)));
}

void UITween::End(bool) { Apply(to); }

void UITween::Finish() {
    // Cleared first so that switching the component off below does not count as an early stop.
    running = false;
    End(false);
    SetEnabled(false);
}

void UITween::OnDisable() {
    if (!running) return;
    running = false;
    End(true);
}
