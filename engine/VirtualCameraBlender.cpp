/*
 * Moves its object to the live virtual camera, at once or over blendTime. Apply asks the camera
 * system for the live one, records a starting pose when that differs from the target, then
 * interpolates from that pose by f. OnEnable supplies the system pointer Apply needs; OnDisable
 * forgets the target, so the next one is cut to.
 */
#include "engine/VirtualCameraBlender.h"

#include "engine/Camera.h"
#include "engine/CameraSystem.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/VirtualCamera.h"

VirtualCameraBlender::~VirtualCameraBlender() {
    if (system) system->Remove(this);
}

void VirtualCameraBlender::Apply(float seconds) {
    if (!system) return;
    VirtualCamera* live = system->Live();
    if (!live) {
        target.Reset();
        blending = false;
        return;
    }
    Transform& self = gameObject().GetTransform();
    Camera* camera = gameObject().GetComponent<Camera>();
    if (live != target.Get()) {
        bool hadTarget = static_cast<bool>(target);
        target = live;
        blending = hadTarget && blendTime > 0.0f;
        blendElapsed = 0.0f;
        // Taken from the object's present pose, so a switch in mid-blend starts where the camera
        // stands.
        fromPosition = self.GetPosition();
        fromRotation = self.GetRotation();
        fromFieldOfView = camera ? camera->fieldOfView : live->fieldOfView;
    } else if (blending) {
        blendElapsed += seconds;
    }
    const Transform& to = live->gameObject().GetTransform();
    float f = 1.0f;
    if (blending) {
        // Halfway through blendTime f is 0.5. The start stays fixed while the end is read again on
        // each call, so a moving target is still met.
        f = Mathf::SmoothStep(0.0f, 1.0f, blendElapsed / blendTime);
        if (blendElapsed >= blendTime) blending = false;
    }
    self.SetPosition(Vector3::LerpUnclamped(fromPosition, to.GetPosition(), f));
    self.SetRotation(Quaternion::Slerp(fromRotation, to.GetRotation(), f));
    if (camera) camera->fieldOfView = Mathf::LerpUnclamped(fromFieldOfView, live->fieldOfView, f);
}

void VirtualCameraBlender::OnEnable() {
    if (Engine* engine = Engine::Current()) {
        system = &engine->Cameras();
        system->Add(this);
    }
}

void VirtualCameraBlender::OnDisable() {
    if (system) system->Remove(this);
    system = nullptr;
    target.Reset();
    blending = false;
}
