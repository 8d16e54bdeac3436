/*
 * Converts between an object's local pose and world space. Only the local position, rotation and
 * scale are stored; parents and children come from the owning GameObject, and world values are
 * worked out on each call by recursion up the parents. Points are scaled, then rotated, then
 * moved, and the inverse undoes those steps in reverse from the root down. World setters turn
 * their value into the parent's space and write the local field. PoseVersion is the exception to
 * recomputing: it keeps a stamp that tells callers whether a pose has changed.
 */
#include "engine/Transform.h"

#include <cstring>

#include "engine/GameObject.h"

namespace {
template <typename T>
bool SameBits(const T& a, const T& b) {
    // Compares bytes and not values: a NaN equals itself here, so a pose holding one does not look
    // changed on each pass, while 0 and -0 count as different.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

Transform* Transform::parent() const {
    GameObject* p = owner->GetParent();
    return p ? &p->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    owner->SetParent(newParent ? &newParent->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const { return static_cast<int>(owner->ChildCount()); }

Transform* Transform::GetChild(int index) const {
    GameObject* child = owner->GetChild(static_cast<std::size_t>(index));
    return child ? &child->GetTransform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* found = owner->FindChild(path);
    return found ? &found->GetTransform() : nullptr;
}

int Transform::GetSiblingIndex() const { return owner->GetSiblingIndex(); }
void Transform::SetSiblingIndex(int index) { owner->SetSiblingIndex(index); }
void Transform::SetAsLastSibling() { owner->SetSiblingIndex(1 << 30); }

Vector3 Transform::TransformPoint(Vector3 local) const {
    // With scale 2, no rotation and position (1, 0, 0), local (3, 0, 0) becomes (7, 0, 0) in the
    // parent's space; the parent then carries it further up.
    Vector3 p = localRotation * Vector3::Scale(localScale, local) + localPosition;
    const Transform* up = parent();
    return up ? up->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* up = parent();
    Vector3 p = up ? up->InverseTransformPoint(world) : world;
    p = localRotation.Inverse() * (p - localPosition);
    // An axis with scale 0 flattens all points onto one value and has no inverse; it gives 0 here
    // instead of an infinity or NaN.
    auto safe = [](float v) { return v == 0.0f ? 0.0f : 1.0f / v; };
    return {p.x * safe(localScale.x), p.y * safe(localScale.y), p.z * safe(localScale.z)};
}

Vector3 Transform::GetPosition() const {
    const Transform* up = parent();
    // localPosition is already in the parent's space, so the object's own rotation and scale play
    // no part.
    return up ? up->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
    const Transform* up = parent();
    localPosition = up ? up->InverseTransformPoint(world) : world;
}

Quaternion Transform::GetRotation() const {
    const Transform* up = parent();
    return up ? up->GetRotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quaternion world) {
    const Transform* up = parent();
    // Takes the parent's rotation off from the left, matching the order in GetRotation;
    // normalizing keeps rounding errors from building up over repeated sets.
    localRotation = up ? (up->GetRotation().Inverse() * world).Normalized() : world;
}

// Multiplies scales per axis and ignores rotation. Under a parent scaled (2, 1, 1), a child turned
// 90 degrees about z still reports x doubled, although its x axis lies along the parent's y.
Vector3 Transform::GetLossyScale() const {
    const Transform* up = parent();
    return up ? Vector3::Scale(up->GetLossyScale(), localScale) : localScale;
}

void Transform::Translate(Vector3 delta, bool worldSpace) {
    if (worldSpace) {
        SetPosition(GetPosition() + delta);
    } else {
        SetPosition(GetPosition() + TransformDirection(delta));
    }
}

void Transform::Rotate(Vector3 eulerDegrees, bool worldSpace) {
    Quaternion q = Quaternion::Euler(eulerDegrees);
    if (worldSpace) {
        // Multiplying on the left turns about the world axes; on the right, as below, about the
        // object's own axes.
        SetRotation(q * GetRotation());
    } else {
        localRotation = (localRotation * q).Normalized();
    }
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
    Vector3 dir = worldTarget - GetPosition();
    // A target within about a millionth of a unit gives no usable direction, so the rotation stays
    // as it is.
    if (dir.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    // Turns the offset from the point: around (2, 0, 0), half a turn about y takes (5, 0, 0) to
    // (-1, 0, 0). The same turn is then applied to the rotation, so the object keeps its facing
    // relative to the point.
    SetPosition(point + q * (GetPosition() - point));
    SetRotation((q * GetRotation()).Normalized());
}

// Gives a number that stays the same while this pose and those of its ancestors are unchanged.
// Within one pass the first answer is reused, so a transform moved after that shows a new version
// only under another pass value. Version 0 means not stamped yet.
std::uint64_t Transform::PoseVersion(std::uint64_t pass) const {
    PoseStamp& s = poseStamp;
    if (s.version != 0 && s.pass == pass) return s.version;
    const Transform* up = parent();
    const std::uint64_t upVersion = up ? up->PoseVersion(pass) : 0;
    // A parent's move reaches its children through the version: if the parent goes from 5 to 6, a
    // child stamped with 5 takes a new number too, even with its local fields untouched.
    if (s.version == 0 || up != s.parent || upVersion != s.parentVersion || !SameBits(localPosition, s.position) ||
        !SameBits(localRotation, s.rotation) || !SameBits(localScale, s.scale)) {
        s.position = localPosition;
        s.rotation = localRotation;
        s.scale = localScale;
        s.parent = up;
        s.parentVersion = upVersion;
        s.version = ++poseVersions;
    }
    // Stored for unchanged poses as well, so other children asking in this pass do not climb the
    // hierarchy again.
    s.pass = pass;
    return s.version;
}
