/*
 * Follows pointer 0 and ignores other pointers in all three handlers. A press places the hand and
 * may start HoldCheck, which reports half a second later; drags and the release are reported at
 * once. The flags currentlyPetting and hasHiddenMenus are only read here.
 */
#include "petcare/PettingDetector.h"

#include "core/TempData.h"
#include "engine/RectTransform.h"

void PettingDetector::PlaceHand(Vector2 point) {
    GameObject* hand = handSprite.Get();
    if (!hand) return;
    const Vector3 canvas = TempData::ConvertTouchToScreenSpace(point);
    if (auto* rect = hand->GetComponent<RectTransform>()) rect->SetAnchoredPosition(Vector2{canvas.x, canvas.y + HandLift});
}

void PettingDetector::OnPointerDown(const PointerEventData& eventData) {
    if (eventData.pointerId != 0) return;
    playerLetGo = false;
    pressed = true;
    lastPosition = eventData.position;
    PlaceHand(eventData.position);
    if (!currentlyPetting && !hasHiddenMenus) StartRoutine(HoldCheck());
}

Routine PettingDetector::HoldCheck() {
    co_await Seconds(PressDelay);
    // The flags are read after the wait, so a finger lifted 0.2 seconds into the press is reported
    // with playerLetGo true.
    onPointerDown.Raise(playerLetGo, draggedDuringPress);
    draggedDuringPress = false;
}

void PettingDetector::OnDrag(const PointerEventData& eventData) {
    if (eventData.pointerId != 0) return;
    PlaceHand(eventData.position);
    // The hand appears on the first movement; a press alone only puts it in place.
    if (GameObject* hand = handSprite.Get(); hand && !currentlyPetting) hand->SetActive(true);
    draggedDuringPress = true;
    // Raised before lastPosition is overwritten, so listeners get both ends of the step.
    onDrag.Raise(lastPosition, eventData.position);
    lastPosition = eventData.position;
}

void PettingDetector::OnPointerUp(const PointerEventData& eventData) {
    if (eventData.pointerId != 0) return;
    playerLetGo = true;
    pressed = false;
    if (GameObject* hand = handSprite.Get()) hand->SetActive(false);
    onPointerUp.Raise(currentlyPetting, hasHiddenMenus);
}
