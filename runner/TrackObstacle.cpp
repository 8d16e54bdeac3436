/*
 * Chooses one rail variant by local x and switches the other two off.
 */
#include "runner/TrackObstacle.h"

#include "engine/Transform.h"

void TrackObstacle::ShowVariantForLane() {
    const float x = transform().localPosition.x;
    GameObject* shown = x < -0.5f ? trackLeft.Get() : (x > 0.5f ? trackRight.Get() : trackMiddle.Get());
    for (GameObject* variant : {trackLeft.Get(), trackMiddle.Get(), trackRight.Get()})
        if (variant) variant->SetActive(variant == shown);
}
