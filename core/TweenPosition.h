#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Vector3.h"

// The position tween of a UI object: from `from` to `to` (local position) over `duration` seconds of
// frame time after `delay`, with the ease-in-out curve; reused by every later tween of the object.
// When it finishes it calls onFinished and then, with resetOnFinish, puts the object back at `from`.
// Switched off before finishing, it puts the object back at `from` with resetOnFinish, and otherwise
// moves it to `to` and calls onFinished. Main thread.
class TweenPosition : public Component {
public:
    Vector3 from;
    Vector3 to;
    float duration = 0.0f;
    float delay = 0.0f;
    bool resetOnFinish = false;
    std::function<void()> onFinished;

    // Starts from the beginning with the values set; a duration of 0 or less finishes at once.
    void Play();
    bool IsRunning() const { return running; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Finish();
    bool running = false;
    float elapsed = 0.0f;
};
