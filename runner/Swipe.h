#pragma once
#include "engine/Vector3.h"

// The gesture in progress: where the finger went down and where it is now, in screen pixels (z 0).
class Swipe {
public:
    // None: no swipe this frame; never raised.
    enum class SwipeDirection { Up = 0, Down = 1, Left = 2, Right = 3, None = 4 };

    // Pixels the finger must travel, strictly more, before a gesture is a swipe. Raw screen pixels.
    static constexpr float minSwipeDistance = 100.0f;

    explicit Swipe(Vector3 start) : swipeStart(start.x, start.y, 0.0f), swipeEnd(swipeStart) {}

    Vector3 swipeStart;
    Vector3 swipeEnd;
};
