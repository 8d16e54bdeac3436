#pragma once
#include <string>

// What the headless script player can see of the pinata vault, the bashing screen and the stickers:
//   call pinata seed N   seeds the random source (the next pinata's cards)
//   print pinata      stock, free slot, regular slot, price, hits, cards, doubled, badge
//   expect pinata stock|free|regular|slot|price|hits|cards|doubled|badge VALUE
//   print stickers    unlocked/locked per category and the stored counts
//   expect stickers hat|glasses|ribbon|misc|background N   (unlocked stickers of that category)
// Registered once by the program. Main thread.
class PinataScriptHooks {
public:
    static void Register();
    static std::string DescribePinata();
    static std::string DescribeStickers();
};
