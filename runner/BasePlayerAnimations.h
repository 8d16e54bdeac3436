#pragma once
#include <array>
#include <string_view>

#include "engine/Animation.h"
#include "engine/Object.h"
#include "runner/PetAnimationState.h"
#include "runner/PlayerState.h"

// The running pet's animation driver. The pet controller owns one and calls these operations while
// the pet runs, changes lanes, jumps, slides, stumbles, falls, lands, boosts, dies and revives; the
// drivers for the pet on foot and in the mine cart pick the clips, speeds and sounds. Every operation
// of this base does nothing. Main thread only.
class BasePlayerAnimations {
public:
    // Clip names of the on-foot pet models.
    static constexpr const char* Run = "run";
    static constexpr const char* MoveLeft = "turn left";
    static constexpr const char* MoveRight = "turn right";
    static constexpr const char* Jump1 = "jump1";
    static constexpr const char* Jump2 = "jump2";
    static constexpr const char* Drop = "drop";
    static constexpr const char* Slide1 = "slide1";
    static constexpr const char* Slide2 = "slide2";
    static constexpr const char* Slide3 = "slide3";
    static constexpr const char* Crash = "crash1";
    static constexpr const char* StumbleAnim = "stumble";
    static constexpr const char* Land = "jump land";
    static constexpr const char* HeadTurn = "head turn";
    static constexpr const char* Boost = "basket";

    // Clip groups tested with TempData::IsPlayingOneOf.
    static constexpr std::array<std::string_view, 3> animSliding = {Slide1, Slide2, Slide3};
    static constexpr std::array<std::string_view, 5> animRunning = {MoveLeft, MoveRight, Run, HeadTurn, Land};
    static constexpr std::array<std::string_view, 6> animFalling = {MoveLeft, MoveRight, Run, HeadTurn, Jump1, Slide1};
    static constexpr std::array<std::string_view, 6> animDrop = {Slide1, Slide2, Slide3, Drop, Run, Land};

    virtual ~BasePlayerAnimations() = default;

    PetAnimationState PlayerAnimationState = PetAnimationState::Running;
    // The pet rig's clip player, set by the driver that drives it; empty once its model is gone.
    Ref<Animation> animation;

    virtual void CheckRightAnimationPlaying(bool /*isOnGround*/, PlayerState /*currentState*/) {}
    virtual void OnRevive() {}
    virtual void ChangeLane(bool /*left*/, bool /*isOnGround*/) {}
    virtual void DoubleJump() {}
    virtual void Jump(float /*jumpMod*/) {}
    virtual void Slide(bool /*onBelly*/) {}
    virtual void Stumble(bool /*left*/) {}
    // m: the pet controller's update-time multiplier.
    virtual void UpdateAnimationSpeeds(float /*m*/) {}
    // v: vertical velocity; d: distance to the ground.
    virtual void JumpDrop(float /*v*/, bool /*isDead*/, float /*d*/) {}
    virtual void PlayDeathAnim(int /*deathAnimation*/) {}
    virtual void RampJump() {}
    virtual void JumpLand() {}
    virtual void JumpLandNoise() {}
    virtual void PlayBoost() {}
    virtual void StartBoost() {}
    virtual void EndBoost() {}
    virtual void PlayRun() {}
    virtual void PlayPlayerAnimation(std::string_view /*clip*/, bool /*crossfade*/) {}
};
