/*
 * Derives the scale from the absolute clock rather than adding steps, so no error builds up and
 * objects with equal settings move in step.
 */
#include "frontend/ScaleBreathe.h"

#include <cmath>

#include "core/TempData.h"
#include "engine/GameObject.h"

namespace {
// Rises from 0 to length and falls back every 2 × length; a zero length stays 0.
float PingPong(float t, float length) {
    if (length == 0.0f) return 0.0f;
    float l = std::fabs(length);
    float period = 2.0f * l;
    float r = t - std::floor(t / period) * period;
    // With length 0.2 and t 0.3 the period is 0.4, r is 0.3 and the result 0.1, on the way down. A
    // negative length gives a negative offset, so a large scale below normal shrinks the object.
    return std::copysign(l - std::fabs(r - l), length);
}
}  // namespace

void ScaleBreathe::Update() {
    if (!gameObject().activeInHierarchy()) return;
    float t = TempData::time * speed;
    transform().localScale = {normalScale.x + PingPong(t, largeScale.x - normalScale.x),
                              normalScale.y + PingPong(t, largeScale.y - normalScale.y),
                              normalScale.z + PingPong(t, largeScale.z - normalScale.z)};
}
