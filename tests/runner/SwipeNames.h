#pragma once
// The script words of the swipe directions, for tests that log what a recogniser raised.
#include "runner/Swipe.h"

inline const char* SwipeName(Swipe::SwipeDirection d) {
    switch (d) {
        case Swipe::SwipeDirection::Up: return "up";
        case Swipe::SwipeDirection::Down: return "down";
        case Swipe::SwipeDirection::Left: return "left";
        case Swipe::SwipeDirection::Right: return "right";
        case Swipe::SwipeDirection::None: return "none";
    }
    return "?";
}
