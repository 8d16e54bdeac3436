#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

// A rail piece of the mine-cart ride showing the variant of its lane each time it is switched on:
// left below x -0.5, right above 0.5 (local), else the middle one.
class TrackObstacle : public Component {
public:
    Ref<GameObject> trackLeft, trackMiddle, trackRight;

    void ShowVariantForLane();

protected:
    void OnEnable() override { ShowVariantForLane(); }
};
