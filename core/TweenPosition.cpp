#include "core/TweenPosition.h"

#include "core/KVUtility.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"

void TweenPosition::Play() {
    elapsed = 0.0f;
    running = true;
    SetEnabled(true);
    if (duration <= 0.0f) Finish();
}

void TweenPosition::Update() {
    if (!running) return;
    elapsed += Time::deltaTime();
    float t = (elapsed - delay) / duration;
    if (t < 0.0f) return;
    if (t >= 1.0f) {
        Finish();
        return;
    }
    transform().localPosition = Vector3::LerpUnclamped(from, to, KVUtility::EaseInOut(t));
}

void TweenPosition::Finish() {
    // Cleared first so that switching the component off below does not count as an early stop.
    running = false;
    transform().localPosition = to;
    if (onFinished) onFinished();
    if (resetOnFinish) transform().localPosition = from;
    SetEnabled(false);
}

void TweenPosition::OnDisable() {
    if (!running) return;
    running = false;
    if (resetOnFinish) {
        transform().localPosition = from;
    } else {
        transform().localPosition = to;
        if (onFinished) onFinished();
    }
}
