/*
 * Runs one endless routine per enable, whose handle OnDisable uses to stop it. A single progress
 * value f carries over between the phases: the rise ends at bounceTime, where the fall starts, and
 * the fall ends at 0, where the settling starts.
 */
#include "frontend/ScaleBounce.h"

#include <algorithm>

#include "core/TempData.h"
#include "engine/Transform.h"

void ScaleBounce::OnEnable() { bounce = StartRoutine(Bounce()); }

// The scale stays where the bounce left it.
void ScaleBounce::OnDisable() { StopRoutine(bounce); }

// bounceTime must be above zero because each phase divides by it; at 0.2 the rise and fall take
// 0.2 seconds each and the settling 0.1.
Routine ScaleBounce::Bounce() {
    co_await Seconds(delay);
    Transform& t = transform();
    for (;;) {
        float f = 0.0f;
        do {
            f = std::min(f + TempData::deltaTime, bounceTime);
            t.localScale = normalScale + (largeScale - normalScale) * (f / bounceTime);
            co_await NextFrame();
        } while (f < bounceTime);
        do {
            f = std::max(f - TempData::deltaTime, 0.0f);
            t.localScale = smallScale + (largeScale - smallScale) * (f / bounceTime);
            co_await NextFrame();
        } while (f > 0.0f);
        float half = bounceTime / 2.0f;
        do {
            f = std::min(f + TempData::deltaTime, half);
            t.localScale = smallScale + (normalScale - smallScale) * (f / half);
            co_await NextFrame();
        } while (f < half);
        co_await RealSeconds(waitTime);
    }
}
