#pragma once

class GameObject;

// Attached to a state of an animation state machine: when the animator leaves that state, the
// animator's own object is deactivated. The animator calls OnStateExit with its object.
class AnimationStateExit {
public:
    virtual ~AnimationStateExit() = default;
    virtual void OnStateExit(GameObject& animatorObject);
};
