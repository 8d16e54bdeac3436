#pragma once
#include "engine/Matrix4x4.h"
#include "engine/Rect.h"

class RectTransform;
class Transform;

// Geometry between interface elements: points and rectangles of one element in another's space.
class ScrollRectExtentions {
public:
    // Maps points of from's local space into to's local space; the identity when either is missing.
    static Matrix4x4 TransformTo(const Transform* from, const Transform* to);
    // The rectangle's corners (xMin, yMin) and (xMax, yMax) mapped into the transform's space; the zero
    // rectangle when either is missing.
    static Rect RectRelativeTo(const RectTransform* rect, const Transform* to);
};
