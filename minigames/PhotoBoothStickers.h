#pragma once

#include <array>

#include "core/records/CosmeticType.h"

class PhotoBooth;

// The booth's sticker pictures: per category the free ones (unlocked from the start) and the locked
// ones in the order pinatas unlock them, and the fashion pack's four.
class PhotoBoothStickers {
public:
    static void Fill(PhotoBooth& booth);
    // Locked stickers per category, indexed by CosmeticType: the most a stored count can take.
    static constexpr std::array<int, 5> LockedCounts = LockedStickerCounts;
};
