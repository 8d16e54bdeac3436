#pragma once
#include "engine/Component.h"

// Spins its object about z with the run-time frame clock; the angle wraps at 359.99 degrees.
class Spinner : public Component {
public:
    float spinSpeed = 1.0f;  // degrees per second

    static constexpr float WrapDegrees = 359.99f;

protected:
    void Update() override;
};
