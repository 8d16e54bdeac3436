/*
 * Turns the pet's movement events into animation clips and sounds, and keeps PlayerAnimationState
 * in step with the clip it starts. One-shot calls such as Jump or Slide set a state and play a
 * clip; CheckRightAnimationPlaying, meant to be polled, brings the pet back to running once that
 * clip is over. JumpDrop and JumpLand carry the pet from the air states to landing. Between
 * StartBoost and EndBoost the state is SuperBoost, which makes jumps, slides, stumbles and lane
 * changes return early. With no animation in the model the states still change, but no clip plays.
 */
#include "runner/PlayerAnimation.h"

#include <algorithm>

#include "core/Characters.h"
#include "core/GameConstants.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Random.h"
#include "events/Mission.h"
#include "frontend/GameAudioController.h"

namespace {
bool JumpsHigh(int pet) {
    switch (static_cast<Characters>(pet)) {
        case Characters::WhiteKitten:
        case Characters::BlackKitten:
        case Characters::GingerKitten:
        case Characters::Donkey:
        case Characters::Piglet:
        case Characters::Lamb:
        case Characters::Lion: return true;
        default: return false;
    }
}

bool IsUnicorn(int pet) { return pet == static_cast<int>(Characters::Unicorn); }
}  // namespace

PlayerAnimation::PlayerAnimation(GameObject* pet, GameObject* basketObject, Component* runController,
                                 Component* testPlayController)
    : playerObject(pet), basket(basketObject) {
    if (pet) animation = pet->GetComponentInChildren<Animation>(true);
    SetSpeed(ClipJump1, 0.2f);
    SetSpeed(ClipDrop, 0.2f);
    // Kept in a field because UpdateAnimationSpeeds scales it again later; the pets listed in
    // JumpsHigh get the faster second jump.
    jump2Speed = JumpsHigh(SaveData::CurrentCharacter()) ? 0.8f : 0.5f;
    SetSpeed(ClipJump2, jump2Speed);
    // LookBack is static and gets its own references, so it touches nothing of this object and may
    // outlive it.
    for (Component* host : {runController, testPlayController}) {
        if (host) host->StartRoutine(LookBack(playerObject, animation));
    }
}

Routine PlayerAnimation::LookBack(Ref<GameObject> pet, Ref<Animation> anim) {
    while (pet && anim) {
        // Only a plain run is interrupted, so a jump or slide is never cut by the head turn. The
        // Running check accepts the head-turn clip and lets it finish before the run clip returns.
        if (anim->IsPlaying(Run) && !IsUnicorn(SaveData::CurrentCharacter())) anim->CrossFade(HeadTurn);
        co_await GameConstants::WaitTimers::waitForFithteen;
    }
}

void PlayerAnimation::SetSpeed(FrameClip clip, float speed) {
    if (Animation* a = animation.Get()) {
        if (AnimationState* s = frameClips.State(*a, clip)) s->speed = speed;
    }
}

bool PlayerAnimation::AnyPlaying(Animation& a, std::initializer_list<FrameClip> clips) {
    for (FrameClip clip : clips) {
        if (frameClips.IsPlaying(a, clip)) return true;
    }
    return false;
}

bool PlayerAnimation::OnCupContestCell() const { return TempData::currentSubTheme == enCellSubTheme::CupContest; }

void PlayerAnimation::CheckRightAnimationPlaying(bool isOnGround, PlayerState currentState) {
    // Stored before the early return, since JumpDrop reads it to stay silent for a dead pet.
    currentPlayerState = currentState;
    Animation* a = animation.Get();
    if (currentState == PlayerState::Dead || !a) return;
    switch (PlayerAnimationState) {
        // Each case lists the clips that may go on playing in that state; when none of them plays,
        // the pet goes back to the run clip. Jumping, DoubleJumping, RampJump and Death have no
        // case, so those clips are left alone until another call changes the state.
        case PetAnimationState::Running:
            if (!AnyPlaying(*a, {ClipMoveLeft, ClipMoveRight, ClipRun, ClipHeadTurn, ClipLand})) PlayRun();
            break;
        case PetAnimationState::Falling:
            if (isOnGround && !AnyPlaying(*a, {ClipMoveLeft, ClipMoveRight, ClipRun, ClipHeadTurn, ClipJump1, ClipSlide1}))
                PlayRun();
            break;
        case PetAnimationState::Sliding:
            if (isOnGround && !AnyPlaying(*a, {ClipSlide1, ClipSlide2, ClipSlide3})) PlayRun();
            break;
        case PetAnimationState::Stumble:
            if (isOnGround && !IsPlaying(*a, ClipStumble)) PlayRun();
            break;
        case PetAnimationState::SuperBoost: PlayBoost(); break;
        default: break;
    }
}

// In the air a turn clip is only restarted, never started, so the first lane change of a jump
// keeps the jump clip but still makes its sound.
void PlayerAnimation::ChangeLane(bool left, bool isOnGround) {
    if (Boosting()) return;
    GameAudioController::PlayDodge();
    Animation* a = animation.Get();
    if (!a) return;
    if (left && a->IsPlaying(MoveLeft)) {
        // Rewinding makes a second quick change to the same side show the whole turn again instead
        // of the rest of the first one.
        a->Rewind(MoveLeft);
        a->CrossFade(MoveLeft);
    } else if (left && isOnGround) {
        a->Play(MoveLeft);
    } else if (a->IsPlaying(MoveRight)) {
        // Also a left change in the air while "turn right" plays.
        a->Rewind(MoveRight);
        a->CrossFade(MoveRight);
    } else if (isOnGround) {
        a->Play(MoveRight);
    }
}

void PlayerAnimation::DoubleJump() {
    if (Boosting()) return;
    // Counted after the boost check, so a double jump refused during a boost earns no progress.
    Mission::AddProgressToMissions(MissionType::DoubleJump, 1.0f);
    PlayPlayerAnimation(Jump2, false);
    PlayerAnimationState = PetAnimationState::DoubleJumping;
}

void PlayerAnimation::Jump(float /*jumpMod*/) {
    if (Boosting()) return;
    GameAudioController::PlayJump();
    PlayPlayerAnimation(Jump1, false);
    PlayerAnimationState = PetAnimationState::Jumping;
}

void PlayerAnimation::Slide(bool onBelly) {
    if (Boosting()) return;
    GameAudioController::PlaySlide();
    if (Animation* a = animation.Get()) {
        a->Stop();
        static constexpr const char* slides[] = {Slide1, Slide2, Slide3};
        // The random index must stay within 0 to 2, so this relies on Range leaving out its upper
        // bound. Belly slides and the dog-show course skip the draw.
        a->CrossFade(onBelly || OnCupContestCell() ? Slide2 : slides[Random::Range(0, 3)]);
    }
    PlayerAnimationState = PetAnimationState::Sliding;
}

void PlayerAnimation::Stumble(bool /*left*/) {
    if (Boosting()) return;
    PlayerAnimationState = PetAnimationState::Stumble;
    PlayPlayerAnimation(StumbleAnim, true);
}

void PlayerAnimation::UpdateAnimationSpeeds(float m) {
    SetSpeed(ClipRun, 1.0f);
    // Limits m to 0 to 1, so a fast run never speeds these clips beyond their base. With m = 0.5,
    // the first jump plays at 0.1, slides at 0.35 and a high jumper's second jump at 0.4; m = 2
    // gives the same as m = 1.
    float c = m < 0.0f ? 0.0f : std::min(m, 1.0f);
    SetSpeed(ClipJump1, 0.2f * c);
    SetSpeed(ClipJump2, c * jump2Speed);
    for (FrameClip slide : {ClipSlide1, ClipSlide2, ClipSlide3}) SetSpeed(slide, 0.7f * c);
}

void PlayerAnimation::JumpDrop(float v, bool isDead, float d) {
    Animation* a = animation.Get();
    // Drop and Land are in this list so that repeated calls don't start their own fade again.
    if (isDead || currentPlayerState == PlayerState::Dead || Boosting() || !a ||
        AnyPlaying(*a, {ClipSlide1, ClipSlide2, ClipSlide3, ClipDrop, ClipRun, ClipLand})) {
        return;
    }
    // v is the vertical speed and d the gap to the ground. With v = -1 and d = 0.5 the pet starts
    // falling; with v = 0 and d = 0.05 a single jump lands directly. Between the two ranges
    // nothing changes.
    if (v < 0.0f && d > 0.3f) {
        a->CrossFade(Drop);
        PlayerAnimationState = PetAnimationState::Falling;
    } else if (v < 0.1f && d < 0.1f && PlayerAnimationState == PetAnimationState::Jumping) {
        a->CrossFade(Land);
        PlayerAnimationState = PetAnimationState::Running;
    }
}

void PlayerAnimation::PlayDeathAnim(int /*deathAnimation*/) {
    PlayPlayerAnimation(Crash, false);
    PlayerAnimationState = PetAnimationState::Death;
}

void PlayerAnimation::RampJump() {
    PlayPlayerAnimation(Run, false);
    PlayerAnimationState = PetAnimationState::RampJump;
}

void PlayerAnimation::JumpLand() {
    // Only a fall lands here; a short jump that never reached Falling gets its landing clip from
    // JumpDrop.
    if (PlayerAnimationState != PetAnimationState::Falling) return;
    PlayPlayerAnimation(Land, true);
    PlayerAnimationState = PetAnimationState::Running;
}

void PlayerAnimation::JumpLandNoise() { GameAudioController::PlayLand(); }

void PlayerAnimation::PlayBoost() {
    if (IsUnicorn(TempData::characterUsedOnRun)) {
        PlayRun();
    } else if (Animation* a = animation.Get(); a && IsPlaying(*a, ClipBoost)) {
        a->Play(Boost);
    }
}

void PlayerAnimation::StartBoost() {
    // Set first, because this state is what Boosting() tests.
    PlayerAnimationState = PetAnimationState::SuperBoost;
    if (IsUnicorn(TempData::characterUsedOnRun)) {
        PlayPlayerAnimation(Run, false);
        return;
    }
    PlayPlayerAnimation(Boost, false);
    GameObject* b = basket.Get();
    GameObject* pet = playerObject.Get();
    if (!b) return;
    b->SetActive(true);
    if (pet) {
        // Attached without keeping its world position, then zeroed, so the basket sits at the
        // pet's origin and moves with it.
        b->SetParent(pet, false);
        b->GetTransform().localPosition = Vector3::zero();
    }
}

void PlayerAnimation::EndBoost() {
    // Set here as well because PlayRun leaves the state untouched when the run clip already plays,
    // as it can for the unicorn; the pet would otherwise stay in SuperBoost.
    PlayerAnimationState = PetAnimationState::Running;
    PlayRun();
    // The basket is used up by one boost. A later StartBoost shows one only if the public field
    // has been given a new object.
    if (GameObject* b = basket.Get()) {
        b->SetParent(nullptr);
        GameObject::Destroy(b);
    }
}

void PlayerAnimation::PlayRun() {
    Animation* a = animation.Get();
    if (!a || IsPlaying(*a, ClipRun)) return;
    a->CrossFade(Run);
    PlayerAnimationState = PetAnimationState::Running;
}

void PlayerAnimation::PlayPlayerAnimation(std::string_view clip, bool crossfade) {
    Animation* a = animation.Get();
    if (!a) return;
    if (crossfade) {
        a->CrossFade(clip);
    } else {
        a->Play(clip);
    }
}
