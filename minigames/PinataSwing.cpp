/*
 * Rocks an object about its z axis, computing the angle from the clock alone.
 */
#include "minigames/PinataSwing.h"

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/Transform.h"

float PinataSwing::AngleAt(float seconds, float maxSwingAngle, float swingSpeed) {
    // With 4 degrees and speed 2, 0.25 s is halfway: 4 - 4 = 0; 0.5 s gives 8 - 4 = 4.
    return Mathf::SmoothStep(0.0f, 2.0f * maxSwingAngle, Mathf::PingPong(seconds * swingSpeed, 1.0f)) - maxSwingAngle;
}

void PinataSwing::OnEnable() { restEuler = gameObject().GetTransform().GetLocalEulerAngles(); }

void PinataSwing::Update() {
    // The engine's clock: the run's shared time stands still outside a run.
    gameObject().GetTransform().SetLocalEulerAngles({restEuler.x, restEuler.y, AngleAt(Time::time(), maxSwingAngle, swingSpeed)});
}
