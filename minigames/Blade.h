#pragma once
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/EventSystem.h"
#include "engine/SphereCollider.h"
#include "engine/TriggerListener.h"

class SwipeInputButton;

// The player's blade: a sphere trigger that follows the finger in the flight plane and cuts every
// sliceable object it touches. Every touch cuts; there is no speed test. Main thread.
class Blade : public Component, public TriggerListener {
public:
    Ref<GameObject> bladeTrail;
    Ref<SwipeInputButton> swipeButton;
    float minCuttingVelocity = 0.001f;  // a scene setting the touch test does not use
    bool gameEnded = false;
    Ref<SphereCollider> sphereCollider;
    Ref<Camera> cam;
    // The trail draws while set; it is switched on 0.1 s after a press so no streak joins the old spot.
    bool trailEmitting = false;

    static constexpr float TrailDelay = 0.1f;
    // Colliders nearer the camera than this depth are not sliceable.
    static constexpr float SliceableDepth = -1.0f;

    void StopInput();
    void Restart();

    // The finger's handlers, as the swipe surface calls them.
    void PointerDown(Vector2 screen);
    void Drag(Vector2 screen);
    void PointerUp();
    // The world point in the flight plane under a screen point.
    Vector3 FlightPlanePoint(Vector2 screen) const;

    void OnTriggerEnter(Collider& other) override;

protected:
    void Start() override;

private:
    void SetTrigger(bool on);
    Routine TrailOn();
};
