#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"

// Wobbles its object about the z axis: a shake swells for shakeTime, fades for shakeTime, then rests
// for waitTime, over and over while enabled. Counts the run-time frame clock.
class ExclamationShaker : public Component {
public:
    float rotationSize = 10.0f;   // degrees of the largest tilt
    float rotationSpeed = 20.0f;  // radians per second of the wobble phase
    float shakeTime = 1.0f;
    float waitTime = 2.0f;
    float sineVal = 0.0f;

    static float SmootherStep(float a, float b, float t) {
        return a + (b - a) * t * t * t * (t * (6.0f * t - 15.0f) + 10.0f);
    }

protected:
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine Shake();
    Routine Rest();
};
