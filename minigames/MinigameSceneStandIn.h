#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"

// The drums scene until its game exists: the scene loads, stays a moment and
// returns to the house through the loading screen.
class MinigameSceneStandIn : public Component {
public:
    // Seconds of game time the scene stays.
    static constexpr float StaySeconds = 2.0f;

protected:
    void Start() override;

private:
    static Routine ReturnToHouse();
};
