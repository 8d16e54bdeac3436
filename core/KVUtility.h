#pragma once
#include "engine/Vector3.h"

// Curve helpers of the menus and the coin layout.
class KVUtility {
public:
    // The point at t of the cubic Bezier curve from start to end with the two handles; t is not
    // limited to 0..1.
    static Vector3 CubicBezier(Vector3 start, Vector3 heightOne, Vector3 heightTwo, Vector3 end, float t) {
        float u = 1.0f - t;
        return start * (u * u * u) + heightOne * (3.0f * u * u * t) + heightTwo * (3.0f * u * t * t) + end * (t * t * t);
    }
};
