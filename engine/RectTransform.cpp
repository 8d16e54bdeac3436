/*
 * Layout is worked out on demand: nothing is cached, so each query climbs the chain of parent
 * rectangles and sees changes at once. The stored values are the anchors, pivot, sizeDelta and the
 * Transform's local position; anchored position and offsets are converted from these. World
 * queries pass the corners of rect() through the Transform.
 */
#include "engine/RectTransform.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace {
Rect ParentRect(const RectTransform& rt) {
    RectTransform* parent = rt.parentRect();
    return parent ? parent->rect() : Rect{};
}

// The point is in the parent's own space, whose origin is the parent's pivot. For a parent 200
// wide with pivot 0.5, p.x is -100; anchors 0 to 1 and pivot 0.5 give -100 + 200 * 0.5 = 0.
Vector2 AnchorReference(const RectTransform& rt) {
    Rect p = ParentRect(rt);
    Vector2 anchor{rt.anchorMin.x + (rt.anchorMax.x - rt.anchorMin.x) * rt.pivot.x,
                   rt.anchorMin.y + (rt.anchorMax.y - rt.anchorMin.y) * rt.pivot.y};
    return {p.x + p.width * anchor.x, p.y + p.height * anchor.y};
}

// Takes the extremes of all four corners, as rotation can make any of them the outermost.
Rect Bounds(const Vector3* corners) {
    float xMin = corners[0].x, xMax = corners[0].x, yMin = corners[0].y, yMax = corners[0].y;
    for (int i = 1; i < 4; ++i) {
        xMin = std::min(xMin, corners[i].x);
        xMax = std::max(xMax, corners[i].x);
        yMin = std::min(yMin, corners[i].y);
        yMax = std::max(yMax, corners[i].y);
    }
    return {xMin, yMin, xMax - xMin, yMax - yMin};
}
}  // namespace

RectTransform* RectTransform::parentRect() const {
    GameObject* parent = gameObject().GetParent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::anchoredPosition() const {
    Vector3 local = transform().localPosition;
    return Vector2{local.x, local.y} - AnchorReference(*this);
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    Vector2 p = AnchorReference(*this) + value;
    // Writes through the reference and leaves z as it was.
    Vector3& local = transform().localPosition;
    local.x = p.x;
    local.y = p.y;
}

Vector2 RectTransform::offsetMin() const {
    const Vector2 position = anchoredPosition();
    return {position.x - sizeDelta.x * pivot.x, position.y - sizeDelta.y * pivot.y};
}

// With position 0, size 100 and pivot 0.5 the upper corner is at 50. Setting -70 makes sizeDelta
// 120 and the position -70 + 60 = -10, so the upper corner is still -10 + 60 = 50.
void RectTransform::SetOffsetMin(Vector2 value) {
    const Vector2 position = anchoredPosition();
    const Vector2 offsetMax{position.x + sizeDelta.x * (1.0f - pivot.x), position.y + sizeDelta.y * (1.0f - pivot.y)};
    sizeDelta = {offsetMax.x - value.x, offsetMax.y - value.y};
    SetAnchoredPosition({value.x + sizeDelta.x * pivot.x, value.y + sizeDelta.y * pivot.y});
}

Rect RectTransform::rect() const {
    Rect p = ParentRect(*this);
    // A parent 200 wide, anchors 0 to 1 and sizeDelta -20 give a width of 180.
    float w = p.width * (anchorMax.x - anchorMin.x) + sizeDelta.x;
    float h = p.height * (anchorMax.y - anchorMin.y) + sizeDelta.y;
    return {-pivot.x * w, -pivot.y * h, w, h};
}

// The inverse of the size formula in rect(); the pivot stays put and the edges move around it.
void RectTransform::SetSize(Vector2 value) {
    Rect p = ParentRect(*this);
    sizeDelta = {value.x - p.width * (anchorMax.x - anchorMin.x), value.y - p.height * (anchorMax.y - anchorMin.y)};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    Rect r = rect();
    const Transform& t = transform();
    corners[0] = t.TransformPoint({r.xMin(), r.yMin(), 0});
    corners[1] = t.TransformPoint({r.xMin(), r.yMax(), 0});
    corners[2] = t.TransformPoint({r.xMax(), r.yMax(), 0});
    corners[3] = t.TransformPoint({r.xMax(), r.yMin(), 0});
}

Rect RectTransform::worldRect() const {
    Vector3 corners[4];
    GetWorldCorners(corners);
    return Bounds(corners);
}

Rect RectTransform::RectIn(const Transform& space) const {
    Vector3 corners[4];
    GetWorldCorners(corners);
    for (auto& c : corners) c = space.InverseTransformPoint(c);
    return Bounds(corners);
}
