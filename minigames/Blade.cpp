/*
 * Turns the swipe button's finger events into a moving sphere trigger. A press switches the
 * trigger on and places the blade under the finger, a drag moves it, and a release switches it
 * off. What the trigger meets reaches OnTriggerEnter, which asks the object to cut itself. The
 * fruit manager's endMinigame and restart events stop dragging and allow it again.
 */
#include "minigames/Blade.h"

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "frontend/GameAudioController.h"
#include "minigames/FruitMinigameManager.h"
#include "minigames/SliceableObject.h"
#include "runner/SwipeInputButton.h"

void Blade::Start() {
    if (!sphereCollider) sphereCollider = gameObject().GetComponent<SphereCollider>();
    if (!cam) cam = Camera::main();
    if (SwipeInputButton* button = swipeButton.Get()) {
        // Each handler tests the life token before it uses this, because the button and the
        // manager can outlive the blade. Events for which SingleFingerCheck returns true are
        // dropped.
        button->onPointerDown.Connect([this, life = LifeToken()](const PointerEventData& e) {
            if (*life && !SwipeInputButton::SingleFingerCheck(e)) PointerDown(e.position);
        });
        button->onDrag.Connect([this, life = LifeToken()](const PointerEventData& e, Vector2) {
            if (*life && !SwipeInputButton::SingleFingerCheck(e)) Drag(e.position);
        });
        button->onPointerUp.Connect([this, life = LifeToken()](const PointerEventData& e) {
            if (*life && !SwipeInputButton::SingleFingerCheck(e)) PointerUp();
        });
    }
    if (FruitMinigameManager* game = FruitMinigameManager::manager.Get()) {
        game->endMinigame.Connect([this, life = LifeToken()] {
            if (*life) StopInput();
        });
        game->restart.Connect([this, life = LifeToken()] {
            if (*life) Restart();
        });
    }
    // The trigger stays off until a press, so a resting blade cuts nothing.
    SetTrigger(false);
}

Vector3 Blade::FlightPlanePoint(Vector2 screen) const {
    const Camera* camera = cam.Get();
    if (!camera) return {0.0f, 0.0f, FruitMinigameManager::startingZpos};
    // The screen point at the depth of the flight plane (the camera looks along +z).
    const float depth = FruitMinigameManager::startingZpos - camera->transform().GetPosition().z;
    // The depth is a distance from the camera, not a world z: a camera at z -10 and a plane at z 0
    // give 10.
    Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, depth});
    // Set again exactly, so rounding in the conversion cannot move the blade off the plane.
    world.z = FruitMinigameManager::startingZpos;
    return world;
}

void Blade::PointerDown(Vector2 screen) {
    GameAudioController::PlayFruitGameSound(FruitMinigameSound::SwordSwing);
    SetTrigger(true);
    transform().SetPosition(FlightPlanePoint(screen));
    trailEmitting = false;
    if (GameObject* trail = bladeTrail.Get()) trail->SetActive(true);
    StartRoutine(TrailOn());
}

Routine Blade::TrailOn() {
    co_await Seconds(TrailDelay);
    trailEmitting = true;
}

void Blade::Drag(Vector2 screen) {
    if (gameEnded) return;
    transform().SetPosition(FlightPlanePoint(screen));
}

void Blade::PointerUp() {
    SetTrigger(false);
    if (GameObject* trail = bladeTrail.Get()) trail->SetActive(false);
}

void Blade::OnTriggerEnter(Collider& other) {
    // Only colliders at a z below -1 go on to be cut: one at -1.5 passes, one at -1 or 0 is
    // ignored.
    if (other.transform().GetPosition().z >= SliceableDepth) return;
    // The collider may sit on a child object, so the sliceable is looked up through the parents.
    if (SliceableObject* target = other.gameObject().GetComponentInParent<SliceableObject>()) target->Cut(transform());
}

void Blade::StopInput() {
    gameEnded = true;
    SetTrigger(false);
    if (GameObject* trail = bladeTrail.Get()) trail->SetActive(false);
}

void Blade::Restart() { gameEnded = false; }

void Blade::SetTrigger(bool on) {
    if (SphereCollider* sphere = sphereCollider.Get()) sphere->SetEnabled(on);
}
