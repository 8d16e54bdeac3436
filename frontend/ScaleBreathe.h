#pragma once
#include "engine/Component.h"
#include "engine/Vector3.h"

// Breathes its object's scale between normal and large on each axis with the run-time frame clock.
class ScaleBreathe : public Component {
public:
    Vector3 normalScale{1.0f, 1.0f, 1.0f};
    Vector3 largeScale{1.2f, 1.2f, 1.2f};
    float speed = 1.0f;  // factor on the frame clock

protected:
    void Update() override;
};
