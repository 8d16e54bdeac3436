#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

class Transform;

// Late in each frame, places its camera object behind and above the target with separate damping for
// height, distance and heading, and looks at the target; or glides the camera to a fixed pose over one
// second (a cutscene). Time is TempData::deltaTime, the game's frame clock. Positions and rotations
// are computed in the world and written as the local pose, so the object must have no parent (or one
// at the origin without rotation or scale).
class csSmoothFollow : public Component {
public:
    Ref<GameObject> target;  // what the camera follows and looks at; its transform is used
    Transform* thisTransform = nullptr;
    float distance = 0.6f;
    float targetDistance = 0.6f;
    float height = 5.0f;
    float desiredHeight = 5.0f;
    float heightDamping = 2.0f;
    float rotationDamping = 3.0f;
    float distanceDamping = 5.0f;
    float currentRotationAngle = 0.0f;  // degrees

    bool lerping = false;
    float lerpTime = 0.0f;  // seconds since the glide started
    Vector3 startLerpPos, lerpPos;
    Quaternion startLerpRot, lerpRot;

    // Glides from the current world pose to the position and Euler angles (degrees) over one second, and
    // marks the game as in a cutscene until it ends. A glide under way restarts from where it is.
    void SetLerp(Vector3 position, Vector3 eulerAngles);

protected:
    void Awake() override;
    // The scene's values of targetDistance and height are the starting pose.
    void Start() override;
    void LateUpdate() override;
};
