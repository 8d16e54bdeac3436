#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Easing.h"
#include "engine/Vector3.h"

class GameObject;

enum class LoopType { None, Loop, PingPong };

using TweenId = std::uint64_t;

// The arguments of a tween request.
struct TweenArgs {
    float time = 1.0f;             // seconds of one pass
    float speed = 0.0f;            // units per second; above 0 it replaces time for moves and paths
    float delay = 0.0f;            // seconds before the tween starts and reads its start value
    Ease easeType = Ease::Linear;
    LoopType loopType = LoopType::None;
    bool ignoreTimeScale = false;  // count unscaled instead of scaled frame time
    bool isLocal = false;          // local instead of world position and rotation
    std::function<void()> onComplete;  // after the last update of a tween that ends (never for loops)
};

// Tweens of the current engine, driven once per frame after the routines (FramePhase::AfterUpdate).
// A tween first advances in the frame after the one in which it was started. It belongs to its owner
// object: it holds while the owner is inactive and is dropped without callbacks when the owner is
// destroyed. Start values of moves, scales and rotations are read when the delay ends. Callbacks may
// start and stop tweens. Main thread only.
class Tweens {
public:
    // Calls onUpdate with from..to (eased) on every update, the last one with exactly `to`.
    static TweenId Value(GameObject* owner, float from, float to, TweenArgs args,
                         std::function<void(float)> onUpdate);
    static TweenId MoveTo(GameObject* owner, Vector3 position, TweenArgs args);
    static TweenId ScaleTo(GameObject* owner, Vector3 localScale, TweenArgs args);
    // Euler angles in degrees, each axis the short way round.
    static TweenId RotateTo(GameObject* owner, Vector3 eulerDegrees, TweenArgs args);
    // Adds the amount, in full turns per axis (0.25 is 90 degrees).
    static TweenId RotateBy(GameObject* owner, Vector3 turns, TweenArgs args);
    // From where the owner stands through the points in order, at even speed along the straight
    // segments; the eased progress runs along the whole length. A loop starts again from the first
    // start position.
    static TweenId MoveAlongPath(GameObject* owner, std::vector<Vector3> points, TweenArgs args);

    // Ends tweens without their completion callbacks.
    static void Stop(TweenId id);
    static void Stop(GameObject* owner);
    // Every tween in the registry. Tweens forgotten by ForgetAll go on.
    static void StopAll();
    // Empties the registry: running tweens go on to their end but StopAll no longer reaches them
    // (stopping by owner or id still does).
    static void ForgetAll();
    // Holds or continues every tween of the owner.
    static void Pause(GameObject* owner);
    static void Resume(GameObject* owner);

    static bool IsRunning(TweenId id);
    // Running tweens of the owner, forgotten ones included.
    static int Count(const GameObject* owner);
    // Running tweens in the registry.
    static int RegisteredCount();
};
