#pragma once
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Signal.h"
#include "engine/Vector2.h"

// The touch area over the pet: turns pointer events into a delayed press, drags and a release for
// petting, brushing and the house. Points are screen pixels. Main thread.
class PettingDetector : public PointerEventHandler {
public:
    // Seconds a press is held back before onPointerDown, so a drag can mark it first.
    static constexpr float PressDelay = 0.5f;
    // Canvas units the hand sits above the finger.
    static constexpr float HandLift = 100.0f;

    Vector2 lastPosition;
    Signal<Vector2, Vector2> onDrag;             // previous point, current point
    Signal<bool, bool> onPointerUp;              // currentlyPetting, hasHiddenMenus
    Signal<bool, bool> onPointerDown;            // playerLetGo, draggedDuringPress
    bool hasHiddenMenus = false;
    bool currentlyPetting = false;
    bool playerLetGo = false;
    bool draggedDuringPress = false;
    // A finger went down here and has not lifted yet: any movement of it drags the pet.
    bool pressed = false;
    Ref<GameObject> handSprite;

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;

private:
    Routine HoldCheck();
    void PlaceHand(Vector2 point);
};
