#pragma once
#include <optional>

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "runner/InputEventList.h"
#include "runner/Swipe.h"

// Turns the first finger on the screen into swipes (up, down, left, right), taps and double taps, once
// per frame in Update, and raises each to its listeners with itself as the sender. A swipe fires as
// soon as the finger has travelled more than 100 pixels, while it is still down, and at most once per
// touch; a release within 100 pixels is a tap, and a tap within 0.3 s of the previous one (in
// TempData::time, the game's frame clock) is also a double tap, raised after it.
class InputManager : public Component {
public:
    using SwipeEvents = InputEventList<InputManager*, Swipe::SwipeDirection>;
    using TapEvents = InputEventList<InputManager*, Touch>;
    using TouchSwipeEventHandler = SwipeEvents::Handler;
    using TouchTapEventHandler = TapEvents::Handler;
    using TouchDoubleTapEventHandler = TapEvents::Handler;

    // The recogniser created last; empty once it is destroyed.
    static inline Ref<InputManager> instance;

    static constexpr float doubleTapTime = 0.3f;  // seconds

    ~InputManager() override;

    SwipeEvents touchSwipe;
    TapEvents touchTap;
    TapEvents touchDoubleTap;

    std::optional<Swipe> currentSwipe;
    float tapTime = 0.0f;  // TempData::time of the latest tap

    // Reads this frame's first touch, raises taps and double taps, and returns the swipe it makes (None
    // when there is none). Update raises the swipe.
    Swipe::SwipeDirection HandleControls();

protected:
    void Awake() override;
    void Update() override;
};
