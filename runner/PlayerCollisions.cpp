/*
 * Decides what each contact of the running pet leads to. CalculateForwardCollisionForPosition
 * looks for an object at the pet's front and then along a ray from its previous position, and
 * CheckFrontRayTran picks the outcome from tags: a launch, a slide, a portal, a reward or a crash.
 * Crashes and falls go through KillPlayer or straight to DeathSequence, which waits and then opens
 * the revive prompt or ends a dog show. The tests share previousPlayerPos, which has to follow
 * every sub-step. Flags on the pet, such as canSpring and portalCheck, keep one long contact from
 * acting repeatedly, and timed routines set them again.
 */
#include "runner/PlayerCollisions.h"

#include <cmath>
#include <string_view>

#include "core/GameConstants.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Quaternion.h"
#include "engine/Transform.h"
#include "frontend/GameAudioController.h"
#include "events/ChallengeManager.h"
#include "events/Mission.h"
#include "runner/CollisionLayers.h"
#include "runner/CsDashmere.h"
#include "runner/DeathDistanceAnimation.h"
#include "runner/GamePlayer.h"
#include "runner/MinecartRewardDrop.h"
#include "runner/ObstacleOverride.h"
#include "runner/PlayerMovement.h"
#include "runner/PortalObstacle.h"
#include "runner/stCell.h"

namespace {
// Compared with the touched object's own tag, not its parent's, and only after the special cases
// of CheckFrontRayTran.
constexpr std::string_view SafeTags[] = {"HarmlessObstacle", "Grind", "MinecartReward"};

GameObject* ParentOf(Transform* t) {
    Transform* parent = t ? t->parent() : nullptr;
    return parent ? &parent->gameObject() : nullptr;
}

bool ParentTagged(Transform* t, std::string_view tag) {
    GameObject* parent = ParentOf(t);
    return parent && parent->CompareTag(tag);
}

// The ray offsets are written for a pet at angle 0 and turn with its direction: at 90 degrees (0,
// 0.1, 0.05) becomes (0.05, 0.1, 0).
Vector3 Turned(const GamePlayer& p, Vector3 offset) {
    return Quaternion::Euler(0.0f, GamePlayer::DirectionAngle(p.playerDirection), 0.0f) * offset;
}

// The ray hit something this sub-step: close ahead, or between the previous position and now.
bool HitThisStep(const RayHit& hit, Vector3 front, Vector3 previous, float closeBy) {
    // The ray is 1000 long, so a hit alone proves nothing. With the previous position 0.5 behind
    // the front, a hit 0.3 along the ray lies 0.2 from the front, and 0.04 < 0.25 counts it; a hit
    // at 2.0 lies 1.5 away and is ignored.
    return hit.distance < closeBy || (hit.point - front).SqrMagnitude() < (previous - front).SqrMagnitude();
}

// Pause counts as running so that waiting routines hold their time through a pause instead of
// giving up.
bool StillRunning() { return TempData::gameState == GameState::Playing || TempData::gameState == GameState::Pause; }
}  // namespace

bool PlayerCollisions::Protected() const {
    return player.currentPlayerState == PlayerState::SuperBoost || TempData::invincibilityTimeRemaining > 0.0f ||
           TempData::sprintTimeRemaining > 0.0f || TempData::isInvincible;
}

bool PlayerCollisions::InTutorialCell() const {
    const std::shared_ptr<stCell>& cell = TempData::playerCurrentCell;
    if (!cell) return false;
    if (cell->cellSubTheme == enCellSubTheme::Tutorial) return true;
    return cell->TileDefinition && cell->TileDefinition->name.starts_with("Tut");
}

// The routine lives on its host, so the run controller is preferred and the pet itself is the
// fallback.
void PlayerCollisions::Start(Routine routine) {
    Component* host = player.dashmereClass ? static_cast<Component*>(player.dashmereClass.Get()) : &player;
    host->StartRoutine(std::move(routine));
}

void PlayerCollisions::CalculateForwardCollisionForPosition(Vector3 p) {
    PlayerMovement* m = player.playerMovement.get();
    if (!m) return;
    const Vector3 offset = Turned(player, playerRayOffset);
    // While the pet rises, the probe is lifted by 0.25 so that it clears the top of what is being
    // jumped over.
    const Vector3 lift = m->playerJumpVelocity > 0.0f ? Vector3{0.0f, 0.25f, 0.0f} : Vector3::zero();
    const Vector3 front = p + offset;
    const Vector3 probe = front + lift;
    const std::int32_t mask = m->playerSlide > 0.0f ? CollisionLayers::SlidingCollisionMask : CollisionLayers::ForwardCollisionMask;
    CsDashmere* controller = player.dashmereClass.Get();
    const Vector3 forward = player.Vec3Forward();
    // A zero vector stands for no previous position yet; without this the first ray would start at
    // the world origin.
    if (player.previousPlayerPos == Vector3::zero()) player.previousPlayerPos = p;
    // Starting from the last position catches thin objects that the pet would step over between
    // two sub-steps.
    const Vector3 rear = player.previousPlayerPos + offset + lift;

    // A protected pet still takes portals, mine-cart rewards and slide starts, but the return
    // below skips crashes, springs, pipes and the fall check.
    if (Protected()) {
        // Updated before the early return; otherwise the first ray after the protection ends would
        // start far behind and hit things long passed.
        player.previousPlayerPos = p;
        Transform* object = controller ? controller->CheckIfCollides(probe) : nullptr;
        if (object && ParentTagged(object, "Portal") && player.portalCheck) PortalRule();
        if (object && ParentTagged(object, "MinecartReward")) MinecartReward(object);
        if (!object && Physics::Raycast(rear, forward, frontRayCast, 1000.0f, mask)) object = frontRayCast.transform();
        if (object && ParentOf(object)) {
            const std::shared_ptr<stCell>& cell = TempData::playerCurrentCell;
            if (ParentTagged(object, "SlideStart")) {
                m->OnSlide(player.playerAnim.get(), true);
            } else if (frontRayCast.distance < 0.2f && object->gameObject().CompareTag("Portal") && cell &&
                       cell->cellType == EnCellType::Portal) {
                EndOfLevelPortal();
            }
        }
        return;
    }

    // Tells whether a hit is a real crash. A pet within 0.15 of its target lane is settled and
    // always counts; one still 0.6 away counts only if the lane it moves into is blocked too.
    const bool hitBoth = std::fabs(m->tilt - m->targetTilt) <= 0.15f || LaneChangeBlocked(p, lift);
    if (Transform* object = controller ? controller->CheckIfCollides(probe) : nullptr) {
        CheckFrontRayTran(object, hitBoth);
    } else if (Physics::Raycast(rear, forward, frontRayCast, 1000.0f, mask) &&
               HitThisStep(frontRayCast, front, player.previousPlayerPos, 0.2f)) {
        CheckFrontRayTran(frontRayCast.transform(), hitBoth);
    }
    // The ray above used the sliding mask, so pipes are looked for again with the full forward
    // mask, without the lift and within a shorter reach.
    if (m->playerSlide > 0.0f) {
        RayHit pipeHit;
        if (Physics::Raycast(player.previousPlayerPos + offset, forward, pipeHit, 1000.0f, CollisionLayers::ForwardCollisionMask) &&
            HitThisStep(pipeHit, front, player.previousPlayerPos, 0.1f) && ParentTagged(pipeHit.transform(), "Pipe")) {
            player.InPipe = true;
            pipeCollider = pipeHit.transform()->gameObject().GetComponent<BoxCollider>();
        }
    }
    // Falling below the track is an ordinary death, so KillPlayer may still refuse it during the
    // revive grace or after a portal was entered.
    if (p.y < -3.0f) {
        deathAnim = HXObstacleDefinition::AnimationType::Fall;
        KillPlayer(false);
    }
    player.previousPlayerPos = p;
}

bool PlayerCollisions::LaneChangeBlocked(Vector3 p, Vector3 lift) const {
    CsDashmere* controller = player.dashmereClass.Get();
    // With nothing to probe with, the lane counts as blocked and the hit stands.
    if (!controller) return true;
    const Vector3 side = p + Turned(player, player.movingLeft ? playerRayOffsetLeft : playerRayOffsetRight) + lift;
    return controller->CheckIfCollides(side + player.Vec3Forward() * 0.9f) != nullptr || controller->CheckIfCollides(side) != nullptr;
}

void PlayerCollisions::UseSpring() {
    // The pet touches a spring for several sub-steps; the flag allows one launch and one mission
    // count until SpringRearmRoutine sets it again.
    if (!player.canSpring) return;
    Mission::AddProgressToMissions(MissionType::UseSlides, 1.0f);
    player.ApplyJumpForce(false, 1.5f);
    player.canSpring = false;
    Start(SpringRearmRoutine());
}

// The first matching case wins and whatever is left is a crash, so a new harmless object needs its
// case before the hitBoth test. In a tutorial cell nothing here acts.
void PlayerCollisions::CheckFrontRayTran(Transform* object, bool hitBoth) {
    if (!object || InTutorialCell()) return;
    PlayerMovement& m = *player.playerMovement;
    GameObject& go = object->gameObject();
    if (go.CompareTag("Spring")) {
        UseSpring();
        return;
    }
    // A pipe touched in the air is not entered and goes on to the later cases.
    if (go.CompareTag("Pipe") && player.IsOnGround()) {
        player.InPipe = true;
        pipeCollider = go.GetComponent<BoxCollider>();
        return;
    }
    if (ParentTagged(object, "SlideStart")) {
        m.OnSlide(player.playerAnim.get(), true);
        return;
    }
    if (ParentTagged(object, "Hill")) return;
    // The contact ends here even while portalCheck is off, so a portal never falls through to the
    // crash.
    if (ParentTagged(object, "Portal")) {
        if (player.portalCheck) PortalRule();
        return;
    }
    if (ParentTagged(object, "MinecartReward")) {
        MinecartReward(object);
        return;
    }
    if (go.CompareTag("TwistRampLeft") || go.CompareTag("TwistRampRight")) {
        // The ramp is touched more than once; isFlipping keeps the jump from starting over.
        if (!m.isFlipping) m.RampJump(player.playerAnim.get(), go.CompareTag("TwistRampLeft"));
        return;
    }
    // In a portal cell any contact not handled above ends the level, obstacles included.
    if (const std::shared_ptr<stCell>& cell = TempData::playerCurrentCell; cell && cell->cellType == EnCellType::Portal) {
        EndOfLevelPortal();
        return;
    }
    for (std::string_view tag : SafeTags)
        if (go.CompareTag(tag)) return;
    // A graze during a lane change is forgiven when the target lane is free.
    if (!hitBoth) return;
    deathAnim = HXObstacleDefinition::AnimationType::Default;
    HXObstacleDefinition::HitSound sound = HXObstacleDefinition::HitSound::DEFAULT;
    if (GameObject* parent = ParentOf(object)) {
        if (ObstacleOverride* o = parent->GetComponentInParent<ObstacleOverride>()) {
            deathAnim = o->animationToPlay;
            sound = o->hitSoundToPlay;
        }
    }
    GameAudioController::PlayObstacleHit(sound);
    // The dog show has its own path: no crash progress and no KillPlayer. isPaused keeps later
    // contacts from starting a second death sequence.
    if (TempData::currentSubTheme != enCellSubTheme::CupContest) {
        Mission::AddProgressToMissions(MissionType::Crash, 1.0f);
        KillPlayer(false);
    } else if (!TempData::isPaused) {
        TempData::isPaused = true;
        Start(DeathSequence());
    }
}

void PlayerCollisions::PortalRule() {
    Transform* object = nullptr;
    if (CsDashmere* controller = player.dashmereClass.Get()) {
        const Vector3 probe = player.position + Turned(player, playerRayOffset);
        object = controller->CheckIfCollides(probe);
    }
    GameObject* parent = ParentOf(object);
    PortalObstacle* gate = parent ? parent->GetComponentInParent<PortalObstacle>() : nullptr;
    // An opened gate lets the pet through; anything else pushes it one lane aside.
    if (gate && gate->hasOpened) {
        if (CsDashmere* controller = player.dashmereClass.Get())
            controller->PlayerHasEnteredPortal();
        else
            TempData::hasEnteredPortal = true;
    } else {
        PlayerMovement& m = *player.playerMovement;
        bool moved = false;
        // The side depends on the world x of the last sub-step: 0.3 moves the pet left, -1.5 moves
        // it right, and -0.7 leaves it in its lane. UpdateLean later clamps a target beyond the
        // outer lane.
        if (player.previousPlayerPos.x >= 0.0f) {
            player.movingLeft = true;
            m.targetTilt -= PlayerMovement::LaneOffset;
            moved = true;
        } else if (player.previousPlayerPos.x <= -1.45f) {
            player.movingLeft = false;
            m.targetTilt += PlayerMovement::LaneOffset;
            moved = true;
        }
        if (moved) {
            // The forced move is treated like a lane change of the player's, so it gets its side
            // checks and its turn clip.
            player.checkSides = true;
            if (player.playerAnim) player.playerAnim->ChangeLane(player.movingLeft, player.IsOnGround());
            TempData::currentTimeInSingleLane = 0.0f;
        }
    }
    // Off for PortalRearm seconds, or the next sub-step's contact would push the pet another lane.
    player.portalCheck = false;
    Start(PortalRearmRoutine());
}

void PlayerCollisions::MinecartReward(Transform* touched) {
    if (!touched) return;
    if (giveMinecartReward) {
        giveMinecartReward(*touched);
        return;
    }
    // The pet touches the drop over several sub-steps: it pays out once, while it still shows.
    MinecartRewardDrop* drop = touched->gameObject().GetComponentInParent<MinecartRewardDrop>();
    if (drop && drop->Showing()) drop->GiveReward(player.Host());
}

void PlayerCollisions::EndOfLevelPortal() {
    if (endOfLevelPortal) endOfLevelPortal();
    else player.PortalEnd();
}

void PlayerCollisions::CheckLeft(Vector3 p) { SideCheck(p, true); }
void PlayerCollisions::CheckRight(Vector3 p) { SideCheck(p, false); }

void PlayerCollisions::SideCheck(Vector3 p, bool left) {
    const Vector3 direction = left ? player.Vec3Left() : player.Vec3Right();
    RayHit hit;
    // One ray starts ahead of the pet and one slightly behind it; the second is cast only if the
    // first hits nothing.
    if (!Physics::Raycast(p + Turned(player, playerRayOffsetSide), direction, hit, 100.0f, CollisionLayers::SideCheckCollisionMask) &&
        !Physics::Raycast(p + Turned(player, playerRayOffsetSide2), direction, hit, 100.0f, CollisionLayers::SideCheckCollisionMask))
        return;
    if (hit.distance >= 0.2f || !hit.collider) return;
    GameObject& go = hit.collider->gameObject();
    if (go.CompareTag("Hill") || go.CompareTag("MinecartReward")) return;
    // Puts back the lane step just taken: a left move lowered the target by LaneOffset, so a left
    // hit adds it again.
    player.playerMovement->targetTilt += left ? PlayerMovement::LaneOffset : -PlayerMovement::LaneOffset;
    player.Stumble(left, true);
    // One hit undoes one change; a second undo would carry the pet past the lane it came from.
    player.checkSides = false;
}

void PlayerCollisions::CheckInPipe(Vector3 q) {
    BoxCollider* box = pipeCollider.Get();
    // Looks 0.1 ahead, so the pet leaves the pipe just before its end. A pipe that no longer
    // exists also clears InPipe, which lets UpdateSlide count down again.
    player.InPipe = box && box->bounds().Contains(q + player.Vec3Forward() * 0.1f);
}

void PlayerCollisions::KillPlayer(bool forceDeath) {
    // Only a forced death gets past the revive grace and an entered portal.
    if (!forceDeath && (TempData::isResurrectionActive || TempData::hasEnteredPortal)) return;
    if (TempData::currentSubTheme == enCellSubTheme::CupContest && player.DogShowDeathEndsAtOnce()) {
        player.currentPlayerState = PlayerState::Dead;
        player.EndGallowin();
        return;
    }
    if (player.AddsLifetimeTotals()) SaveData::SetTotalRunTime(TempData::totalRunTime);
    // The fraction is dropped: a timer of 0.5 adds 12, not 12.5. It is booked before DiedEarly
    // looks at the run's distance.
    TempData::AddDistanceToRun(static_cast<int>(TempData::playerTimer * 25.0f));
    // The whole run's distance, not the part of the last cell.
    if (DiedEarly()) Mission::AddProgressToMissions(MissionType::DieBefore100, 1.0f);
    if (!forceDeath) {
        TempData::isPaused = true;
        Start(DeathSequence());
        return;
    }
    // A forced death has no animation and no revive offer, so it cleans up here. The data is reset
    // before it is saved, which makes the saved state the cleared one.
    player.StopRunRoutines();
    Mission::ResetOneRunMissions();
    player.resurrection->ResetPlayerData();
    player.resurrection->SavePlayerData();
    player.resurrection->CleanupPlayerObjects();
}

void PlayerCollisions::ForceDeath(bool reset) {
    KillPlayer(true);
    // Leaving Playing and Pause also makes a waiting DeathSequence or spring routine quit at its
    // next frame.
    TempData::gameState = GameState::Death;
    player.currentPlayerState = PlayerState::Dead;
    if (reset) {
        player.Host().LeaveRun();
    }
}

void PlayerCollisions::EndGallowin() { player.EndGallowin(); }

void PlayerCollisions::CheckChallenge() {
    PlayerMovement* m = player.playerMovement.get();
    // The slide has to be near the ground: a slide begun at height 0.3 in the air counts as a
    // jump, and standing on the ground counts as neither.
    if (m && m->playerSlide > 0.0f && player.position.y < 0.05f)
        ChallengeManager::UpdateChallenge(ChallengeType::DuckObstacles, 1);
    else if (!player.IsOnGround())
        ChallengeManager::UpdateChallenge(ChallengeType::JumpObstacles, 1);
}

void PlayerCollisions::OpenResurrectionPrompt() {
    player.isInResurrectionMenu = true;
    player.Host().OfferRevive();
}

Routine PlayerCollisions::DeathSequence() {
    // The pet may be destroyed during a wait, so self is tested after each resume before any
    // member is used.
    Ref<GamePlayer> self(&player);
    deathSequenceRunning = true;
    GameAudioController::PlayCurrentPetSad();
    if (GameObject* shadow = player.playerShadow.Get()) shadow->SetActive(false);
    player.currentPlayerState = PlayerState::Dead;
    if (player.playerTransform) DeathDistanceAnimation::CheckAllNear(player.playerTransform->GetPosition());
    if (player.playerAnim) player.playerAnim->PlayDeathAnim(static_cast<int>(deathAnim));
    if (CsDashmere* controller = player.dashmereClass.Get()) controller->StopObstacleMovement();
    float waited = 0.0f;
    while (waited < DeathWait) {
        co_await GameConstants::WaitTimers::waitForEndFrame;
        if (!self || !StillRunning()) co_return;
        // Paused frames pass without counting; at 0.02 seconds a frame the wait takes about 80
        // unpaused frames.
        if (TempData::gameState != GameState::Pause) waited += TempData::deltaTime;
    }
    GamePlayer* p = self.Get();
    p->collisions->deathSequenceRunning = false;
    if (TempData::currentSubTheme == enCellSubTheme::CupContest) {
        p->collisions->EndGallowin();
        co_return;
    }
    p->collisions->OpenResurrectionPrompt();
}

Routine PlayerCollisions::SpringRearmRoutine() {
    Ref<GamePlayer> self(&player);
    float waited = 0.0f;
    while (waited < SpringRearm) {
        co_await GameConstants::WaitTimers::waitForEndFrame;
        // If the run ends during the wait, the spring stays off.
        if (!self || !StillRunning()) co_return;
        if (TempData::gameState != GameState::Pause) waited += TempData::deltaTime;
    }
    self->canSpring = true;
}

Routine PlayerCollisions::PortalRearmRoutine() {
    Ref<GamePlayer> self(&player);
    float waited = 0.0f;
    while (waited < PortalRearm) {
        co_await GameConstants::WaitTimers::waitForEndFrame;
        // Unlike the spring, this wait ends early only when the pet is gone, so portalCheck comes
        // back even if the game has left the running states.
        if (!self) co_return;
        if (TempData::gameState != GameState::Pause) waited += TempData::deltaTime;
    }
    self->portalCheck = true;
}
