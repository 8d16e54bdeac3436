#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/TestResets.h"

class AnimationSpeed;

// Once per frame, makes every registered AnimationSpeed follow the game state: pause and resume, the
// run's update-time multiplier and, until the tutorial is completed, the tutorial's speed. At most one
// of these happens per frame, so the frame after a resume applies no multiplier change.
class AnimationSpeedController : public Component {
public:
    // Every AnimationSpeed from its Start until it is destroyed, in registration order. It outlives
    // scenes and holds only live components.
    static inline std::vector<AnimationSpeed*> AnimationPauseList;

    bool paused = false;
    float currentSpeed = 1.0f;

protected:
    void Update() override;
};
HOPLARK_TEST_RESET(Game, AnimationSpeedController, [] { AnimationSpeedController::AnimationPauseList.clear(); });
