#pragma once
#include "engine/Component.h"
#include "engine/Vector3.h"

// The pet's round shadow without art: the run widens it with the pet's height above the ground, and
// this keeps the shade it casts the same by thinning its colour over the larger area (alpha divided by
// the square of the widening), so a pet high in a jump leaves a faint wide shadow rather than a dark
// pool under the camera. On the object holding the shadow's shape; its scale as made is the base.
class BlobShadow : public Component {
public:
    // The alpha of a shadow made with baseAlpha once widened by `widening` (1 as made). Never darker
    // than as made.
    static float AlphaFor(float baseAlpha, float widening);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    float baseWidth = 1.0f;
    float baseAlpha = 1.0f;
};
