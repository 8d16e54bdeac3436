#pragma once
#include "engine/ScrollRect.h"

// A scroll view that can be stopped and flicked by code (the looping carousel).
class CustomScrollRect : public ScrollRect {
public:
    // Ends the drag in progress: the content stops following the finger until a new drag begins.
    void ForceEndDrag() { OnEndDrag(); }
    void StopVelocity() { velocity = {0.0f, 0.0f}; }
    // The horizontal velocity becomes speed (units per second); the vertical one stays.
    void Accelerate(float speed) { velocity.x = speed; }
};
