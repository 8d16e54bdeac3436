/*
 * Offers a fixed palette and an alpha helper, all usable at compile time.
 */
#pragma once
#include "engine/Color.h"

// Named colours and colour functions shared by the screens.
class ColorX {
public:
    static constexpr Color red{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr Color green{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr Color blue{0.0f, 0.0f, 1.0f, 1.0f};
    static constexpr Color white{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color black{0.0f, 0.0f, 0.0f, 1.0f};
    static constexpr Color yellow{1.0f, 0.92f, 0.016f, 1.0f};
    static constexpr Color cyan{0.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color magenta{1.0f, 0.0f, 1.0f, 1.0f};
    static constexpr Color grey{0.5f, 0.5f, 0.5f, 1.0f};
    static constexpr Color clear{0.0f, 0.0f, 0.0f, 0.0f};
    // White at zero alpha, so a fade to white changes alpha alone; a fade from clear would also
    // pass through grey.
    static constexpr Color clearWhite{1.0f, 1.0f, 1.0f, 0.0f};

    // The colour with its alpha replaced.
    static constexpr Color SetAlpha(Color colour, float alpha) {
        // The parameter is a by-value copy, so the caller's colour and the palette keep their
        // alpha.
        colour.a = alpha;
        return colour;
    }
};
