/*
 * Shows one power-up's remaining share, swapping the icon when the type changes and hiding the
 * whole bar at zero or below.
 */
#include "runner/PowerBar.h"

// The order must match the PowerType values, because SetValues indexes this array with the type.
std::array<GameObject*, 4> PowerBar::Icons() const { return {Magnet.Get(), Shield.Get(), DoubleJump.Get(), X2.Get()}; }

void PowerBar::SetValues(PowerType type, float fraction) {
    if (type != powerType) {
        powerType = type;
        const std::array<GameObject*, 4> icons = Icons();
        for (GameObject* icon : icons)
            if (icon) icon->SetActive(false);
        if (GameObject* shown = icons[static_cast<std::size_t>(type)]) shown->SetActive(true);
    }
    if (fraction <= 0.0f) {
        gameObject().SetActive(false);
        return;
    }
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    if (Slider* slider = imageFill.Get()) slider->SetValue(fraction);
    // A quarter left gives red 0.75 and green 0.25.
    if (Image* fill = fillColour.Get()) fill->color = Color{1.0f - fraction, fraction, 0.0f, 1.0f};
}
