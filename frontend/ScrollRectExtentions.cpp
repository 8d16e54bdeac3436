/*
 * Converts between two elements' spaces by way of world space, building each matrix from the chain
 * of parents.
 */
#include "frontend/ScrollRectExtentions.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"

namespace {
Matrix4x4 LocalToWorld(const Transform& t) {
    Matrix4x4 local = Matrix4x4::TRS(t.localPosition, t.localRotation, t.localScale);
    const Transform* parent = t.parent();
    return parent ? LocalToWorld(*parent) * local : local;
}
}  // namespace

Matrix4x4 ScrollRectExtentions::TransformTo(const Transform* from, const Transform* to) {
    if (!from || !to) return Matrix4x4::identity();
    // Applied right to left: out of from's space into the world, then into to's space.
    return LocalToWorld(*to).AffineInverse() * LocalToWorld(*from);
}

Rect ScrollRectExtentions::RectRelativeTo(const RectTransform* rect, const Transform* to) {
    if (!rect || !to) return {};
    Matrix4x4 m = TransformTo(&rect->transform(), to);
    Rect r = rect->rect();
    // A rectangle from (-50, -50) to (50, 50) under scale 2 and offset x = 100 becomes x 0, y
    // -100, 200 wide and 200 high.
    Vector3 min = m.MultiplyPoint3x4({r.xMin(), r.yMin(), 0});
    Vector3 max = m.MultiplyPoint3x4({r.xMax(), r.yMax(), 0});
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}
