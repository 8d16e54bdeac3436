/*
 * Hands the path to the tween system once at start; without points the object stays where it is.
 */
#include "frontend/MoveLooper.h"

#include "engine/GameObject.h"
#include "engine/Tweens.h"

void MoveLooper::Start() {
    if (points.empty()) return;
    TweenArgs args;
    args.time = time;
    args.easeType = Ease::Linear;
    args.loopType = LoopType::Loop;
    args.isLocal = true;
    Tweens::MoveAlongPath(&gameObject(), points, args);
}
