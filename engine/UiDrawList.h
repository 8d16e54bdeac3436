#pragma once
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Image.h"
#include "engine/Rect.h"

class RenderTexture;

// One interface element to draw, in screen pixels (origin bottom left). A Rect is an Image's
// rectangle in its colour (button tint and canvas-group alpha applied), cut by its fill when `filled`;
// a Text is a Label's text, font size in pixels, inside its rectangle.
struct UiDrawItem {
    enum class Kind { Rect, Text };
    Kind kind = Kind::Rect;
    Rect rect;
    Color color;
    int sortingOrder = 0;
    bool filled = false;
    Image::FillMethod fillMethod = Image::FillMethod::Horizontal;
    float fillAmount = 1.0f;
    int fillOrigin = 0;
    bool fillClockwise = true;
    const std::string* sprite = nullptr;  // the Image's sprite id (empty: none); valid like text
    const std::string* text = nullptr;  // the Label's own text: valid until the next Engine::Step
    // A RawImage's render texture, which a front end that draws shows under the colour; valid like text.
    const RenderTexture* texture = nullptr;
    const std::string* spriteSheet = nullptr;  // the Label's sprite sheet for its "<sprite=N>" tags; valid like text
    // A Rect of a Button without a Label of its own among its children: the front end may caption it.
    bool uncaptionedButton = false;
    float fontSize = 0.0f;
};

// The interface of the loaded scenes in drawing order: canvases by ascending sort order (a nested
// canvas by its own order when it overrides sorting), equal orders in scene order, and inside a
// canvas depth first, parents under their children, later siblings on top. Fully transparent items
// are left out; an image that covers the outside of its rectangle gives the up to four rectangles of
// the screen around it. Main thread, after Engine::Step.
class UiDrawList {
public:
    // The multiplier of a pressed button's colour, and of one that cannot be pressed.
    static constexpr Color PressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    static constexpr Color DisabledTint{0.78f, 0.78f, 0.78f, 0.5f};

    // Clears `out` and fills it.
    static void Collect(std::vector<UiDrawItem>& out);
};
