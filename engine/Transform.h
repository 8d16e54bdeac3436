#pragma once
#include <cstdint>
#include <string_view>

#include "engine/Quaternion.h"
#include "engine/Vector3.h"

class GameObject;

// Position, rotation and scale of a game object relative to its parent. The hierarchy itself (parent,
// ordered children) is kept by GameObject; Transform forwards to it.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner(&owner) {}

    GameObject& gameObject() const { return *owner; }
    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    // Relative path of child names, "A/B".
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    Vector3 localPosition = Vector3::zero();
    Quaternion localRotation = Quaternion::identity();
    Vector3 localScale = Vector3::one();

    Vector3 GetPosition() const;
    void SetPosition(Vector3 world);
    Quaternion GetRotation() const;
    void SetRotation(Quaternion world);
    Vector3 GetEulerAngles() const { return GetRotation().EulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 GetLocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { localRotation = Quaternion::Euler(e); }
    Vector3 GetLossyScale() const;

    Vector3 Forward() const { return GetRotation() * Vector3::forward(); }
    Vector3 Right() const { return GetRotation() * Vector3::right(); }
    Vector3 Up() const { return GetRotation() * Vector3::up(); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return GetRotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return GetRotation().Inverse() * world; }

    void Translate(Vector3 delta, bool worldSpace = false);
    void Rotate(Vector3 eulerDegrees, bool worldSpace = false);
    void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::up());
    void RotateAround(Vector3 point, Vector3 axis, float degrees);

    // A number that changes whenever the world pose may have changed: the local position, rotation or
    // scale (any bit of them), the parent, or any ancestor's. Within one pass (NewPosePass) each
    // transform is checked once and later calls trust that answer, so a pass must not span a move.
    std::uint64_t PoseVersion(std::uint64_t pass) const;
    static std::uint64_t NewPosePass() { return ++posePasses; }

private:
    // The locals and parent the version was last given for.
    struct PoseStamp {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        const Transform* parent = nullptr;
        std::uint64_t parentVersion = 0;
        std::uint64_t version = 0;  // 0: never checked
        std::uint64_t pass = 0;
    };

    GameObject* owner;
    mutable PoseStamp poseStamp;
    static inline std::uint64_t posePasses = 0;
    static inline std::uint64_t poseVersions = 0;
};
