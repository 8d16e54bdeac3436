/*
 * Runs the arch's entrance as two routines started together: Sweep turns the arch frame by frame,
 * while CleanUp stops the particles, clears the course and finally switches the object off. Both
 * work without an arch or particles.
 */
#include "runner/RainbowWall.h"

#include "core/GameConstants.h"
#include "core/TempData.h"
#include "engine/Quaternion.h"
#include "engine/Transform.h"
#include "runner/CsDashmere.h"

void RainbowWall::StartRainbow() {
    GameObject* arch = rainbow.Get();
    if (arch) arch->GetTransform().localRotation = Quaternion::Euler(0.0f, 180.0f, 270.0f);
    transform().SetParent(nullptr, true);
    // The sprint's coin sounds start past this point.
    TempData::firstCoinBoostCellPos = arch ? arch->GetTransform().GetPosition() : transform().GetPosition();
    // Read after the starting rotation is set. Sweep adds its angle to this fixed base, so each
    // frame's rotation is worked out afresh and does not build on the last one.
    eulerAngles = arch ? arch->GetTransform().GetLocalEulerAngles() : Vector3::zero();
    if (ParticleSystem* p = particles.Get()) p->Play();
    StartRoutine(Sweep());
    StartRoutine(CleanUp());
}

Routine RainbowWall::Sweep() {
    co_await NextFrame();
    float a = 0.0f;
    while (a < SweepDegrees) {
        // The step follows frame time: a frame of 0.1 s adds 0.1 * 180 / 1.5 = 12 degrees.
        a += TempData::deltaTime * SweepDegrees / SweepSeconds;
        if (GameObject* arch = rainbow.Get())
            arch->GetTransform().localRotation = Quaternion::Euler(eulerAngles.x, eulerAngles.y, eulerAngles.z + a);
        co_await GameConstants::WaitTimers::waitForEndFrame;
    }
}

Routine RainbowWall::CleanUp() {
    co_await GameConstants::WaitTimers::waitForPointFive;
    if (ParticleSystem* p = particles.Get()) p->Stop();
    if (CsDashmere* controller = CsDashmere::Instance.Get()) controller->RemoveObstaclesPastRainbow();
    // Comes on top of the first half second, so the object goes off at 3 s, well after the 1.5 s
    // sweep.
    co_await GameConstants::WaitTimers::waitForTwoPointFive;
    gameObject().SetActive(false);
}
