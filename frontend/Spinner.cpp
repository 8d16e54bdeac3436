/*
 * Computes the angle from the absolute clock, so a changed spinSpeed makes it jump.
 */
#include "frontend/Spinner.h"

#include <cmath>

#include "core/TempData.h"
#include "engine/GameObject.h"

void Spinner::Update() {
    if (!gameObject().activeInHierarchy()) return;
    float angle = std::fmod(TempData::time * spinSpeed, WrapDegrees);
    // fmod keeps the sign, so a negative speed needs this: -10 becomes 349.99.
    if (angle < 0.0f) angle += WrapDegrees;
    transform().SetLocalEulerAngles({0.0f, 0.0f, angle});
}
