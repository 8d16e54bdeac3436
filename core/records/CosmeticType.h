#pragma once

// The photo booth's sticker categories, in the order the unlock cycle tries them.
enum class CosmeticType {
    Hat = 0,
    Glasses = 1,
    Ribbon = 2,
    Misc = 3,
    Background = 4,
};
