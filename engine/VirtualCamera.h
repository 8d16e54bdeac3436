#pragma once
#include "engine/Component.h"

class CameraSystem;

// A camera pose the rendering camera can follow: its object's transform and a lens field of view.
// Among the live ones (active and enabled) the one of highest priority drives every
// VirtualCameraBlender; of equal priorities the one raised last wins (its priority set, or enabled,
// most recently). Main thread only.
class VirtualCamera : public Component {
public:
    ~VirtualCamera() override;

    float fieldOfView = 60.0f;  // vertical, degrees

    int Priority() const { return priority; }
    // Also makes this camera the last raised, even when the value does not change.
    void SetPriority(int value);
    // The order in which cameras were last raised; larger is later.
    unsigned long long RaisedStamp() const { return stamp; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int priority = 10;
    unsigned long long stamp = 0;
    CameraSystem* system = nullptr;
};
