#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ScriptHooks.h"
#include "engine/Vector2.h"

class GameObject;

// One pointer's event: positions in screen pixels, which are the world units of the interface
// (a root canvas sits at scale 1 over the screen, origin bottom left).
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta;
    GameObject* pressed = nullptr;  // the target the pointer went down on
};

// A component that wants raw pointer events on its object or below it. The event system calls the
// nearest handler above the topmost target, on the main thread, during the Input phase of a frame.
class PointerEventHandler : public Component {
public:
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    // To the handler that took the down, wherever the pointer is released.
    virtual void OnPointerUp(const PointerEventData&) {}
    // To the handler that took the down, once per press, when the held pointer first moves to where
    // the topmost target is no longer the handler's object or below it; before that move's OnDrag.
    virtual void OnPointerExit(const PointerEventData&) {}
};

// Routes pointers to the interface. Each frame, in FramePhase::Input, touches (by finger id) and the
// left mouse button (pointer -1) go to the topmost raycast target under them: the highest canvas sort
// order first, then the later object in drawing order (depth first, later siblings on top). Targets are
// active objects with a RectTransform under a canvas that carry a Button, or an Image or Label with
// raycastTarget set, and whose canvas groups block raycasts. A release over the same button that took
// the press clicks it (Button::Press, which honours interactable groups). Nothing is delivered while
// no event system object is active and enabled (the scene's switch).
class EventSystem : public Component {
public:
    // The event system created last; empty once it is destroyed.
    static inline Ref<EventSystem> current;

    EventSystem();
    ~EventSystem() override;

    // An event system exists and is active and enabled.
    static bool IsOn();

    // Raycast targets under the point, topmost first.
    static std::vector<GameObject*> RaycastAll(Vector2 point);
    static GameObject* RaycastTopmost(Vector2 point);

    // The pointer path shared by touches, the mouse and the script's tap. Return whether a button was
    // clicked (PointerUp) or a target was hit (PointerDown).
    static bool PointerDown(int pointerId, Vector2 position);
    static void PointerDrag(int pointerId, Vector2 position);
    static bool PointerUp(int pointerId, Vector2 position);

    // The headless `tap PATH`: a press and release at the centre of the object's rectangle through the
    // pointer path; when nothing is pressed the message says why (hidden, covered, blocked, off).
    static ScriptHooks::TapOutcome Tap(const std::string& path);
    // Installs Tap as the script player's tap handler.
    static void RegisterScriptHooks();

    // Forgets pointers held down (a test or a scene change).
    static void ResetPointers();
};
