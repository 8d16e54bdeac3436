#pragma once
#include "engine/Vector2.h"

// One lane's input record, reused for every input of that lane.
struct InputEventData {
    int inputID = -1;  // 0 tap (press), 1 release, 2 swipe, -1 none yet
    int trackID = 0;
    Vector2 direction;  // the swipe's movement in screen pixels; zero for press and release
    // When the input happened on the real clock; negative: judge it at the frame's time.
    double timestamp = -1.0;

    InputEventData() = default;
    InputEventData(int track, int input) : inputID(input), trackID(track) {}

    bool Tap() const { return inputID == 0; }
    bool Release() const { return inputID == 1; }
    bool Swipe() const { return inputID == 2; }
};
