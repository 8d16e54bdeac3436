#pragma once
#include <array>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Slider.h"

// One bar of the in-run display showing what is left of a running power-up: its icon, a slider
// and a fill coloured from red (nearly empty) to green (full). Hidden at 0. Main thread.
class PowerBar : public Component {
public:
    enum class PowerType { Magnet = 0, Shield = 1, DoubleJump = 2, X2 = 3 };

    Ref<Slider> imageFill;
    // The slider's fill image.
    Ref<Image> fillColour;
    Ref<GameObject> Magnet, Shield, DoubleJump, X2;
    PowerType powerType = PowerType::Magnet;

    // fraction: 0..1 of the power-up's length left.
    void SetValues(PowerType type, float fraction);

private:
    std::array<GameObject*, 4> Icons() const;
};

// A running power-up and what is left of it, for ordering the bars.
struct PowerBarInfo {
    PowerBar::PowerType powerType = PowerBar::PowerType::Magnet;
    float value = 0.0f;

    // -1, 0 or 1 by value.
    static int compare_int(const PowerBarInfo& a, const PowerBarInfo& b) {
        return a.value < b.value ? -1 : (a.value > b.value ? 1 : 0);
    }
    // As compare_int; any pair comes after a missing one.
    int CompareTo(const PowerBarInfo* other) const { return other ? compare_int(*this, *other) : 1; }
};
