#pragma once
#include "engine/Component.h"
#include "engine/Vector3.h"

// The scale tween of a UI object, like TweenPosition without callback or reset: from `from` to `to`
// (local scale) over `duration` seconds after `delay`, ease-in-out. Switched off before finishing it
// jumps to `to`. Main thread.
class TweenScale : public Component {
public:
    Vector3 from;
    Vector3 to;
    float duration = 0.0f;
    float delay = 0.0f;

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
