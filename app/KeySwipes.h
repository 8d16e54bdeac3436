#pragma once
#include <deque>

#include "engine/Input.h"
#include "engine/Vector2.h"

// The window's keyboard in a run: the arrows and W/A/S/D become the four swipes, played as a finger's
// down, move and up over the next three frames through the same touch queue the mouse uses, so the
// run reads them as it reads a swipe on the phone. Elsewhere keys stay keys (the house reads its own).
// Main thread; desktop input only.
class KeySwipes {
public:
    // After a frame's step: starts a swipe for a direction key pressed in that frame while a run plays
    // and no finger (nor an earlier key's swipe) is down.
    void AfterStep(bool inRun, Vector2 screenSize);
    // Before a frame's step: queues the next touch of a swipe under way.
    void BeforeStep();
    bool Busy() const { return !pending.empty(); }

private:
    struct Step {
        TouchPhase phase;
        Vector2 at;
    };
    std::deque<Step> pending;
};
