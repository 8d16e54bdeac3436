/*
 * Turns the pet's position into a smoothed look-at point, one movement step at a time. Nothing
 * moves until a target has been created, and nothing moves after cleanup. Each step picks a height
 * to ease towards, using the ground height remembered from earlier steps, then places the target
 * afresh and shifts it along the pet's heading.
 */
#include "runner/GameCamera.h"

#include "core/TempData.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "runner/csSmoothFollow.h"

GameCamera::GameCamera(Camera* camera) : mainCamera(camera) {}

void GameCamera::CreateNewCameraTarget(const Transform& pet) {
    GameObject* go = GameObject::Create("Camera Lookat");
    if (!go) return;
    go->GetTransform().SetPosition(pet.GetPosition() + Vector3{0.0f, 0.25f, 0.1f});
    cameraTarget = go;
    cameraTran = &go->GetTransform();
}

void GameCamera::Cleanup() {
    if (GameObject* go = cameraTarget.Get()) GameObject::Destroy(go);
    cameraTarget.Reset();
    cameraTran = nullptr;
}

void GameCamera::Translate(Vector3 offset) {
    if (cameraTarget) cameraTran->Translate(offset);
}

void GameCamera::UpdatePosition(Vector3 petPosition, Quaternion petRotation, bool onGround, float /*slide*/,
                                float dTime, PlayerState /*state*/, csSmoothFollow* follow, bool /*inPipe*/,
                                bool /*onSlide*/, float /*tiltTarget*/) {
    if (!cameraTarget) return;
    cameraTran->SetRotation(petRotation);

    // The camera drops faster than it rises, and a jump does not lift it.
    float k = 6.0f * dTime;
    float towards = 0.0f;
    // With a step of 0.02 s, k is 0.12: the height normally closes 7.2% of the gap per step, but
    // 12% when the pet is below its last ground.
    float factor = 0.6f * k;
    // Tested before onGround, so a take-off step still reported as grounded keeps the previous
    // height. The flag is cleared here and lasts one step.
    if (jumpUp) {
        towards = playerHeight;
        jumpUp = false;
    } else if (onGround) {
        towards = playerHeight = prevGround = petPosition.y;
    } else if (petPosition.y < prevGround) {
        // prevGround stays as it was until the next landing, so the whole drop below it uses the
        // faster rate.
        towards = playerHeight = petPosition.y;
        factor = k;
    } else {
        towards = playerHeight = prevGround;
    }
    currentCameraHeight = Mathf::Lerp(currentCameraHeight, towards, factor);
    cameraTran->SetPosition({petPosition.x, currentCameraHeight, petPosition.z});
    camPosition = petPosition;

    float boost = TempData::superBoostTime;
    if (boost > 2.0f) {
        boostMod = {0.0f, 0.0f, 0.8f};
    } else if (boost > 1.5f) {
        // Fades the push out over the last half second above 1.5: 2.0 gives 0.8, 1.75 gives 0.4
        // and 1.5 gives 0, so neither end jumps.
        boostMod = {0.0f, 0.0f, (boost - 1.5f) * 2.0f * 0.8f};
    } else {
        boostMod = Vector3::zero();
    }
    // Relative to the rotation set above. The position was reset in this step, so the offset does
    // not add up.
    cameraTran->Translate(Vector3{0.0f, 1.0f, 0.4f} + boostMod);

    currentFOV = Mathf::Lerp(currentFOV, RunningFOV, dTime);
    if (Camera* camera = mainCamera.Get()) camera->fieldOfView = currentFOV;
    if (follow) follow->height = 0.89f;
}
