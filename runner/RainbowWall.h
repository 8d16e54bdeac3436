#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ParticleSystem.h"
#include "engine/Routine.h"
#include "engine/Vector3.h"

// The arch that sweeps over the course when a coin sprint begins. The run controller places it one
// cell ahead of the pet and starts it; it then stands free in the world, turns through 180 degrees
// in 1.5 s, and half a second in clears the live cells' obstacles and pickups for the sprint.
// Switched off 3 s after the start. Main thread.
class RainbowWall : public Component {
public:
    static constexpr float SweepDegrees = 180.0f;
    static constexpr float SweepSeconds = 1.5f;

    Ref<GameObject> rainbow;
    Ref<ParticleSystem> particles;
    // The arch's starting Euler angles, degrees.
    Vector3 eulerAngles = Vector3::zero();

    void StartRainbow();

private:
    Routine Sweep();
    Routine CleanUp();
};
