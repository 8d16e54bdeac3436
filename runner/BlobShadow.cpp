/*
 * Recomputes the shadow's alpha late in each frame from the width and alpha recorded in Awake, so
 * the thinning doesn't build up.
 */
#include "runner/BlobShadow.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/MeshShape.h"
#include "engine/Transform.h"

float BlobShadow::AlphaFor(float baseAlpha, float widening) {
    if (!(widening > 1.0f)) return baseAlpha;  // also a scale that is not a number
    // Made with alpha 0.6 and widened to 2, the shadow gets 0.6 / 4 = 0.15.
    return baseAlpha / (widening * widening);
}

void BlobShadow::Awake() {
    baseWidth = transform().localScale.x;
    if (const MeshShape* shape = gameObject().GetComponent<MeshShape>()) baseAlpha = shape->color.a;
}

void BlobShadow::LateUpdate() {
    MeshShape* shape = gameObject().GetComponent<MeshShape>();
    if (!shape || !(std::fabs(baseWidth) > 0.0f)) return;
    shape->color.a = AlphaFor(baseAlpha, transform().localScale.x / baseWidth);
}
