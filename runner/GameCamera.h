#pragma once
#include "engine/Object.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"
#include "runner/PlayerState.h"

class Camera;
class GameObject;
class Transform;
class csSmoothFollow;

// The run camera's look-at target: an invisible object, "Camera Lookat", that follows the pet with a
// smoothed height, one unit above and 0.4 ahead of it, pushed further ahead during a super boost. The
// pet controller makes one per run and updates it once per fixed movement step; the follow camera
// looks at it. Main thread only.
class GameCamera {
public:
    static constexpr float RunningFOV = 45.0f;  // degrees

    explicit GameCamera(Camera* camera);

    Ref<Camera> mainCamera;
    Ref<GameObject> cameraTarget;
    Transform* cameraTran = nullptr;  // valid while cameraTarget lives
    float playerHeight = 0.0f;
    float currentCameraHeight = 0.0f;
    float prevGround = 0.0f;
    // Set by the pet controller at a jump's take-off: the next update keeps the ground's height.
    bool jumpUp = false;
    Vector3 camPosition;
    Vector3 boostMod;
    float currentFOV = 45.0f;

    // A new target at the pet's position plus (0, 0.25, 0.1).
    void CreateNewCameraTarget(const Transform& pet);
    // Destroys the target (at the end of the frame) and forgets it.
    void Cleanup();
    // Moves the target by the offset in its own frame.
    void Translate(Vector3 offset);
    // One movement step of dTime seconds. The slide value, state, in-pipe and on-slide flags and tilt
    // target do not change the result.
    void UpdatePosition(Vector3 petPosition, Quaternion petRotation, bool onGround, float slide, float dTime,
                        PlayerState state, csSmoothFollow* follow, bool inPipe, bool onSlide, float tiltTarget);
};
