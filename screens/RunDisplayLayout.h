#pragma once
#include <cstddef>
#include <string>

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "frontend/ScaleBounce.h"
#include "frontend/ScreenParts.h"
#include "runner/PowerBar.h"

// Pieces of the in-run display that the run's display and test play's lay out alike, in canvas units.
namespace RunDisplayLayout {

// The index-th bar of the power-up column on the right, hidden until a power-up runs: its fill and
// an icon per power-up.
inline PowerBar* PowerBarRow(GameObject* panel, std::size_t index) {
    using namespace ScreenParts;
    const float y = 1450.0f - 110.0f * static_cast<float>(index);
    GameObject* holder = Hidden(Box("PowerBar" + std::to_string(index + 1), panel, {860.0f, y}, {360.0f, 90.0f}));
    PowerBar* bar = holder->AddComponent<PowerBar>();
    bar->imageFill = MakeSlider("Fill", holder, {900.0f, y}, {260.0f, 40.0f}, Color(0.2f, 0.9f, 0.2f, 1.0f));
    bar->fillColour = bar->imageFill->fillImage;
    bar->Magnet = &Picture("MagnetIcon", holder, {720.0f, y}, {70.0f, 70.0f}, Color(0.9f, 0.2f, 0.2f, 1.0f))->gameObject();
    bar->Shield = &Picture("ShieldIcon", holder, {720.0f, y}, {70.0f, 70.0f}, Color(0.4f, 0.7f, 1.0f, 1.0f))->gameObject();
    bar->DoubleJump = &Picture("DoubleJumpIcon", holder, {720.0f, y}, {70.0f, 70.0f}, Color(0.3f, 0.9f, 0.5f, 1.0f))->gameObject();
    bar->X2 = &Picture("X2Icon", holder, {720.0f, y}, {70.0f, 70.0f}, Color(0.9f, 0.6f, 0.1f, 1.0f))->gameObject();
    return bar;
}

// The hidden pinata window on its backing of `backingAlpha`: four holders, each with its hidden pinata
// (bouncing only once told), the holders' sparks, and the hidden pinata that flies to a holder.
// `Display` is the display holding those references.
template <class Display>
void PinataWindow(Display& play, GameObject* panel, float backingAlpha) {
    using namespace ScreenParts;
    GameObject* window = Hidden(Window("PinataWindow", panel, {880.0f, 1300.0f}, {360.0f, 140.0f}, backingAlpha));
    play.pinataWindow = window;
    for (std::size_t i = 0; i < play.pinataHolders.size(); ++i) {
        const Vector2 at{745.0f + 90.0f * static_cast<float>(i), 1300.0f};
        play.pinataHolders[i] = Box("PinataHolder" + std::to_string(i + 1), window, at, {80.0f, 80.0f});
        GameObject* icon = Hidden(&Picture("Pinata", play.pinataHolders[i].Get(), at, {70.0f, 70.0f})->gameObject());
        icon->AddComponent<ScaleBounce>()->SetEnabled(false);
        play.pinatas[i] = icon;
    }
    play.holderSparks = Hidden(Box("HolderSparks", window, {880.0f, 1300.0f}, {100.0f, 100.0f}));
    play.pinataTransform = Picture("PinataTransform", panel, {540.0f, 1100.0f}, {80.0f, 80.0f});
    Hidden(&play.pinataTransform->gameObject());
}

}  // namespace RunDisplayLayout
