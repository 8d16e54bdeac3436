/*
 * Sets up, moves and hit-tests one obstacle model standing in a course cell. The constructor
 * copies the cell's directions and centre, so placement and distance work without the cell, then
 * configures the model's sounds, clip and lamps. Movement is kept as an offset from the cell
 * centre, turned to the approach direction, and added to the centre when the transform is written.
 * OnUpdate caches position, distance and alignment first, because the movement, clip and turning
 * steps are decided from them. Release returns the model to the pool and drops the references,
 * after which contact tests find nothing.
 */
#include "runner/HXObstacle.h"

#include <cmath>
#include <string>

#include "core/KVDebug.h"
#include "core/GameConstants.h"
#include "core/TempData.h"
#include "engine/Animation.h"
#include "engine/AudioSource.h"
#include "engine/BoxCollider.h"
#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/Quaternion.h"
#include "frontend/GameAudioController.h"
#include "runner/CsDashmere.h"
#include "runner/MinecartRewardDrop.h"
#include "runner/ObstacleOverride.h"
#include "runner/PoolingManager.h"
#include "runner/PortalObstacle.h"
#include "runner/VehicleFlashLights.h"
#include "runner/stCell.h"

namespace {
// The model's default clip, else its first.
void PlayClip(Animation& clip) {
    // An Animation with neither a default clip nor a state is left as it is.
    if (!clip.clip.empty()) {
        clip.Play();
    } else if (const AnimationState* first = clip.GetStateAt(0)) {
        clip.Play(first->name());
    }
}

// The course runs along z for these two headings; any other value counts as running along x.
bool IsNorthSouth(enCellDir d) { return d == enCellDir::North || d == enCellDir::South; }

// Euler components move toward the target by the fraction t of what is left.
Vector3 LerpAngles(Vector3 from, Vector3 to, float t) { return Vector3::LerpUnclamped(from, to, t); }
}  // namespace

// Starts the model on node 0 of its path. The definition is a private copy, so resolving defaults
// below does not touch the entry passed in. Without a model the constructor stops after the pose
// fields, and no component reference is set.
HXObstacle::HXObstacle(GameObject* modelObject, const HXObstacleDefinition& entry, std::weak_ptr<stCell> owner)
    : model(modelObject), definition(entry), cell(std::move(owner)) {
    if (std::shared_ptr<stCell> c = cell.lock()) {
        cellType = c->cellType;
        cellDir = c->cellDirection;
        cellCentre = c->cellPosition;
        // A cell without a previous one faces its own way.
        std::shared_ptr<stCell> previous = c->Previous();
        prevcellDir = previous ? previous->cellDirection : c->cellDirection;
    }
    animationPosition = PositionForNode(0);
    animationRotation = definition.RotationNodes.empty() ? RotReOrient(Vector3::zero(), DistanceFacing())
                                                         : RotationForNode(0);
    GameObject* go = model.Get();
    if (!go) return;
    if (definition.Type == HXObstacleType::City1LPortalUnlocked) {
        portalRef = go->GetComponentInChildren<PortalObstacle>(true);
        if (PortalObstacle* gate = portalRef.Get()) gate->SetUp();
    }
    if (MinecartRewardDrop* drop = go->GetComponentInChildren<MinecartRewardDrop>(true)) drop->SetUp();
    ObstacleOverride* o = go->GetComponent<ObstacleOverride>();
    if (o) {
        using D = HXObstacleDefinition;
        // Pooled models are reused, so each setting is either overwritten or reset; otherwise a
        // value from the model's previous use would carry over.
        if (definition.animationToPlay != D::AnimationType::Default) o->animationToPlay = definition.animationToPlay;
        else o->ResetAnimationToDefault();
        if (definition.activationSound != D::ActivationSound::Default) o->activationSoundToPlay = definition.activationSound;
        else o->ResetActivationToDefault();
        if (definition.idleSoundToPlay != D::IdleSound::DEFAULT) {
            o->idleSoundToPlay = definition.idleSoundToPlay;
        } else {
            o->ResetIdleSoundToDefault();
            // The model's own idle sound is written back into the definition, so the audio check
            // below sees it. If it stayed DEFAULT, the audio source would be switched off.
            definition.idleSoundToPlay = o->idleSoundToPlay;
        }
        if (definition.hitSoundToPlay != D::HitSound::DEFAULT) o->hitSoundToPlay = definition.hitSoundToPlay;
        else o->ResetHitSoundToDefault();
    }
    audioSource = go->GetComponentInChildren<AudioSource>(true);
    if (AudioSource* source = audioSource.Get()) {
        if (definition.idleSoundToPlay != HXObstacleDefinition::IdleSound::DEFAULT) {
            source->SetEnabled(true);
            source->SetClip(GameAudioController::GetIdleSound(o ? o->idleSoundToPlay : definition.idleSoundToPlay));
            source->loop = true;
            source->Play();
        } else {
            source->SetEnabled(false);
        }
    }
    animation = go->GetComponent<Animation>();
    if (Animation* clip = animation.Get(); clip && definition.animateOnActivationDistance) {
        // Shows the clip's first frame until the pet comes near.
        clip->Rewind();
        PlayClip(*clip);
        clip->Sample();
        clip->Stop();
    }
    vehicleLights = go->GetComponentInChildren<VehicleFlashLights>(true);
    // A reused model may arrive with its lamps still flashing.
    if (VehicleFlashLights* lights = vehicleLights.Get()) lights->StopFlash();
    objectCollider = go->GetComponentInChildren<BoxCollider>(true);
    // A fresh source has to pick up the current mute state, as its loop may already be running.
    MuteOrUnMute(GameAudioController::sfxMuted);
    Place();
}

// Distance the pet covers while the clip plays, used as extra reach so the clip starts earlier at
// higher speed: a 2 s clip at run speed 0.5 gives 1.0. Types 79 to 82 and models without a clip
// add nothing.
float HXObstacle::CalculateDistanceOnSpeed() const {
    const int type = static_cast<int>(definition.Type);
    if (type >= 79 && type <= 82) return 0.0f;
    const Animation* clip = animation.Get();
    const AnimationState* first = clip ? clip->GetStateAt(0) : nullptr;
    return first ? first->length() * TempData::playerRunSpeed : 0.0f;
}

// In the CupContest sub-theme a clip may start only while its cell is among the first four of the
// controller's list. Elsewhere, or once the cell is gone, there is no limit.
bool HXObstacle::AnimationAllowedOnCell() const {
    std::shared_ptr<stCell> c = cell.lock();
    if (!c || c->cellSubTheme != enCellSubTheme::CupContest) return true;
    CsDashmere* controller = CsDashmere::Instance.Get();
    if (!controller) return false;
    const auto& cells = controller->cells;
    for (std::size_t i = 0; i < cells.size() && i <= 3; ++i)
        if (cells[i] == c) return true;
    return false;
}

// The model's override wins over the definition, since the constructor has already resolved the
// default there.
void HXObstacle::PlayActivationSound() {
    GameObject* go = model.Get();
    ObstacleOverride* o = go ? go->GetComponent<ObstacleOverride>() : nullptr;
    GameAudioController::PlayActiviationSound(o ? o->activationSoundToPlay : definition.activationSound);
}

void HXObstacle::StopIdleSounds() {
    if (AudioSource* source = audioSource.Get()) source->SetEnabled(false);
}

// Changes the volume instead of stopping the source, so a looping idle sound keeps running and is
// heard again on unmute.
void HXObstacle::MuteOrUnMute(bool mute) {
    if (AudioSource* source = audioSource.Get()) source->volume = mute ? 0.0f : 1.0f;
}

// Disabled or inactive sources are skipped, so a sound ended by StopIdleSounds is not resumed when
// the game unpauses.
void HXObstacle::PauseOrPlay(bool paused) {
    AudioSource* source = audioSource.Get();
    if (!source || !source->enabled() || !source->gameObject().activeInHierarchy()) return;
    if (paused)
        source->Pause();
    else
        source->UnPause();
}

// Turns a north-facing offset in quarter turns about the vertical axis. For (2, 0, 5), East gives
// (5, 0, -2), South (-2, 0, -5) and West (-5, 0, 2). Must agree with the yaw added in RotReOrient,
// or models would face away from their path.
Vector3 HXObstacle::ReOrient(Vector3 v, enCellDir direction) {
    switch (direction) {
        case enCellDir::East: return {v.z, v.y, -v.x};
        case enCellDir::South: return {-v.x, v.y, -v.z};
        case enCellDir::West: return {-v.z, v.y, v.x};
        default: return v;
    }
}

// The yaw is not wrapped to 360: 300 facing East becomes 390. The nodes all get the same addition,
// so the differences between them, which the turning code steps through, stay as defined.
Vector3 HXObstacle::RotReOrient(Vector3 angles, enCellDir direction) {
    switch (direction) {
        case enCellDir::East: return {angles.x, angles.y + 90.0f, angles.z};
        case enCellDir::South: return {angles.x, angles.y + 180.0f, angles.z};
        case enCellDir::West: return {angles.x, angles.y + 270.0f, angles.z};
        default: return angles;
    }
}

// A corner is entered in the previous cell's direction, so its obstacles are laid out and measured
// along that one.
enCellDir HXObstacle::DistanceFacing() const {
    const bool corner = cellType == EnCellType::CornerLeft || cellType == EnCellType::CornerRight;
    return corner ? prevcellDir : cellDir;
}

// An index outside the list gives no offset, which puts the model on the cell centre.
Vector3 HXObstacle::PositionForNode(int i) const {
    if (i < 0 || i >= static_cast<int>(definition.PositionNodes.size())) return Vector3::zero();
    return ReOrient(definition.PositionNodes[static_cast<std::size_t>(i)], DistanceFacing());
}

Vector3 HXObstacle::RotationForNode(int i) const {
    if (i < 0 || i >= static_cast<int>(definition.RotationNodes.size())) return RotReOrient(Vector3::zero(), DistanceFacing());
    return RotReOrient(definition.RotationNodes[static_cast<std::size_t>(i)], DistanceFacing());
}

// Measured along the running axis alone and without sign, so 12 units ahead and 12 behind read the
// same. Reads cachedPosition, which must be refreshed first.
float HXObstacle::Distance() const {
    const Vector3 pet = TempData::playerPosition;
    return IsNorthSouth(DistanceFacing()) ? std::fabs(cachedPosition.z - pet.z) : std::fabs(cachedPosition.x - pet.x);
}

// On a straight stretch heading north, Distance measures z and this check measures x. The limit is
// exclusive: a pet exactly 5 units to the side is not aligned.
bool HXObstacle::isAligned() const {
    const bool corner = cellType == EnCellType::CornerLeft || cellType == EnCellType::CornerRight;
    // Sideways is taken in the other cell's frame than the distance.
    const enCellDir facing = corner ? cellDir : prevcellDir;
    const Vector3 pet = TempData::playerPosition;
    return IsNorthSouth(facing) ? std::fabs(cachedPosition.x - pet.x) < 5.0f : std::fabs(cachedPosition.z - pet.z) < 5.0f;
}

void HXObstacle::Place() {
    GameObject* go = model.Get();
    if (!go) return;
    go->GetTransform().SetPosition(cellCentre + animationPosition);
    go->GetTransform().SetRotation(Quaternion::Euler(animationRotation.x, animationRotation.y, animationRotation.z));
}

// Moves the offset toward the current node, reaching at most one node per call; whatever is left
// of the step on arrival is dropped. Returns false only for an unsupported wrap mode with two or
// more nodes. The caller writes the transform.
bool HXObstacle::AdvanceMovement(float dt) {
    const int count = static_cast<int>(definition.PositionNodes.size());
    if (count < 2) return true;
    const float speed = definition.MovementSpeed;
    switch (definition.NodeWrapMode) {
        case WrapMode::Once: {
            // After the last node the index equals the count and the obstacle rests there.
            if (currentMovementNode >= count) return true;
            const Vector3 target = PositionForNode(currentMovementNode);
            const Vector3 left = target - animationPosition;
            // One-way movement scales with the run speed: speed 10, dt 0.02 and run speed 0.5 give
            // a step of 0.1. The repeating modes below leave that factor out.
            const Vector3 step = left.Normalized() * (speed * dt * TempData::playerRunSpeed);
            // A zero-length leg has a zero step, which already covers it.
            if (step.Magnitude() >= left.Magnitude()) {
                animationPosition = target;
                ++currentMovementNode;
            } else {
                animationPosition = animationPosition + step;
            }
            return true;
        }
        case WrapMode::Loop:
        case WrapMode::PingPong: {
            if (currentMovementNode < 0 || currentMovementNode >= count) currentMovementNode = 0;
            const Vector3 target = PositionForNode(currentMovementNode);
            const Vector3 left = target - animationPosition;
            const Vector3 step = left.Normalized() * (speed * dt);
            // The rotation list may be shorter than the path; legs without an entry keep the
            // current angles.
            const bool hasRotation = currentMovementNode < static_cast<int>(definition.RotationNodes.size());
            if (step.Magnitude() >= left.Magnitude()) {
                animationPosition = target;
                if (hasRotation) animationRotation = RotationForNode(currentMovementNode);
                if (definition.NodeWrapMode == WrapMode::Loop) {
                    currentMovementNode = (currentMovementNode + 1) % count;
                } else {
                    currentMovementNode += pingPong ? -1 : 1;
                    if (currentMovementNode >= count) {
                        // Turns back without repeating the end node. With three nodes the targets
                        // run 0, 1, 2, then 3 becomes 1, then 0, then -1 becomes 1. Two nodes are
                        // the minimum for this to stay in range, which the count check at the top
                        // ensures.
                        currentMovementNode -= 2;
                        pingPong = !pingPong;
                    } else if (currentMovementNode < 0) {
                        currentMovementNode += 2;
                        pingPong = !pingPong;
                    }
                }
            } else {
                animationPosition = animationPosition + step;
                if (hasRotation)
                    animationRotation = LerpAngles(animationRotation, RotationForNode(currentMovementNode),
                                                   Mathf::Clamp01(dt * definition.RotationSpeed));
            }
            return true;
        }
        default: return false;
    }
}

// Turns at a steady rate in a straight line through the Euler angles, so the three axes arrive
// together. With RotationSpeed 180, dt 0.02 and run speed 0.5 a call turns 1.8 degrees.
void HXObstacle::AdvanceTurning(float dt) {
    const int count = static_cast<int>(definition.RotationNodes.size());
    if (count < 2 || currentRotationNode >= count) return;
    const Vector3 target = RotationForNode(currentRotationNode);
    const Vector3 left = target - animationRotation;
    const Vector3 step = left.Normalized() * (definition.RotationSpeed * dt * TempData::playerRunSpeed);
    if (step.Magnitude() >= left.Magnitude()) {
        animationRotation = target;
        ++currentRotationNode;
    } else {
        animationRotation = animationRotation + step;
    }
}

void HXObstacle::OnUpdate() {
    GameObject* go = model.Get();
    if (!go) {
        // Logged once per obstacle, as this branch is taken on each update while the model is
        // missing.
        if (!loggedMissingMesh) KVDebug::Log("object created without mesh");
        loggedMissingMesh = true;
        return;
    }
    // Distance and isAligned both read this cached position, so it has to be set before they are
    // called.
    cachedPosition = go->GetTransform().GetPosition();
    cachedDistance = Distance();
    cachedAlignment = isAligned();
    // 25600 is 160 squared, which spares the square root.
    if ((cachedPosition - TempData::playerPosition).SqrMagnitude() < 25600.0f && !go->activeSelf()) go->SetActive(true);
    const float dt = TempData::deltaTime;
    if (cachedDistance < definition.MovementActivationDistance) {
        // Without canMove this branch and the one below both leave, which holds back the clip and
        // the turning as well as the movement.
        if (!canMove) return;
        if (cachedAlignment) {
            if (definition.PositionNodes.size() >= 2) {
                if (VehicleFlashLights* lights = vehicleLights.Get()) lights->PlayFlash();
                if (!AdvanceMovement(dt)) {
                    Log::Error("Wrap mode not set correctly for obstacle (" + go->GetName() + ")");
                    return;
                }
                go->GetTransform().SetPosition(cellCentre + animationPosition);
            }
            // Outside the node check, so an obstacle that stands still also sounds once when the
            // pet comes near.
            if (!hasPlayedMovementActivation) {
                hasPlayedMovementActivation = true;
                PlayActivationSound();
            }
        }
    } else if (!canMove) {
        return;
    }
    const float near = definition.enableAnimateActivationDistance;
    if (definition.enableOnActivationDistance && !go->activeSelf() && cachedDistance < near && !shown && cachedAlignment) {
        shown = true;
        go->SetActive(true);
    }
    if (definition.disableOnActivationDistance && cachedDistance < near && !hidden && cachedAlignment) {
        hidden = true;
        go->SetActive(false);
    }
    if (definition.animateOnActivationDistance && !playedAnimationComponent) {
        // A setting of no starting speed leaves the reach unscaled.
        const float minSpeed = GameConstants::GameplayConstants::MinSpeed();
        const float scale = minSpeed > 0.0f ? TempData::playerRunSpeed / minSpeed : 1.0f;
        // The set distance grows with speed. With a distance of 20, minimum speed 0.4, run speed
        // 0.6 and a 1 s clip, the reach is 0.6 + 20 * 1.5 = 30.6.
        const float reach = CalculateDistanceOnSpeed() + near * scale;
        if (cachedDistance < reach && AnimationAllowedOnCell() && cachedAlignment) {
            // Set even when the model has no Animation, so the check is not repeated.
            playedAnimationComponent = true;
            if (Animation* clip = animation.Get()) {
                PlayActivationSound();
                PlayClip(*clip);
            }
        }
    }
    if (cachedDistance < definition.RotationActivationDistance && canMove && cachedAlignment) {
        if (definition.RotationNodes.size() >= 2) {
            if (definition.NodeWrapMode != WrapMode::Once) {
                Log::Error("Wrap mode not set correctly for obstacle (" + go->GetName() + ")");
                return;
            }
            AdvanceTurning(dt);
        }
        // Also applies the angles AdvanceMovement eased; with fewer than two rotation nodes the
        // current angles are written unchanged.
        go->GetTransform().SetRotation(Quaternion::Euler(animationRotation.x, animationRotation.y, animationRotation.z));
    }
}

// Tests a single point against the one box found at construction. The returned transform belongs
// to the model, so it should not be kept past Release. Layer 0 is the default layer.
Transform* HXObstacle::CheckIfCollides(Vector3 position, bool checkDefaultLayerOnly) {
    if (!model) return nullptr;
    BoxCollider* box = objectCollider.Get();
    if (!box) return nullptr;
    if (!box->bounds().Contains(position)) return nullptr;
    if (checkDefaultLayerOnly && box->layer() != 0) return nullptr;
    return &box->transform();
}

// The portal is told first, while the model and the cell are still referenced; a cell that is
// already gone counts as not visited. The references are cleared because the pool may hand the
// model to another obstacle.
void HXObstacle::Release() {
    if (PortalObstacle* gate = portalRef.Get()) {
        std::shared_ptr<stCell> c = cell.lock();
        gate->OnRelease(c && c->visited);
    }
    PoolingManager::Recycle(model.Get(), false);
    model.Reset();
    objectCollider.Reset();
    portalRef.Reset();
    cell.reset();
}
