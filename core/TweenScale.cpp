#include "core/TweenScale.h"

#include "core/KVUtility.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"

void TweenScale::Play() {
    elapsed = 0.0f;
    running = true;
    SetEnabled(true);
    if (duration <= 0.0f) Finish();
}

void TweenScale::Update() {
    if (!running) return;
    elapsed += Time::deltaTime();
    float t = (elapsed - delay) / duration;
    if (t < 0.0f) return;
    if (t >= 1.0f) {
        Finish();
        return;
    }
    transform().localScale = Vector3::LerpUnclamped(from, to, KVUtility::EaseInOut(t));
}

void TweenScale::Finish() {
    running = false;
    transform().localScale = to;
    SetEnabled(false);
}

void TweenScale::OnDisable() {
    if (!running) return;
    running = false;
    transform().localScale = to;
}
