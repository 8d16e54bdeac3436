#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Vector3.h"

// Bounces its object's scale: up to large, down to small, back to normal, then a real-time pause;
// for ever while enabled. The bounce counts the run-time frame clock (TempData::deltaTime).
class ScaleBounce : public Component {
public:
    Vector3 smallScale{0.8f, 0.8f, 0.8f};
    Vector3 normalScale{1.0f, 1.0f, 1.0f};
    Vector3 largeScale{1.2f, 1.2f, 1.2f};
    float bounceTime = 0.2f;  // seconds of the rise and of the fall
    float waitTime = 1.0f;    // real seconds between bounces
    float delay = 0.0f;       // scaled seconds before the first bounce after each enable

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine Bounce();
    RoutineHandle bounce = 0;
};
