#pragma once
#include "engine/Vector2.h"
#include "engine/Vector3.h"

class GameObject;
class RectTransform;
struct PointerEventData;

// Shared helpers of the treatment panels: rectangle overlap on screen, touch points in canvas units
// and stopping the tweens of a panel. Main thread.
class FirstAidGeometry {
public:
    // The two rectangles' screen bounds overlap (touching edges count); false when either is missing.
    static bool Overlap(const RectTransform* a, const RectTransform* b);
    // The event's screen point in canvas units, origin at the canvas centre.
    static Vector3 CanvasPoint(const PointerEventData& eventData);
    // Stops the tweens of the object and of everything below it, without their callbacks.
    static void StopTweensBelow(GameObject* root);
    // Moves the object to a point given in the local space of `space` (a panel), whatever its parent.
    static void PlaceIn(GameObject* object, const GameObject* space, Vector3 point);
    // The object's position in the local space of `space`.
    static Vector3 PositionIn(const GameObject* object, const GameObject* space);
};
