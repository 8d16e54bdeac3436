#pragma once
#include "engine/Component.h"
#include "engine/Signal.h"

class GameObject;
class ParticleSystem;

// On the shower's water particles: each bubble the water meets shrinks away and hides, at most one
// per timeBetweeenPops. Times are TempData::time, seconds.
class PopBubbles : public Component {
public:
    static constexpr float ShrinkSeconds = 1.0f;
    float lastBubblePopTime = -1.0f;
    float timeBetweeenPops = 0.1f;

    // Connects to the effect's collisions; the effect outlives this component or shares its object.
    void Listen(ParticleSystem& water);
    void OnParticleCollision(GameObject& other);

protected:
    void OnDestroy() override;

private:
    ParticleSystem* listened = nullptr;
    SignalConnection connection = 0;
};
