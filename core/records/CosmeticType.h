#pragma once
#include <array>

// The photo booth's sticker categories, in the order the unlock cycle tries them.
enum class CosmeticType {
    Hat = 0,
    Glasses = 1,
    Ribbon = 2,
    Misc = 3,
    Background = 4,
};

// Locked stickers per category, indexed by CosmeticType: the most a stored unlock count can take.
inline constexpr std::array<int, 5> LockedStickerCounts = {6, 4, 3, 4, 3};
