#pragma once
#include <string>

#include "engine/Color.h"
#include "engine/Component.h"

// A text on an interface rectangle. Rich-text tags ("<sprite=0>", "<color=...>") stay in the text as
// written; drawing them is the front end's business (sprite tags from `spriteSheet`).
class Label : public Component {
public:
    std::string text;
    Color color = Color::white();
    float fontSize = 36.0f;
    bool richText = true;
    bool raycastTarget = false;
    // The named sheet (SpriteTagSheet) its "<sprite=N>" tags come from; empty: none.
    std::string spriteSheet;
};
