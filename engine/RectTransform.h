#pragma once
#include "engine/Component.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

// The rectangle of an interface object, in its parent's rectangle. Units are canvas units (pixels of a
// root canvas at scale 1), x right and y up. The object's Transform local position is the position of
// the pivot; the anchored position is that position measured from the anchor reference point (the
// anchors' point picked by the pivot) in the parent's rectangle, so tweens of the Transform and of the
// anchored position move the same thing. A parent without a RectTransform counts as a rectangle of
// size zero at its origin.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    // Size beyond the span of the anchors; with equal anchors it is the size.
    Vector2 sizeDelta{100.0f, 100.0f};

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);
    // The lower left corner measured from the lower left anchor. Setting it keeps the upper right
    // corner where it is, so the size changes.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 value);
    // The rectangle in the object's own space, the pivot at the origin.
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    // Changes sizeDelta so that the rectangle gets this size with the current anchors.
    void SetSize(Vector2 value);
    RectTransform* parentRect() const;

    // Corners in world space: bottom left, top left, top right, bottom right.
    void GetWorldCorners(Vector3 corners[4]) const;
    // The axis-aligned bounds of the world corners (x, y): what hit tests use.
    Rect worldRect() const;
    // The rectangle's bounds in another object's local space (x, y).
    Rect RectIn(const Transform& space) const;
};
