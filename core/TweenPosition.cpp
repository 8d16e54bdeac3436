/*
 * Writes the tweened value to the local position and settles where a run ends.
 */
#include "core/TweenPosition.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

void TweenPosition::Apply(Vector3 value) { transform().localPosition = value; }

void TweenPosition::End(bool early) {
    if (early && resetOnFinish) {
        Apply(from);
        return;
    }
    Apply(to);
    // Called before any reset, with the object placed at `to`.
    if (onFinished) onFinished();
    if (!early && resetOnFinish) Apply(from);
}
