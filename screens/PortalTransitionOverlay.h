#pragma once
#include "engine/Object.h"
#include "engine/Routine.h"
#include "frontend/IMenu.h"

class Image;

// The full-screen white fade of a portal entry; shown and hidden directly, never on the menu stack.
// The fades advance only while the run is playing; the white hold between them does not look.
class PortalTransitionOverlay : public IMenu {
public:
    // Made on Panel when not set.
    Ref<Image> imgFade;
    float halfFadeDuration = 0.5f;

    void Show() override;
    void Hide() override;
    // Stops a fade and hides the overlay at once (the run ended during a portal entry).
    void Clear();
    // Opacity of the fade image, 0..1.
    float Opacity() const;

private:
    Image* Fade();
    Routine ShowRoutine();
    Routine HideRoutine();
    RoutineHandle running = 0;
};
