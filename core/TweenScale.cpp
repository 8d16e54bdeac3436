/*
 * Puts the tweened value on the local scale; UITween supplies timing and ending.
 */
#include "core/TweenScale.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

void TweenScale::Apply(Vector3 value) { transform().localScale = value; }
