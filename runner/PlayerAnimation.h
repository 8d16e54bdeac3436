#pragma once
#include <cstddef>
#include <initializer_list>

#include "engine/AnimationClipSet.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "runner/BasePlayerAnimations.h"

class Component;

// The animation driver of the pet on foot: plays the model's clips for running, lane changes, jumps,
// slides, stumbles, falls, landings, the super boost and death, with their sounds. While the pet is
// boosting, the operations that say so do nothing. Main thread only.
class PlayerAnimation : public BasePlayerAnimations {
public:
    // Finds the first legacy animation in the pet model or its children and sets the jump and drop
    // speeds. The look-back routine runs on each given host (the run controller, the test-play
    // controller) that exists, until the model is gone.
    PlayerAnimation(GameObject* playerObject, GameObject* basket, Component* runController = nullptr,
                    Component* testPlayController = nullptr);

    Ref<GameObject> playerObject;
    Ref<GameObject> basket;
    PlayerState currentPlayerState = PlayerState::Running;
    float jump2Speed = 0.5f;

    void CheckRightAnimationPlaying(bool isOnGround, PlayerState currentState) override;
    void ChangeLane(bool left, bool isOnGround) override;
    void DoubleJump() override;
    void Jump(float jumpMod) override;
    void Slide(bool onBelly) override;
    void Stumble(bool left) override;
    void UpdateAnimationSpeeds(float m) override;
    void JumpDrop(float v, bool isDead, float d) override;
    void PlayDeathAnim(int deathAnimation) override;
    void RampJump() override;
    void JumpLand() override;
    void JumpLandNoise() override;
    void PlayBoost() override;
    void StartBoost() override;
    void EndBoost() override;
    void PlayRun() override;
    void PlayPlayerAnimation(std::string_view clip, bool crossfade) override;

protected:
    // Whether the pet's current cell belongs to the dog-show course, where every slide is "slide2".
    virtual bool OnCupContestCell() const;

private:
    // The clips each frame asks after, by their index in `frameClips`.
    enum FrameClip : std::size_t { ClipRun, ClipMoveLeft, ClipMoveRight, ClipHeadTurn, ClipLand, ClipJump1, ClipJump2,
                                   ClipDrop, ClipSlide1, ClipSlide2, ClipSlide3, ClipStumble, ClipBoost, FrameClipCount };

    bool Boosting() const { return PlayerAnimationState == PetAnimationState::SuperBoost; }
    void SetSpeed(FrameClip clip, float speed);
    bool IsPlaying(Animation& a, FrameClip clip) { return frameClips.IsPlaying(a, clip); }
    bool AnyPlaying(Animation& a, std::initializer_list<FrameClip> clips);

    AnimationClipSet<FrameClipCount> frameClips{{Run, MoveLeft, MoveRight, HeadTurn, Land, Jump1, Jump2, Drop, Slide1,
                                                 Slide2, Slide3, StumbleAnim, Boost}};
    static Routine LookBack(Ref<GameObject> pet, Ref<Animation> animation);
};
