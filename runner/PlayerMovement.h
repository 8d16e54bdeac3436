#pragma once
#include "engine/AnimationClipSet.h"
#include "engine/RayHit.h"
#include "engine/Vector3.h"
#include "runner/BasePlayerAnimations.h"

class Animation;
class GamePlayer;
class Transform;

// The running pet's lean, jump and slide state, advanced once per movement sub-step by its
// controller. One per run and a new one at each revive. Offsets and heights are world units,
// velocities units per second (before the 1.3 jump factor). Main thread only.
class PlayerMovement {
public:
    static constexpr float LaneOffset = 1.5f;
    static constexpr float JumpForce = 3.96f;
    static constexpr float Gravity = -7.38f;
    static constexpr float JumpScale = 1.3f;
    static constexpr float InstaDropVelocity = -16.2f;
    static constexpr float SlideLength = 1.5f;
    static constexpr float SlideRate = 1.63f;
    static constexpr float FlipRate = 880.0f;  // degrees per second

    RayHit groundRayCast;
    Transform* groundRayCastHitTransform = nullptr;  // valid for the sub-step that found it
    bool hasGroundHit = false;
    float playerSlide = 0.0f;
    float tilt = 0.0f;
    float targetTilt = 0.0f;
    float playerJumpHeight = 0.0f;
    float playerJumpVelocity = 0.0f;
    Vector3 playerPosAtJump = Vector3::zero();
    bool twistLaneChange = false;
    bool isFlipping = false;
    bool jumpedFromCentre = false;
    // Sign of the flip's turn, taken when the flip starts: the lane target may pass through 0 while
    // the pet spins.
    float flipSign = 0.0f;

    // Lean, jump, then slide.
    void UpdatePlayerMovement(float dTime, GamePlayer& player, BasePlayerAnimations* anim, Animation* animation);
    void UpdateLean(float dTime, GamePlayer& player);
    void UpdateJump(float dTime, GamePlayer& player, BasePlayerAnimations* anim);
    void UpdateSlide(float dTime, GamePlayer& player, Animation* animation);
    void RampJump(BasePlayerAnimations* anim, bool isLeft);
    void OnSlide(BasePlayerAnimations* anim, bool onBelly);

private:
    AnimationClipSet<BasePlayerAnimations::animSliding.size()> slideClips{BasePlayerAnimations::animSliding};
};
