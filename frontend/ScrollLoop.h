#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Signal.h"
#include "engine/Vector2.h"

class CustomScrollRect;
class GridLayoutGroup;
class RectTransform;
class Transform;

// An endless horizontal carousel: the pages sit side by side in a grid one cell wide each, resting at
// x = minus one cell width. Late in every frame, a grid dragged past the first page moves its last
// page to the front, one dragged past the second moves its first page to the end; each rotation is one
// page step, raised as one event.
class ScrollLoop : public Component {
public:
    Transform* gridTransform = nullptr;
    // Advances by itself every 10 seconds (scaled time) while enabled.
    bool SelfScroll = false;
    RectTransform* gridRectTransform = nullptr;
    GridLayoutGroup* gridLayout = nullptr;   // its cell width is the page width
    CustomScrollRect* scrollRect = nullptr;  // moves the grid
    int gridCount = 0;
    Signal<> ScrollLeft;   // one page towards the start
    Signal<> ScrollRight;  // one page towards the end
    float adScrollSpeed = 1000.0f;
    Vector2 origPos;

    // Flicks the grid towards the previous page (velocity +adScrollSpeed) or the next one.
    void SwipeLeft();
    void SwipeRight();

protected:
    void Start() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    Routine AutoScroll();
};
