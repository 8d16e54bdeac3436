#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"

// Switches another object off whenever its own object becomes enabled.
class DisableObject : public Component {
public:
    Ref<GameObject> disableObject;

protected:
    void OnEnable() override {
        // The component runs only while its own object is active, so this switches the other off.
        if (GameObject* other = disableObject.Get()) other->SetActive(!gameObject().activeSelf());
    }
};
