#pragma once
#include <functional>

#include "engine/Vector3.h"

class GameObject;

// Curve helpers of the coin layout and the screens' slide and scale tweens. Main thread.
class KVUtility {
public:
    // The point at t of the cubic Bezier curve from start to end with the two handles; t is not
    // limited to 0..1.
    static Vector3 CubicBezier(Vector3 start, Vector3 heightOne, Vector3 heightTwo, Vector3 end, float t) {
        float u = 1.0f - t;
        return start * (u * u * u) + heightOne * (3.0f * u * u * t) + heightTwo * (3.0f * u * t * t) + end * (t * t * t);
    }

    // The ease-in-out curve of the UI tweens: flat at both ends, for t in 0..1.
    static float EaseInOut(float t) { return t * t * (3.0f - 2.0f * t); }

    // Starts (or restarts) the object's position tween from its local position to `position`.
    static void TweenPositionEaseInOut(GameObject* object, float duration, Vector3 position);
    // Slides a panel by `offset`: with resetOnFinish a hide (away from its resting place, back there
    // when done), without it a show (in from the offset to its resting place). Repeated calls keep the
    // resting place of the first.
    static void TweenPositionEaseInOutWithOffset(GameObject* object, float duration, Vector3 position, Vector3 offset,
                                                 float delay, bool resetOnFinish, std::function<void()> onFinished);
    // Sets the scale to zero at once and grows it to `scale` after `delay`.
    static void TweenScaleEaseInOut(GameObject* object, float duration, Vector3 scale, float delay);
};
