/*
 * Switches off an animated object when its animator state is left.
 */
#include "frontend/AnimationStateExit.h"

#include "engine/GameObject.h"

void AnimationStateExit::OnStateExit(GameObject& animatorObject) { animatorObject.SetActive(false); }
