/*
 * Moves the pet sideways and vertically around its path and times its slide. Each update eases the
 * lean towards targetTilt, then moves the jump height against the ground found by a downward ray,
 * then counts down the slide. Lean and height are added to the pet's position in full, not as
 * changes, so the position must hold the bare path point on entry. RampJump and OnSlide only set
 * the speeds, targets and timers that the next updates work off.
 */
#include "runner/PlayerMovement.h"

#include <algorithm>

#include "core/GameConstants.h"
#include "core/TempData.h"
#include "engine/Physics.h"
#include "engine/Transform.h"
#include "events/Mission.h"
#include "runner/BasePlayerAnimations.h"
#include "runner/CollisionLayers.h"
#include "runner/GamePlayer.h"

void PlayerMovement::UpdatePlayerMovement(float dTime, GamePlayer& player, BasePlayerAnimations* anim,
                                          Animation* animation) {
    UpdateLean(dTime, player);
    UpdateJump(dTime, player, anim);
    UpdateSlide(dTime, player, animation);
}

void PlayerMovement::UpdateLean(float dTime, GamePlayer& player) {
    // Requests past the outer lane end here, so callers may add or subtract LaneOffset freely.
    targetTilt = std::clamp(targetTilt, -LaneOffset, LaneOffset);
    // The exact comparison works because the min and max below stop precisely on the target.
    if (tilt == targetTilt) {
        player.checkSides = false;
    } else {
        // A start speed of 0 or less would divide by zero: the lean then runs at its base rate.
        const float minSpeed = GameConstants::GameplayConstants::MinSpeed();
        const float ratio = minSpeed > 0.0f ? TempData::playerRunSpeed / minSpeed : 1.0f;
        // At dTime 0.02 and 1.5 times the start speed the step is 0.18. A ramp jump from the
        // centre halves it to 0.09, as it crosses one lane where a jump from the far side crosses
        // two.
        float step = 6.0f * dTime * ratio;
        if (twistLaneChange && jumpedFromCentre) step *= 0.5f;
        if (tilt > targetTilt)
            tilt = std::max(tilt - step, targetTilt);
        else
            tilt = std::min(tilt + step, targetTilt);
    }
    player.position = player.position + player.Vec3Right() * tilt;
}

void PlayerMovement::UpdateJump(float dTime, GamePlayer& player, BasePlayerAnimations* anim) {
    // Holds the pet at its current height, with no gravity and no ground test.
    if (player.MidAirTutorial) {
        player.position.y += playerJumpHeight;
        return;
    }
    Vector3 origin = player.playerTransform ? player.playerTransform->GetPosition() : player.position;
    origin.y += GamePlayer::RayHeight;
    switch (player.playerDirection) {
        // Only this axis comes from the new position. The height stays that of the transform,
        // because position.y does not include playerJumpHeight yet.
        case enCellDir::East:
        case enCellDir::West: origin.x = player.position.x; break;
        default: origin.z = player.position.z; break;
    }
    playerPosAtJump = origin;
    RayHit hit;
    // With no ground below, the last hit, height and speed are kept and no height is added.
    if (!Physics::Raycast(origin, Vector3::down(), hit, 1000.0f, CollisionLayers::BreakableLayerMask)) return;
    groundRayCast = hit;
    hasGroundHit = true;
    groundRayCastHitTransform = hit.transform();
    const bool onGround = player.IsOnGround();
    const float gap = hit.distance - GamePlayer::RayHeight;
    // A rising pet is excluded, or a jump would be cancelled on its first step while still near
    // the ground.
    if (playerJumpVelocity <= 0.0f && (onGround || gap <= 0.0f)) {
        playerJumpVelocity = player.ShouldInstaDrop() ? InstaDropVelocity : 0.0f;
        playerJumpHeight = hit.point.y;
        player.OnJumpLanded(groundRayCastHitTransform, hit);
    } else {
        playerJumpHeight += playerJumpVelocity * dTime * JumpScale;
        // Ground that has come up through the pet lifts it even while rising; the upward speed is
        // then kept.
        if (gap < -0.1f || playerJumpHeight < hit.point.y) {
            playerJumpHeight = hit.point.y;
            if (playerJumpVelocity <= 0.0f) playerJumpVelocity = player.ShouldInstaDrop() ? InstaDropVelocity : 0.0f;
            player.OnJumpLanded(groundRayCastHitTransform, hit);
        } else {
            playerJumpVelocity += Gravity * JumpScale * dTime;
        }
    }
    player.position.y += playerJumpHeight;
    if (anim) anim->JumpDrop(playerJumpVelocity, player.currentPlayerState == PlayerState::Dead, gap);
    if (gap > 1.0f) player.canJumpLand = true;
}

void PlayerMovement::UpdateSlide(float dTime, GamePlayer& player, Animation* animation) {
    if (playerSlide <= 0.0f) return;
    // A slow run stretches the slide, but a fast one does not shorten it.
    const float amount = std::min(player.playerUpdateTimeMultiplier(), 1.0f) * dTime * SlideRate;
    // The timer stands still in a pipe, so the pet cannot get up inside it.
    if (!player.InPipe) playerSlide -= amount;
    if (playerSlide > 0.0f) return;
    bool clipPlaying = false;
    for (std::size_t i = 0; animation && !clipPlaying && i < BasePlayerAnimations::animSliding.size(); ++i)
        clipPlaying = slideClips.IsPlaying(*animation, i);
    if (player.IsOnGround() && playerJumpVelocity <= 0.0f && player.currentPlayerState != PlayerState::Dead &&
        !clipPlaying)
        playerSlide = 0.0f;
    else if (clipPlaying)
        playerSlide += amount;
}

void PlayerMovement::RampJump(BasePlayerAnimations* anim, bool isLeft) {
    playerJumpVelocity = 4.5f;
    if (anim) anim->RampJump();
    targetTilt = isLeft ? -LaneOffset : LaneOffset;
    twistLaneChange = true;
    isFlipping = true;
    flipSign = isLeft ? -1.0f : 1.0f;
    // Read from the present lean, before the pet starts moving to the outer lane.
    jumpedFromCentre = tilt > -0.5f && tilt < 0.5f;
}

void PlayerMovement::OnSlide(BasePlayerAnimations* anim, bool onBelly) {
    // Repeated contacts with a slide start neither restart the slide nor count again; a new slide
    // is accepted in the last 0.2 of the old one.
    if (playerSlide > 0.2f) return;
    playerSlide = SlideLength;
    // Pulls a jumping pet down quickly so that the slide happens on the ground.
    playerJumpVelocity = -10.0f;
    if (anim) anim->Slide(onBelly);
    Mission::AddProgressToMissions(MissionType::Slide, 1.0f);
}
