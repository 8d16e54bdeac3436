#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Vector2.h"

class RectTransform;

// A panel that slides horizontally between two anchored positions. The y of both positions is the
// panel's own y, taken on first use. Slides count the run-time frame clock (TempData::deltaTime).
class PanelSlider : public Component {
public:
    RectTransform* myRect = nullptr;
    Vector2 onScreenPosition;
    Vector2 offScreenPosition;
    float transitionDuration = 0.5f;  // seconds

    // Animates the panel on or off screen from the other end; nothing while the panel is inactive.
    void SlidePanel(bool slideOn);
    // Puts the panel there at once.
    void SetPanel(bool setOn);

private:
    void FirstUse();
    Routine Slide(Vector2 start, Vector2 target);
    bool setUp = false;
    RoutineHandle slide = 0;
};
