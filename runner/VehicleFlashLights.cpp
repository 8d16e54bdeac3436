/*
 * Starts and stops a vehicle's lights, with isPlaying keeping repeated starts from restarting the
 * animation.
 */
#include "runner/VehicleFlashLights.h"

void VehicleFlashLights::PlayFlash() {
    if (isPlaying) return;
    if (Animation* lights = lightsAnimation.Get()) lights->Play();
    isPlaying = true;
}

void VehicleFlashLights::StopFlash() {
    if (Animation* lights = lightsAnimation.Get()) lights->Stop();
    // Switched off directly, whatever state the animation left them in.
    if (GameObject* left = leftLight.Get()) left->SetActive(false);
    if (GameObject* right = rightLight.Get()) right->SetActive(false);
    isPlaying = false;
}
