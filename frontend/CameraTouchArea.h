#pragma once
#include <optional>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Vector3.h"

class Camera;

// Keeps a touch area (a rectangle on a screen-filling panel) over a thing in the room as the camera
// the player looks through shows it, frame by frame, so the area follows the view as it changes. The
// point followed is the target's look (its MeshShape centre) when it has one, else its position, plus
// `offset` (world units). Behind the camera the area is moved off the screen. Main thread.
class CameraTouchArea : public Component {
public:
    Ref<GameObject> target;
    Vector3 offset;

    // The world point followed; nullopt without a target.
    std::optional<Vector3> FollowedPoint() const;
    // Moves the area over the followed point as `camera` shows it; false when nothing could be placed.
    bool PlaceThrough(const Camera& camera);

protected:
    void OnEnable() override;
    void LateUpdate() override;
};
