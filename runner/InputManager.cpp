/*
 * Follows one touch across frames: its first frame stores the start point in currentSwipe, later
 * frames measure the distance from that point, and a swipe empties it so that the rest of the
 * touch yields nothing. The direction travels back to Update, which raises it, while taps are
 * raised inside HandleControls.
 */
#include "runner/InputManager.h"

#include <cmath>

#include "core/TempData.h"

InputManager::~InputManager() {
    // A recogniser created later may hold instance by now, so it is cleared only by its current
    // holder.
    if (instance.Get() == this) instance.Reset();
}

void InputManager::Awake() { instance = this; }

void InputManager::Update() {
    Swipe::SwipeDirection direction = HandleControls();
    if (direction != Swipe::SwipeDirection::None) touchSwipe.Raise(this, direction);
}

Swipe::SwipeDirection InputManager::HandleControls() {
    if (Input::touchCount() == 0) return Swipe::SwipeDirection::None;
    Touch touch = Input::GetTouch(0);  // only the first finger counts
    switch (touch.phase) {
        case TouchPhase::Began:
            currentSwipe.emplace(Vector3{touch.position.x, touch.position.y, 0.0f});
            return Swipe::SwipeDirection::None;
        case TouchPhase::Stationary: return Swipe::SwipeDirection::None;
        case TouchPhase::Moved:
        case TouchPhase::Ended:
        case TouchPhase::Canceled: break;
    }
    // Empty after a swipe, so the same touch's later moves and its release make neither a second
    // swipe nor a tap.
    if (!currentSwipe) return Swipe::SwipeDirection::None;
    currentSwipe->swipeEnd = Vector3{touch.position.x, touch.position.y, 0.0f};
    float dx = currentSwipe->swipeEnd.x - currentSwipe->swipeStart.x;
    float dy = currentSwipe->swipeEnd.y - currentSwipe->swipeStart.y;
    if (std::sqrt(dx * dx + dy * dy) > Swipe::minSwipeDistance) {
        currentSwipe.reset();
        // The longer axis wins and a tie counts as vertical: dx = 90 with dy = -80 is about 120
        // long and gives Right.
        if (std::fabs(dx) > std::fabs(dy)) return dx > 0.0f ? Swipe::SwipeDirection::Right : Swipe::SwipeDirection::Left;
        return dy > 0.0f ? Swipe::SwipeDirection::Up : Swipe::SwipeDirection::Down;
    }
    if (touch.phase == TouchPhase::Ended) {
        // Read before raising: a listener may move the clock or remove itself.
        float now = TempData::time;
        bool isDouble = now < tapTime + doubleTapTime;
        touchTap.Raise(this, touch);
        if (isDouble) touchDoubleTap.Raise(this, touch);
        tapTime = now;
    }
    return Swipe::SwipeDirection::None;
}
