#pragma once
#include <functional>

#include "core/TempData.h"
#include "engine/BoxCollider.h"
#include "engine/Object.h"
#include "engine/RayHit.h"
#include "engine/Routine.h"
#include "engine/Vector3.h"
#include "runner/HXObstacleDefinition.h"

class GamePlayer;
class Transform;

// What the running pet hits and what follows: the forward test of every sub-step, the side checks
// after a lane change, the kill and its death sequence up to the revive prompt. Held by the pet;
// routines run on the pet's run controller when there is one. Main thread only.
class PlayerCollisions {
public:
    static constexpr Vector3 playerRayOffset{0.0f, 0.1f, 0.05f};
    static constexpr Vector3 playerRayOffsetLeft{-0.25f, 0.1f, 0.05f};
    static constexpr Vector3 playerRayOffsetRight{0.25f, 0.1f, 0.05f};
    static constexpr Vector3 playerRayOffsetSide{0.0f, 0.1f, 0.85f};
    static constexpr Vector3 playerRayOffsetSide2{0.0f, 0.1f, -0.1f};
    // Seconds the dead pet lies before the revive prompt.
    static constexpr float DeathWait = 1.6f;
    static constexpr float SpringRearm = 0.5f;
    static constexpr float PortalRearm = 1.0f;
    // The grace after a revive is the run's own (TempData::isResurrectionActive).

    explicit PlayerCollisions(GamePlayer& player) : player(player) {}

    RayHit frontRayCast;
    HXObstacleDefinition::AnimationType deathAnim = HXObstacleDefinition::AnimationType::Default;
    bool deathSequenceRunning = false;
    // The pipe the pet slides through, while InPipe.
    Ref<BoxCollider> pipeCollider;
    // Stand-ins for the mine-cart reward (the drop among the touched object's parents pays out once)
    // and the end-of-level portal (the pet's PortalEnd ends the run); unset, those defaults run.
    std::function<void(Transform& touched)> giveMinecartReward;
    std::function<void()> endOfLevelPortal;

    // Sub-step forward test at the pet's position p.
    void CalculateForwardCollisionForPosition(Vector3 p);
    void CheckFrontRayTran(Transform* object, bool hitBoth);
    // During a lane change: whether the lane the pet moves into is blocked as well, ahead of it or
    // beside it at its own depth (an obstacle thinner than the probe's lead still counts).
    bool LaneChangeBlocked(Vector3 p, Vector3 lift) const;
    // A spring under or in front of the pet launches it once, then re-arms after SpringRearm.
    void UseSpring();
    // Side checks after a lane change; each undoes the change and stumbles on a hit.
    void CheckLeft(Vector3 p);
    void CheckRight(Vector3 p);
    void CheckInPipe(Vector3 q);
    void KillPlayer(bool forceDeath);
    // A death that counts for the die-early missions: the run so far is under 100.
    static bool DiedEarly() { return TempData::distanceThisRun < 100; }
    void ForceDeath(bool reset);
    // The pet's hold on the revive offer: the pet update stops and the revive menu opens.
    void OpenResurrectionPrompt();
    // Ends a dog-show run: the show's end screen instead of the revive offer.
    void EndGallowin();
    // An obstacle passed through the helmet's trigger: ducked under while sliding low, else jumped
    // over when in the air.
    void CheckChallenge();

private:
    bool Protected() const;
    bool InTutorialCell() const;
    void PortalRule();
    void MinecartReward(Transform* touched);
    void EndOfLevelPortal();
    void SideCheck(Vector3 p, bool left);
    Routine DeathSequence();
    Routine SpringRearmRoutine();
    Routine PortalRearmRoutine();
    void Start(Routine routine);

    GamePlayer& player;
};
