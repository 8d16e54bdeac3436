/*
 * Flies a model along a curve by a parameter that SetUp puts at 0 and Update advances. Update
 * places the model while the flight is uncut and reports the end through OnEndCurve. Cut does not
 * set wasCut itself: that is left to the OnSlice override.
 */
#include "minigames/SliceableObject.h"

#include "core/TempData.h"
#include "engine/Transform.h"

void SliceableObject::SetUp(Vector3 start, Vector3 apex, Vector3 end) {
    time = 0.0f;
    wasCut = false;
    // Cleared here too, so a reused instance ends an uncut flight as early as a new one.
    doOnce = false;
    startPos = start;
    heightPos = apex;
    endPos = end;
    if (GameObject* model = transformToMove.Get()) model->GetTransform().SetPosition(start);
    gameObject().SetActive(true);
}

void SliceableObject::Cut(Transform& blade) {
    if (CutLatched()) return;
    OnSlice(blade);
}

Vector3 SliceableObject::Evaluate(Vector3 start, Vector3 apex, Vector3 end, float t) {
    const float u = 1.0f - t;
    // The apex pulls the arc but is not reached: heights 0, 10 and 0 give 5 at t = 0.5.
    return start * (u * u) + apex * (2.0f * u * t) + end * (t * t);
}

float SliceableObject::Advance(float t, float seconds) {
    if (t > 1.0f) return t + seconds;
    // The outer quarters take 0.5 s each and the middle half 1.5 s, so t reaches 1 after about 2.5
    // s.
    if (t < 0.25f || t > 0.75f) return t + seconds * 0.5f;
    return t + seconds / 3.0f;
}

Vector3 SliceableObject::ModelPosition() const {
    const GameObject* model = transformToMove.Get();
    return model ? model->GetTransform().GetPosition() : transform().GetPosition();
}

void SliceableObject::Update() {
    time = Advance(time, TempData::deltaTime);
    if (!wasCut)
        if (GameObject* model = transformToMove.Get())
            model->GetTransform().SetPosition(Evaluate(startPos, heightPos, endPos, time));
    if (time > EndCut) {
        doOnce = true;
        OnEndCurve();
    } else if (time > EndUncut && !wasCut && !doOnce) {
        doOnce = true;
        OnEndCurve();
    }
}
