/*
 * Keeps a touch rectangle over a point in the world. LateUpdate takes the main camera and
 * PlaceThrough projects FollowedPoint into the parent panel; without a camera, a target or a
 * parent rectangle the area stays where it was.
 */
#include "frontend/CameraTouchArea.h"

#include "engine/Camera.h"
#include "engine/MeshShape.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"

std::optional<Vector3> CameraTouchArea::FollowedPoint() const {
    const GameObject* go = target.Get();
    if (!go) return std::nullopt;
    const Transform& t = go->GetTransform();
    // The centre is in the mesh's own space, so it goes through the transform; the offset is added
    // afterwards and does not turn with the target.
    const MeshShape* look = go->GetComponent<MeshShape>();
    return (look ? t.TransformPoint(look->center) : t.GetPosition()) + offset;
}

bool CameraTouchArea::PlaceThrough(const Camera& camera) {
    RectTransform* rect = GetComponent<RectTransform>();
    const RectTransform* parent = rect ? rect->parentRect() : nullptr;
    const std::optional<Vector3> point = FollowedPoint();
    if (!rect || !parent || !point) return false;
    const Vector3 seen = camera.WorldToViewportPoint(*point);
    const Rect screen = parent->worldRect();
    // Behind the eye the projection mirrors: put the area well off the panel instead.
    const Vector2 at = seen.z > 0.0f ? Vector2{screen.x + seen.x * screen.width, screen.y + seen.y * screen.height}
                                     : Vector2{screen.x - screen.width, screen.y - screen.height};
    // The position is given from the panel's centre: on a panel 1000 wide starting at 0, a
    // viewport x of 0.75 is 750, so 250 is set.
    rect->SetAnchoredPosition(at - screen.center());
    return true;
}

// Shown again, it is over its thing before the next touch arrives.
void CameraTouchArea::OnEnable() { LateUpdate(); }

void CameraTouchArea::LateUpdate() {
    if (const Camera* camera = Camera::main()) PlaceThrough(*camera);
}
