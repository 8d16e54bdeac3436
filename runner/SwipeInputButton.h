#pragma once
#include "engine/EventSystem.h"
#include "engine/Signal.h"
#include "engine/Vector2.h"

// A screen element that reports press, drag, release, quick click and leaving of a pointer over it;
// the drag controls of the house and the minigames are built from it. Pointer events come from the
// event system during the Input phase; press times are TempData::time, the game's frame clock.
class SwipeInputButton : public PointerEventHandler {
public:
    // A release sooner than this after the press is also a click. Seconds.
    static constexpr float clickTime = 0.5f;

    // True for every pointer but the first (pointer id not 0): listeners ignore those, so only the
    // first finger drives a drag control.
    static bool SingleFingerCheck(const PointerEventData& eventData) { return eventData.pointerId != 0; }

    bool isPressed = false;
    bool wasDragged = false;
    bool wasCancelled = false;  // this press's drag is no longer reported
    bool cancelStopsDrag = false;
    bool onCancelStopsDrag = true;  // whether leaving applies cancelStopsDrag at all
    Vector2 StartPosition;
    Vector2 ReleasePosition;
    float time = 0.0f;

    Signal<const PointerEventData&> onPointerDown;
    Signal<const PointerEventData&> onPointerUp;
    Signal<const PointerEventData&, bool> onClick;  // bool: the press was dragged
    Signal<const PointerEventData&, Vector2> onDrag;
    Signal<const PointerEventData&> onCancel;

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnPointerExit(const PointerEventData& eventData) override;
};
