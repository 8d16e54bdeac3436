#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/RECoinSetData.h"
#include "engine/KVLevelDocument.h"
#include "engine/Vector3.h"
#include "runner/HXObstacleDefinition.h"
#include "core/records/HXObstacleType.h"

// An obstacle of an editor tile, as the tile file stores it. The obstacle objects that show it
// subscribe and are told of every change, in subscription order. The record owns its coin sets;
// their addresses stay valid while they are in the list. Main thread.
class REObstacleData {
public:
    class Subscriber {
    public:
        virtual ~Subscriber() = default;
        virtual void OnObstacleTypeChanged(HXObstacleType type) { (void)type; }
        virtual void OnScaleChanged(float value) { (void)value; }
        virtual void OnSpeedChanged(float value) { (void)value; }
        virtual void OnRotationSpeedChanged(float value) { (void)value; }
        virtual void OnActivationDistanceChanged(float value) { (void)value; }
        virtual void OnRotationActivationDistanceChanged(float value) { (void)value; }
        virtual void OnEnableAnimateActivationDistanceChanged(float value) { (void)value; }
        // Start and end, after either changed.
        virtual void OnPositionsChanged(Vector3 start, Vector3 end) {
            (void)start;
            (void)end;
        }
        virtual void OnRotationsChanged(Vector3 start, Vector3 end) {
            (void)start;
            (void)end;
        }
        // The animation override or one of the three sounds changed.
        virtual void OnAnimationOrSoundChanged() {}
        // A coin set is reported once it is in the list, and removed just before it leaves.
        virtual void OnCoinSetCreated(RECoinSetData& set) { (void)set; }
        virtual void OnCoinSetRemoved(const RECoinSetData& set) { (void)set; }
    };

    REObstacleData() = default;
    // The editor's duplicate: every value but the scale and rotation speed (back to 1) and the
    // coin sets (not copied); a set enable and disable pair keeps only the disable switch.
    // No subscribers.
    static REObstacleData Duplicate(const REObstacleData& source);
    REObstacleData(REObstacleData&&) = default;
    REObstacleData& operator=(REObstacleData&&) = default;

    // Reads one obstacle record; nullopt (with the reason) when its type is no obstacle name or
    // one of its vectors does not parse, so that the tile reader skips it. Reading stores the
    // three activation switches as they stand, both enable and disable included.
    static std::optional<REObstacleData> FromJSONNode(KVLevelNode node, std::string& reason);

    // Each setter stores a different value and tells every subscriber; an equal one does nothing.
    HXObstacleType ObsType() const { return obsType; }
    void SetObsType(HXObstacleType value);
    float Scale() const { return scale; }
    void SetScale(float value);
    float Speed() const { return speed; }
    void SetSpeed(float value);
    float RotationSpeed() const { return rotationSpeed; }
    void SetRotationSpeed(float value);
    float ActivationDistance() const { return activationDistance; }
    void SetActivationDistance(float value);
    float RotationActivationDistance() const { return rotationActivationDistance; }
    void SetRotationActivationDistance(float value);
    float EnableAnimateActivationDistance() const { return enableAnimateActivationDistance; }
    void SetEnableAnimateActivationDistance(float value);
    // Setting enable clears disable and the other way round; none of the three notifies.
    bool EnableOnActivationDistance() const { return enableOnActivationDistance; }
    void SetEnableOnActivationDistance(bool value);
    bool DisableOnActivationDistance() const { return disableOnActivationDistance; }
    void SetDisableOnActivationDistance(bool value);
    bool AnimateOnActivationDistance() const { return animateOnActivationDistance; }
    void SetAnimateOnActivationDistance(bool value);
    // Relative to the tile; rotations are Euler angles in degrees.
    Vector3 StartPosition() const { return startPosition; }
    void SetStartPosition(Vector3 value);
    Vector3 EndPosition() const { return endPosition; }
    void SetEndPosition(Vector3 value);
    Vector3 StartRotation() const { return startRotation; }
    void SetStartRotation(Vector3 value);
    Vector3 EndRotation() const { return endRotation; }
    void SetEndRotation(Vector3 value);
    HXObstacleDefinition::AnimationType AnimationOverride() const { return animationOverride; }
    void SetAnimationOverride(HXObstacleDefinition::AnimationType value);
    HXObstacleDefinition::HitSound HitSound() const { return hitSound; }
    void SetHitSound(HXObstacleDefinition::HitSound value);
    HXObstacleDefinition::IdleSound IdleSound() const { return idleSound; }
    void SetIdleSound(HXObstacleDefinition::IdleSound value);
    HXObstacleDefinition::ActivationSound ActivationSound() const { return activationSound; }
    void SetActivationSound(HXObstacleDefinition::ActivationSound value);

    std::vector<std::unique_ptr<RECoinSetData>> CoinSetData;
    // Appended and reported to the subscribers.
    RECoinSetData& CreateNewCoinSet();
    RECoinSetData& DuplicateCoinSet(const RECoinSetData& source);
    // Removes the set when the list holds it (reported first); otherwise nothing.
    void RemoveCoinSet(const RECoinSetData& set);

    std::vector<Subscriber*> SubscribedObstacles;
    void Subscribe(Subscriber* subscriber);
    void Unsubscribe(Subscriber* subscriber);

    // The compact obstacle record; old names are written as the current names of their numbers.
    std::string ConstructJSONString() const;

private:
    RECoinSetData& AppendCoinSet(std::unique_ptr<RECoinSetData> set);

    HXObstacleType obsType = HXObstacleType::City3LBarricade;
    float scale = 1.0f;
    float speed = 1.0f;
    float rotationSpeed = 1.0f;
    float activationDistance = 0.0f;
    float rotationActivationDistance = 0.0f;
    float enableAnimateActivationDistance = 0.0f;
    bool enableOnActivationDistance = false;
    bool disableOnActivationDistance = false;
    bool animateOnActivationDistance = false;
    Vector3 startPosition;
    Vector3 endPosition;
    Vector3 startRotation;
    Vector3 endRotation;
    HXObstacleDefinition::AnimationType animationOverride = HXObstacleDefinition::AnimationType::Default;
    HXObstacleDefinition::HitSound hitSound = HXObstacleDefinition::HitSound::DEFAULT;
    HXObstacleDefinition::IdleSound idleSound = HXObstacleDefinition::IdleSound::DEFAULT;
    HXObstacleDefinition::ActivationSound activationSound = HXObstacleDefinition::ActivationSound::Default;
};
