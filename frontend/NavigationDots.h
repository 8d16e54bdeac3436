#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Signal.h"
#include "engine/TestResets.h"
#include "engine/Vector2.h"

class GameObject;
class RectTransform;
class ScrollLoop;

// One page dot of a carousel. Every dot enters the shared list Dots when it is created; the first dot
// of a list subscribes the list to its carousel, so the highlight follows the pages. A destroyed dot
// leaves the list, and when the last one goes the list starts afresh, so a rebuilt screen's dots
// replace the old ones. Main thread only.
class NavigationDots : public Component {
public:
    static constexpr float ActiveHeight = 60.0f;
    static constexpr float InactiveHeight = 50.0f;

    // Every live dot in order of creation.
    static inline std::vector<Ref<NavigationDots>> Dots;
    // Index in Dots of the highlighted dot.
    static inline int currentPosition = 0;

    Vector2 startSize;
    float startWidth = 0.0f;
    RectTransform* rectTransform = nullptr;
    GameObject* innerDot = nullptr;  // the filled centre, shown only on the highlighted dot
    ScrollLoop* scrollLoop = nullptr;

    // Move the highlight one dot back or forward, wrapping around.
    static void MoveLeft();
    static void MoveRight();
    // The height becomes 60 when active and 50 otherwise; the width stays the starting width.
    void ChangeSize(bool active);

    // A copy of this dot (rectangle, picture, inner dot, carousel) under the same parent; it enters
    // Dots as it is created.
    NavigationDots* Duplicate() const;

    static void ResetForTests();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static void Move(int step);
    static void Highlight(int index, bool on);
    static inline Ref<ScrollLoop> subscribedLoop;
    static inline SignalConnection leftConnection = 0;
    static inline SignalConnection rightConnection = 0;
};
HOPLARK_TEST_RESET(Game, NavigationDots, &NavigationDots::ResetForTests);
