/*
 * Shows a canvas some time after being enabled, then fades its text in. The wait runs on real time
 * but the fade on the run-time frame clock, so the fade stands still while that clock's delta is
 * zero.
 */
#include "frontend/WaitToShowCanvas.h"

#include "core/TempData.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Label.h"

namespace {
constexpr float kWaitSeconds = 1.8f;  // real time
constexpr float kFadeSeconds = 1.0f;
}  // namespace

void WaitToShowCanvas::OnEnable() {
    if (txt) txt->color = Color(1, 1, 1, 0);
    StartRoutine(Show());
}

void WaitToShowCanvas::OnDisable() {
    if (canvas) canvas->SetActive(false);
}

Routine WaitToShowCanvas::Show() {
    co_await RealSeconds(kWaitSeconds);
    if (canvas) canvas->SetActive(true);
    float t = 0.0f;
    while (t < kFadeSeconds) {
        t += TempData::deltaTime;
        if (txt) txt->color = Color(1, 1, 1, t / kFadeSeconds);
        co_await EndOfFrame();
    }
}
