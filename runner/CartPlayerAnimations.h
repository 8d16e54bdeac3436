#pragma once
#include <functional>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "runner/BasePlayerAnimations.h"

// The animation driver of the pet riding the mine cart: a pet rig (the rider's first child) and a cart
// rig (its second child) play the same clip names side by side. Nothing is skipped while boosting.
// Main thread only.
class CartPlayerAnimations : public BasePlayerAnimations {
public:
    static constexpr const char* run = "Idle";
    static constexpr const char* jump1 = "Jump";
    static constexpr const char* moveLeft = "ChangeLeft";
    static constexpr const char* moveRight = "ChangeRight";
    static constexpr const char* duck = "Duck";
    static constexpr const char* crash = "Die";

    explicit CartPlayerAnimations(GameObject* rider);

    Ref<GameObject> playerObject;
    PlayerState currentPlayerState = PlayerState::Running;
    Ref<Animation> cartAnimation;
    // Asks the pet controller for a jump (jump modifier, double jump allowed): the small hop of a lane
    // change on the ground. Set by the controller that owns the driver.
    std::function<void(float, bool)> requestJump;

    void CheckRightAnimationPlaying(bool isOnGround, PlayerState currentState) override;
    void OnRevive() override;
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
    void PlayRun() override;
    // On the pet rig, then on the cart rig; a rig without the clip is left as it is.
    void PlayPlayerAnimation(std::string_view clip, bool crossfade) override;

private:
    bool PetPlays(std::string_view clip) const;
    void SetSpeed(std::string_view clip, float speed, bool cartToo = true);
};
