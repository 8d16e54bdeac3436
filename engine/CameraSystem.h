#pragma once
#include <vector>

class Camera;
class VirtualCamera;
class VirtualCameraBlender;

// The engine's cameras: every enabled Camera, VirtualCamera and VirtualCameraBlender registers itself
// while enabled. Engine::Step calls Apply after every LateUpdate.
class CameraSystem {
public:
    void Add(Camera* camera);
    void Remove(Camera* camera);
    void Add(VirtualCamera* camera);
    void Remove(VirtualCamera* camera);
    void Add(VirtualCameraBlender* blender);
    void Remove(VirtualCameraBlender* blender);

    // The first enabled camera tagged "MainCamera", null when none.
    Camera* Main() const;
    const std::vector<Camera*>& AllCameras() const { return cameras; }
    // The live virtual camera of highest priority (ties: raised last); null when none is live.
    VirtualCamera* Live() const;
    // A stamp later than every one handed out before.
    unsigned long long NextStamp() { return ++stamps; }

    void Apply(float seconds);

private:
    std::vector<Camera*> cameras;
    std::vector<VirtualCamera*> virtualCameras;
    std::vector<VirtualCameraBlender*> blenders;
    unsigned long long stamps = 0;
};
