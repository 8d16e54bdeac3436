#pragma once
#include <memory>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/Vector3.h"
#include "runner/EnCellType.h"
#include "runner/HXObstacleDefinition.h"
#include "runner/enCellDir.h"

class Animation;
class AudioSource;
class BoxCollider;
class ObstacleOverride;
class VehicleFlashLights;
class PortalObstacle;
class stCell;

// A live obstacle on a course cell: its pooled model placed by the definition's node paths, turned
// to the cell's direction, and woken as the pet approaches (moving, turning, shown or hidden).
// Offsets are from the cell's centre, world units; angles are Euler degrees. Main thread.
class HXObstacle {
public:
    using WrapMode = HXObstacleDefinition::WrapMode;

    HXObstacle(GameObject* model, const HXObstacleDefinition& definition, std::weak_ptr<stCell> cell);

    Ref<GameObject> model;
    HXObstacleDefinition definition;
    std::weak_ptr<stCell> cell;

    bool pingPong = false;
    bool shown = false;
    bool hidden = false;
    bool canMove = true;
    bool playedAnimationComponent = false;
    bool hasPlayedMovementActivation = false;
    bool cachedAlignment = false;
    int currentMovementNode = 1;
    int currentRotationNode = 1;
    float cachedDistance = 0.0f;
    Vector3 cachedPosition = Vector3::zero();
    Vector3 animationPosition = Vector3::zero();
    Vector3 animationRotation = Vector3::zero();
    Vector3 cellCentre = Vector3::zero();
    EnCellType cellType = EnCellType::Run;
    enCellDir cellDir = enCellDir::North;
    enCellDir prevcellDir = enCellDir::North;
    Ref<BoxCollider> objectCollider;
    Ref<PortalObstacle> portalRef;
    // The model's own parts, each optional.
    Ref<AudioSource> audioSource;
    Ref<Animation> animation;
    Ref<VehicleFlashLights> vehicleLights;

    // v turned from the north-facing frame to the direction.
    static Vector3 ReOrient(Vector3 v, enCellDir direction);
    // Euler angles with the direction's quarter turns added to y.
    static Vector3 RotReOrient(Vector3 angles, enCellDir direction);

    // The direction along-course distances use: the previous cell's on a corner, else the cell's.
    enCellDir DistanceFacing() const;
    Vector3 PositionForNode(int i) const;
    Vector3 RotationForNode(int i) const;
    // Along-course distance to the pet (TempData::playerPosition).
    float Distance() const;
    // The pet is within 5 units sideways.
    bool isAligned() const;
    // Units the pet runs while the model's first clip plays; 0 without one and for the dog-show
    // crowd.
    float CalculateDistanceOnSpeed() const;

    void OnUpdate();
    // One movement step of dt seconds by the wrap mode; false for a wrap mode the update rejects.
    bool AdvanceMovement(float dt);
    void AdvanceTurning(float dt);
    // The collision box's transform when its bounds hold the position (and, with
    // checkDefaultLayerOnly, it lies on layer 0); null otherwise.
    Transform* CheckIfCollides(Vector3 position, bool checkDefaultLayerOnly);
    void StopIdleSounds();
    void StopMovement() { canMove = false; }
    void MuteOrUnMute(bool mute);
    void PauseOrPlay(bool paused);
    // Tells the gate whether its cell was visited and returns the model to the asset pool.
    void Release();

private:
    void Place();
    // The override's activation sound, else the entry's.
    void PlayActivationSound();
    // The approach animation may start on this cell (dog-show cells only among the first four).
    bool AnimationAllowedOnCell() const;
    bool loggedMissingMesh = false;
};
