#pragma once
#include "engine/Component.h"
#include "engine/Vector3.h"

// The shared run of the UI object tweens: from `from` to `to` over `duration` seconds of frame time
// after `delay`, with the ease-in-out curve; one component per object and kind, reused by every later
// tween. Subclasses say what the value drives and how the tween ends. Main thread.
class UITween : public Component {
public:
    Vector3 from;
    Vector3 to;
    float duration = 0.0f;
    float delay = 0.0f;

    // Starts from the beginning with the values set; a duration of 0 or less finishes at once.
    void Play();
    bool IsRunning() const { return running; }

protected:
    void Update() override;
    void OnDisable() override;

    // Puts the value on the object.
    virtual void Apply(Vector3 value) = 0;
    // The end of a run: at `to` (early false) or switched off before (early true). By default the
    // object jumps to `to` either way.
    virtual void End(bool early);

private:
    void Finish();
    bool running = false;
    float elapsed = 0.0f;
};
