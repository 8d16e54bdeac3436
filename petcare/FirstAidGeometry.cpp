/*
 * Rectangle, touch and tween helpers that keep no state of their own. PlaceIn and PositionIn are
 * inverses: one turns a point in a panel's local space into a world position, the other reads a
 * world position back into that space. Objects with different parents can thus share one set of
 * coordinates.
 */
#include "petcare/FirstAidGeometry.h"

#include "core/TempData.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Tweens.h"

bool FirstAidGeometry::Overlap(const RectTransform* a, const RectTransform* b) {
    if (!a || !b) return false;
    const Rect ra = a->worldRect();
    const Rect rb = b->worldRect();
    // RectOverlap takes centres and full sizes.
    const Vector2 ca = ra.center();
    const Vector2 cb = rb.center();
    return TempData::RectOverlap({ca.x, ca.y, ra.width, ra.height}, {cb.x, cb.y, rb.width, rb.height});
}

Vector3 FirstAidGeometry::CanvasPoint(const PointerEventData& eventData) {
    return TempData::ConvertTouchToScreenSpace(eventData.position);
}

void FirstAidGeometry::StopTweensBelow(GameObject* root) {
    if (!root) return;
    Tweens::Stop(root);
    for (GameObject* child : root->GetChildren()) StopTweensBelow(child);
}

void FirstAidGeometry::PlaceIn(GameObject* object, const GameObject* space, Vector3 point) {
    if (!object) return;
    // Without a space the point is taken as the object's own local position, and PositionIn
    // mirrors this.
    if (!space) {
        object->GetTransform().localPosition = point;
        return;
    }
    object->GetTransform().SetPosition(space->GetTransform().TransformPoint(point));
}

Vector3 FirstAidGeometry::PositionIn(const GameObject* object, const GameObject* space) {
    if (!object) return {};
    if (!space) return object->GetTransform().localPosition;
    return space->GetTransform().InverseTransformPoint(object->GetTransform().GetPosition());
}
