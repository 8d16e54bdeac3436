/*
 * Each LateUpdate first advances a glide begun by SetLerp, and otherwise eases the camera one step
 * toward its target. Awake caches the transform that both methods use, so it has to run before
 * them. Without a target the camera keeps its pose.
 */
#include "runner/csSmoothFollow.h"

#include "core/TempData.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"

void csSmoothFollow::Awake() { thisTransform = &transform(); }

// Starts the eased values at their goals, so the first frames show no drift.
void csSmoothFollow::Start() {
    distance = targetDistance;
    desiredHeight = height;
}

void csSmoothFollow::SetLerp(Vector3 position, Vector3 eulerAngles) {
    lerpPos = position;
    lerpRot = Quaternion::Euler(eulerAngles);
    startLerpPos = thisTransform->GetPosition();
    startLerpRot = thisTransform->GetRotation();
    lerpTime = 0.0f;
    lerping = true;
    TempData::inCutscene = true;
}

void csSmoothFollow::LateUpdate() {
    float dt = TempData::deltaTime;
    if (lerping) {
        lerpTime += dt;
        float f = Mathf::Clamp01(lerpTime);
        thisTransform->localPosition = Vector3::Lerp(startLerpPos, lerpPos, f);
        thisTransform->localRotation = Quaternion::Slerp(startLerpRot, lerpRot, f);
        // On the frame that reaches one second, f is 1 and the code runs on into following, so a
        // target takes over in that same frame.
        if (lerpTime < 1.0f) return;
        lerping = false;
        TempData::inCutscene = false;
    }
    GameObject* followed = target.Get();
    if (!followed) return;
    const Transform& t = followed->GetTransform();
    // Each blend factor is clamped to 0..1 by the lerps: a negative damping holds the value.
    currentRotationAngle = Mathf::LerpAngle(thisTransform->GetEulerAngles().y, t.GetEulerAngles().y, rotationDamping * dt);
    desiredHeight = Mathf::Lerp(desiredHeight, height, heightDamping * dt);
    distance = Mathf::Lerp(distance, targetDistance, distanceDamping * dt);
    Vector3 heading = Quaternion::Euler(0.0f, currentRotationAngle, 0.0f) * Vector3::forward();
    Vector3 at = t.GetPosition();
    thisTransform->localPosition = at - heading * distance + Vector3::up() * desiredHeight;
    thisTransform->LookAt(at);
}
