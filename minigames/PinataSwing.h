#pragma once
#include "engine/Component.h"
#include "engine/Vector3.h"

// The hanging pinata's idle sway about the view axis, from -maxSwingAngle to +maxSwingAngle and
// back, eased at both ends; the other two axes keep the rest pose taken when it is enabled. Runs
// while the pinata is shown. Main thread.
class PinataSwing : public Component {
public:
    // Degrees either side of the rest pose.
    float maxSwingAngle = 4.0f;
    // One way takes 1 / swingSpeed seconds.
    float swingSpeed = 2.0f;

    // The sway angle, degrees, at a time in seconds.
    static float AngleAt(float seconds, float maxSwingAngle, float swingSpeed);

protected:
    void OnEnable() override;
    void Update() override;

private:
    Vector3 restEuler;
};
