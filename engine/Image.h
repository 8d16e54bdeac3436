#pragma once
#include <string>

#include "engine/Color.h"
#include "engine/Component.h"

// A picture on an interface rectangle. The sprite is an id from the game's art; Filled images show the
// part fillAmount (0..1) of the picture, cut by fillMethod from fillOrigin.
class Image : public Component {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    std::string sprite;
    Color color = Color::white();
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    // Whether the image catches pointer hits.
    bool raycastTarget = true;
    // A mask's hole: the colour covers the screen around the rectangle, and the rectangle stays clear.
    bool coversOutside = false;

    float fillAmount() const { return fill; }
    void SetFillAmount(float value) { fill = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }

private:
    float fill = 1.0f;
};
