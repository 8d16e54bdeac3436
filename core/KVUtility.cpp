/*
 * Fills in an object's tween component, adding it when missing, and starts it with Play. The
 * component is reused, so the values of the last call are still in it at the next one; the offset
 * slide reads them to find the panel's resting place again. A null object is ignored.
 */
#include "core/KVUtility.h"

#include "core/TweenPosition.h"
#include "core/TweenScale.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

void KVUtility::TweenPositionEaseInOut(GameObject* object, float duration, Vector3 position) {
    if (!object) return;
    auto* tween = object->GetOrAddComponent<TweenPosition>();
    tween->from = object->GetTransform().localPosition;
    tween->to = position;
    tween->duration = duration;
    tween->delay = 0.0f;
    // An earlier offset slide may have left its reset flag and callback in the shared component.
    tween->resetOnFinish = false;
    tween->onFinished = nullptr;
    tween->Play();
}

void KVUtility::TweenPositionEaseInOutWithOffset(GameObject* object, float duration, Vector3 position, Vector3 offset,
                                                 float delay, bool resetOnFinish, std::function<void()> onFinished) {
    if (!object) return;
    Vector3 base = position;
    auto* tween = object->GetComponent<TweenPosition>();
    if (tween) {
        // A hide keeps the resting place in from, a show keeps it in to. Resting at y 0 with an
        // offset of 100, a hide runs from 0 to 100, so a second hide halfway through still takes 0
        // as its base.
        base = tween->resetOnFinish ? tween->from : tween->to;
    } else {
        tween = object->AddComponent<TweenPosition>();
    }
    Transform& transform = object->GetTransform();
    if (resetOnFinish) {
        tween->from = base;
        tween->to = base + offset;
    } else {
        tween->from = transform.localPosition + offset;
        tween->to = base;
    }
    // Moved at once, so a delayed slide waits at its starting point.
    transform.localPosition = tween->from;
    tween->duration = duration;
    tween->delay = delay;
    tween->resetOnFinish = resetOnFinish;
    tween->onFinished = std::move(onFinished);
    tween->Play();
}

void KVUtility::TweenScaleEaseInOut(GameObject* object, float duration, Vector3 scale, float delay) {
    if (!object) return;
    auto* tween = object->GetOrAddComponent<TweenScale>();
    object->GetTransform().localScale = Vector3::zero();
    tween->from = Vector3::zero();
    tween->to = scale;
    tween->duration = duration;
    tween->delay = delay;
    tween->Play();
}
