#include "frontend/BillboardPlane.h"

#include "engine/GameObject.h"
#include "engine/Random.h"

// Planes start on different counts so that they turn on different frames.
void BillboardPlane::Start() { currentFrameTimer = Random::Range(0, 5); }

void BillboardPlane::Update() {
    ++currentFrameTimer;
    if (!setUp || currentFrameTimer < frameTimer) return;
    currentFrameTimer = 0;
    if (GameObject* pet = petTransform.Get()) transform().LookAt(pet->GetTransform().GetPosition());
}
