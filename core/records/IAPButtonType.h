/*
 * Numbers the store products from 0 without gaps, so a value can index an array of
 * IAPButtonTypeCount entries.
 */
#pragma once

// Index of each store product in the billing product list.
enum class IAPButtonType {
    Coins6K = 0,
    Coins40K = 1,
    Coins85K = 2,
    Coins175K = 3,
    Coins495K = 4,
    Coins1M = 5,
    Gems25 = 6,
    Gems50 = 7,
    Gems125 = 8,
    Gems350 = 9,
    Gems750 = 10,
    Gems1250 = 11,
    ResourcePack = 12,
    Reindeer = 13,
    Donkey = 14,
    Piglet = 15,
    Duckling = 16,
    Lamb = 17,
    Lion = 18,
    FashionPack = 19,
    NoAdPack = 20,
    Subscription = 21,
    Gems50Offer = 22,
    Gems125Offer = 23,
    Gems1250Offer = 24,
};

// One more than the last value, Gems1250Offer = 24; keep it so when adding products.
inline constexpr int IAPButtonTypeCount = 25;
