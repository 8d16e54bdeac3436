/*
 * Registers a virtual camera with the engine's camera system while it is enabled, and stamps it on
 * enabling and in SetPriority.
 */
#include "engine/VirtualCamera.h"

#include "engine/CameraSystem.h"
#include "engine/Engine.h"

VirtualCamera::~VirtualCamera() {
    if (system) system->Remove(this);
}

void VirtualCamera::SetPriority(int value) {
    priority = value;
    if (Engine* engine = Engine::Current()) stamp = engine->Cameras().NextStamp();
}

void VirtualCamera::OnEnable() {
    if (Engine* engine = Engine::Current()) {
        system = &engine->Cameras();
        stamp = system->NextStamp();
        system->Add(this);
    }
}

void VirtualCamera::OnDisable() {
    if (system) system->Remove(this);
    // Cleared so that the destructor does not remove the camera again.
    system = nullptr;
}
