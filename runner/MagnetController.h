#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/TriggerListener.h"

class Collider;
class Transform;

// The magnet helmet holder on a pet model. Its object carries a trigger volume: an obstacle
// passing through it counts as dodged for the per-run challenge (ducked or jumped). Main thread.
class MagnetController : public Component, public TriggerListener {
public:
    Ref<GameObject> magnetHelmet;
    bool isActive = false;

    // Takes the helmet as a hidden child at the head: higher in the mine cart.
    void Setup(GameObject* helmet, Transform* petTransform, bool inCart);
    void SetSize(float size);
    void ShowMagnetHelmet();
    void HideMagnetHelmet();
    bool IsActive() const { return isActive; }
    bool IsMagnetNull() const { return !magnetHelmet; }

    void OnTriggerEnter(Collider& other) override;
};
