#pragma once

// Where the advert layer places the banner. The layer knows corner and custom places too; the game uses
// only these two.
enum class KVBannerPosition {
    Top = 0,
    Bottom = 1,
};
