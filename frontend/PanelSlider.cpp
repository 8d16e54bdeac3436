/*
 * Moves a panel between two anchored positions, either at once or as a routine that advances once
 * per frame. Both public calls go through FirstUse, which fills in the rectangle and the y values
 * before a position is used.
 */
#include "frontend/PanelSlider.h"

#include "core/TempData.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/RectTransform.h"

void PanelSlider::FirstUse() {
    if (setUp) return;
    setUp = true;
    myRect = gameObject().GetComponent<RectTransform>();
    if (!myRect) return;
    float y = myRect->anchoredPosition().y;
    onScreenPosition.y = y;
    offScreenPosition.y = y;
}

void PanelSlider::SlidePanel(bool slideOn) {
    FirstUse();
    // Slide uses myRect unchecked, so a panel without a rectangle must stop here.
    if (!gameObject().activeInHierarchy() || !myRect) return;
    // A new slide replaces one still running, so two never fight over the panel.
    StopRoutine(slide);
    slide = slideOn ? StartRoutine(Slide(offScreenPosition, onScreenPosition))
                    : StartRoutine(Slide(onScreenPosition, offScreenPosition));
}

void PanelSlider::SetPanel(bool setOn) {
    FirstUse();
    if (myRect) myRect->SetAnchoredPosition(setOn ? onScreenPosition : offScreenPosition);
}

Routine PanelSlider::Slide(Vector2 start, Vector2 target) {
    myRect->SetAnchoredPosition(start);
    float t = 0.0f;
    while (t < transitionDuration) {
        float f = Mathf::Clamp01(t / transitionDuration);
        myRect->SetAnchoredPosition(start + (target - start) * f);
        t += TempData::deltaTime;
        co_await NextFrame();
    }
    // The loop ends before the factor reaches 1, so this line lands the panel exactly; with a
    // duration of 0 it does the whole move.
    myRect->SetAnchoredPosition(target);
}
