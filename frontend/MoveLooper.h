#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Vector3.h"

// Moves its object along a path of points (parent's coordinates) from where it stands, one pass in
// `time` seconds with linear easing, starting the path again after each pass for as long as it lives.
class MoveLooper : public Component {
public:
    std::vector<Vector3> points;
    float time = 1.0f;

protected:
    void Start() override;
};
