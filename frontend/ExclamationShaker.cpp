/*
 * Tilts an object in bursts. Shake and Rest each start the other and then end, so one of them runs
 * at a time, while Update advances the wobble's phase through both.
 */
#include "frontend/ExclamationShaker.h"

#include <cmath>

#include "core/TempData.h"
#include "engine/Mathf.h"
#include "engine/Transform.h"

void ExclamationShaker::Update() { sineVal += TempData::deltaTime * rotationSpeed; }

void ExclamationShaker::OnEnable() {
    sineVal = 0.0f;
    // Clears any earlier chain, as two chains would both write the rotation.
    StopAllRoutines();
    StartRoutine(Shake());
}

void ExclamationShaker::OnDisable() { StopAllRoutines(); }

Routine ExclamationShaker::Shake() {
    float t = 0.0f;
    bool up = true;
    for (;;) {
        // Tested only on the way down, because t is also 0 when the shake begins.
        if (!up && t <= 0.0f) {
            StartRoutine(Rest());
            co_return;
        }
        if (up) {
            t += TempData::deltaTime;
            if (t > shakeTime) {
                t = shakeTime;
                up = false;
            }
        } else {
            t -= TempData::deltaTime;
        }
        // The envelope scales the wave: halfway up, at t / shakeTime = 0.5, a rotationSize of 10
        // allows 5 degrees.
        float tilt = std::sin(sineVal) * SmootherStep(0.0f, rotationSize, Mathf::Clamp01(t / shakeTime));
        transform().SetLocalEulerAngles({0.0f, 0.0f, tilt});
        co_await NextFrame();
    }
}

Routine ExclamationShaker::Rest() {
    transform().localRotation = Quaternion::identity();
    float t = 0.0f;
    for (;;) {
        t += TempData::deltaTime;
        if (t >= waitTime) {
            StartRoutine(Shake());
            co_return;
        }
        co_await NextFrame();
    }
}
