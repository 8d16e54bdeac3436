#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

class Camera;
class CameraSystem;
class VirtualCamera;

// Sits on the rendering camera and puts it where the winning virtual camera is (position, rotation
// and field of view of the Camera on the same object). When the winner changes the camera blends from
// where it is to the new winner over blendTime seconds of game time (smooth step); 0 cuts. Runs once
// per frame after every LateUpdate, so it sees the virtual cameras where that frame's followers left
// them. Main thread only.
class VirtualCameraBlender : public Component {
public:
    ~VirtualCameraBlender() override;

    float blendTime = 1.0f;

    // The virtual camera followed now (the blend's target); null when none is live.
    VirtualCamera* ActiveVirtualCamera() const { return target.Get(); }
    bool IsBlending() const { return blending; }

    // Places the camera; the engine calls it once per frame.
    void Apply(float seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<VirtualCamera> target;
    bool blending = false;
    float blendElapsed = 0.0f;
    Vector3 fromPosition;
    Quaternion fromRotation;
    float fromFieldOfView = 60.0f;
    CameraSystem* system = nullptr;
};
