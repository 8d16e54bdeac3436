/*
 * Plays clips on the pet rig and the cart rig and records in PlayerAnimationState which move is
 * under way. The pet controller's calls start the moves; CheckRightAnimationPlaying and JumpDrop
 * later compare that state with the clip in play and fall back to `run`. Only the pet rig is asked
 * what is playing, and the cart follows its answer. CheckRightAnimationPlaying also stores the
 * player state that JumpDrop tests, so JumpDrop sees a change only after that call.
 */
#include "runner/CartPlayerAnimations.h"

#include <algorithm>

#include "events/Mission.h"
#include "frontend/GameAudioController.h"

namespace {
Animation* RigAnimation(GameObject* rider, std::size_t child) {
    GameObject* rig = rider && rider->ChildCount() > child ? rider->GetChild(child) : nullptr;
    return rig ? rig->GetComponent<Animation>() : nullptr;
}

// A missing rig or clip is passed over, so the two rigs need not have the same clips.
void PlayOn(Animation* rig, std::string_view clip, bool crossfade) {
    if (!rig || !rig->HasClip(clip)) return;
    if (crossfade) {
        rig->CrossFade(clip);
    } else {
        rig->Play(clip);
    }
}
}  // namespace

CartPlayerAnimations::CartPlayerAnimations(GameObject* rider) : playerObject(rider) {
    animation = RigAnimation(rider, 0);
    cartAnimation = RigAnimation(rider, 1);
    SetSpeed(jump1, 0.2f);
}

bool CartPlayerAnimations::PetPlays(std::string_view clip) const {
    Animation* a = animation.Get();
    return a && a->IsPlaying(clip);
}

void CartPlayerAnimations::SetSpeed(std::string_view clip, float speed, bool cartToo) {
    for (Animation* rig : {animation.Get(), cartToo ? cartAnimation.Get() : nullptr}) {
        if (!rig) continue;
        if (AnimationState* s = rig->GetState(clip)) s->speed = speed;
    }
}

void CartPlayerAnimations::CheckRightAnimationPlaying(bool isOnGround, PlayerState currentState) {
    currentPlayerState = currentState;
    if (currentState != PlayerState::Running) return;
    // Each case names the clips that may still play out; run starts only once none of them is
    // playing. Jumping and Death have no case, so this check doesn't interrupt them.
    switch (PlayerAnimationState) {
        case PetAnimationState::Running:
            if (!PetPlays(run) && !PetPlays(moveLeft) && !PetPlays(moveRight)) PlayRun();
            break;
        case PetAnimationState::Falling:
            if (isOnGround && !PetPlays(run) && !PetPlays(moveLeft) && !PetPlays(moveRight) && !PetPlays(jump1) &&
                !PetPlays(duck)) {
                PlayRun();
            }
            break;
        case PetAnimationState::Sliding:
            if (isOnGround && !PetPlays(duck)) PlayRun();
            break;
        case PetAnimationState::Stumble:
            if (isOnGround && !PetPlays(run)) PlayRun();
            break;
        default: break;
    }
}

void CartPlayerAnimations::OnRevive() {
    for (Animation* rig : {animation.Get(), cartAnimation.Get()}) {
        if (rig) rig->transform().localPosition = Vector3::zero();
    }
    PlayOn(cartAnimation.Get(), run, false);
}

void CartPlayerAnimations::ChangeLane(bool left, bool isOnGround) {
    GameAudioController::PlayMinecartChangeLane();
    if (isOnGround) {
        // A small hop, with the pet rig's jump slowed while it is asked for.
        SetSpeed(jump1, 0.05f, false);
        if (requestJump) requestJump(0.4f, false);
        SetSpeed(jump1, 0.2f, false);
    }
    const char* clip = left ? moveLeft : moveRight;
    // A second change to the same side while its clip still plays starts the clip over on both
    // rigs.
    if (PetPlays(clip)) {
        for (Animation* rig : {animation.Get(), cartAnimation.Get()}) {
            if (rig && rig->HasClip(clip)) rig->Rewind(clip);
        }
    }
    PlayPlayerAnimation(clip, true);
}

void CartPlayerAnimations::DoubleJump() {
    Mission::AddProgressToMissions(MissionType::DoubleJump, 1.0f);
    PlayPlayerAnimation(Jump1, false);
    PlayerAnimationState = PetAnimationState::DoubleJumping;
}

void CartPlayerAnimations::Jump(float jumpMod) {
    GameAudioController::PlayMinecartJump(jumpMod);
    PlayPlayerAnimation(Jump1, false);
    PlayerAnimationState = PetAnimationState::Jumping;
}

void CartPlayerAnimations::Slide(bool /*onBelly*/) {
    GameAudioController::PlayMinecartDuck();
    // Both rigs are stopped first, so duck isn't blended with the clip it interrupts.
    if (Animation* a = animation.Get(); a && a->isPlaying()) {
        a->Stop();
        if (Animation* cart = cartAnimation.Get()) cart->Stop();
    }
    PlayPlayerAnimation(duck, true);
    PlayerAnimationState = PetAnimationState::Sliding;
}

void CartPlayerAnimations::Stumble(bool /*left*/) {
    PlayerAnimationState = PetAnimationState::Stumble;
    PlayPlayerAnimation(run, true);
}

void CartPlayerAnimations::UpdateAnimationSpeeds(float m) {
    SetSpeed(run, 1.0f);
    if (m == 1.0f) return;
    // A multiplier above 1 doesn't speed these clips up: m = 0.5 gives jump 0.1 and duck 0.35,
    // while m = 2 gives 0.2 and 0.7.
    float c = std::min(m, 1.0f);
    SetSpeed(jump1, 0.2f * c);
    SetSpeed(duck, 0.7f * c);
}

void CartPlayerAnimations::JumpDrop(float v, bool isDead, float d) {
    if (isDead || PetPlays(duck) || PetPlays(run) || currentPlayerState != PlayerState::Running) return;
    // Between 0.1 and 0.3 from the ground neither branch holds, so small height changes don't flip
    // the state. Descending at v = -2 with d = 1.5 starts run as Falling; v = 0 with d = 0.05 ends
    // a jump as Running.
    if (v <= 0.0f && d > 0.3f) {
        PlayPlayerAnimation(run, true);
        PlayerAnimationState = PetAnimationState::Falling;
    } else if (v < 0.1f && d < 0.1f && PlayerAnimationState == PetAnimationState::Jumping) {
        PlayPlayerAnimation(run, true);
        PlayerAnimationState = PetAnimationState::Running;
    }
}

void CartPlayerAnimations::PlayDeathAnim(int /*deathAnimation*/) {
    PlayPlayerAnimation(crash, false);
    PlayerAnimationState = PetAnimationState::Death;
}

void CartPlayerAnimations::RampJump() {
    GameAudioController::PlayMinecartRampJump();
    PlayPlayerAnimation(run, false);
    PlayerAnimationState = PetAnimationState::RampJump;
}

void CartPlayerAnimations::JumpLand() {
    // A fall begun by JumpDrop already has run playing, so what landing changes is the state, from
    // Falling to Running.
    if (!PetPlays(run) || PlayerAnimationState != PetAnimationState::Falling) return;
    PlayPlayerAnimation(run, true);
    PlayerAnimationState = PetAnimationState::Running;
}

void CartPlayerAnimations::JumpLandNoise() { GameAudioController::PlayMinecartLand(); }

void CartPlayerAnimations::PlayRun() {
    // With run already playing the state is kept as well, so this call doesn't end a Stumble that
    // is showing run.
    if (PetPlays(run)) return;
    PlayPlayerAnimation(run, true);
    PlayerAnimationState = PetAnimationState::Running;
}

void CartPlayerAnimations::PlayPlayerAnimation(std::string_view clip, bool crossfade) {
    PlayOn(animation.Get(), clip, crossfade);
    PlayOn(cartAnimation.Get(), clip, crossfade);
}
