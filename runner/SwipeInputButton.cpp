/*
 * Turns raw pointer events into signals while tracking one press at a time. A press resets the
 * drag and cancel flags, which later events of that press then set or read.
 */
#include "runner/SwipeInputButton.h"

#include "core/TempData.h"

void SwipeInputButton::OnPointerDown(const PointerEventData& eventData) {
    isPressed = true;
    wasDragged = false;
    wasCancelled = false;
    StartPosition = eventData.position;
    ReleasePosition = eventData.position;
    time = TempData::time;
    onPointerDown.Raise(eventData);
}

void SwipeInputButton::OnDrag(const PointerEventData& eventData) {
    wasDragged = true;
    // wasDragged is set even when the drag is no longer reported, so onClick still tells a dragged
    // press.
    if (!wasCancelled) onDrag.Raise(eventData, eventData.position);
}

void SwipeInputButton::OnPointerUp(const PointerEventData& eventData) {
    isPressed = false;
    ReleasePosition = eventData.position;
    onPointerUp.Raise(eventData);
    // Up is raised before click. With clickTime 0.5, a press at 10.0 s released at 10.4 s clicks;
    // at 10.5 s it doesn't.
    if (TempData::time - time < clickTime) onClick.Raise(eventData, wasDragged);
}

void SwipeInputButton::OnPointerExit(const PointerEventData& eventData) {
    onCancel.Raise(eventData);
    if (onCancelStopsDrag) wasCancelled = cancelStopsDrag;
}
