#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/TestResets.h"

class GameObject;

// A plane that turns to face the pet every tenth frame of its own count while facing is on. The pet
// controller sets the pet and switches facing on when it makes the pet, off when it resets it.
class BillboardPlane : public Component {
public:
    // Shared by every plane. The pet is a weak handle: a plane never turns to a pet that is gone.
    static inline Ref<GameObject> petTransform;
    static inline bool setUp = false;
    static inline int frameTimer = 10;

    int currentFrameTimer = 0;

    static void ResetForTests() {
        petTransform.Reset();
        setUp = false;
        frameTimer = 10;
    }

protected:
    void Start() override;
    void Update() override;
};
HOPLARK_TEST_RESET(Game, BillboardPlane, &BillboardPlane::ResetForTests);
