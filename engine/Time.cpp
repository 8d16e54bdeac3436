/*
 * Turns each frame's real seconds into capped, scaled and real totals, so game time can fall
 * behind real time.
 */
#include "engine/Time.h"

#include <algorithm>

void Time::ResetForTests() {
    delta = 0.0f;
    unscaledDelta = 0.0f;
    scaledTime = 0.0;
    unscaledTotal = 0.0;
    realTotal = 0.0;
    frames = 0;
    scale = 1.0f;
    targetRate = -1;
    maxDelta = 1.0f / 3.0f;
    fixedDelta = 0.02f;
    held = false;
}

void Time::Advance(float realDelta) {
    realDelta = std::max(realDelta, 0.0f);
    realTotal += realDelta;
    // With the default cap, a 2 s stall adds 1/3 s here but 2 s to realTotal.
    unscaledDelta = held ? 0.0f : std::min(realDelta, maxDelta);
    delta = unscaledDelta * scale;
    unscaledTotal += unscaledDelta;
    scaledTime += delta;
    ++frames;
}
