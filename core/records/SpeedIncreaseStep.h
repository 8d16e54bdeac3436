#pragma once

// One step of the run's speed ramp.
struct SpeedIncreaseStep {
    float time = 0.0f;    // seconds of running after which the step applies
    float amount = 0.0f;  // cell lengths per second added per second while the step is current
    bool operator==(const SpeedIncreaseStep&) const = default;
};
