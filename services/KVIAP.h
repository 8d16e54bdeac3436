#pragma once
#include <string>

#include "engine/Clock.h"
#include "screens/IAPButtonType.h"

// One store product: the game's side of it and what the store fills in.
struct KVIAP {
    IAPButtonType type = IAPButtonType::Coins6K;
    // The store's product id.
    std::string id;
    bool isSubscription = false;
    bool isConsumable = true;
    // Filled by the store: the localised price text and its amount.
    std::string price;
    float rawPrice = 0.0f;
    // TempData::MinDateTime() when no subscription is active.
    Clock::Instant subscriptionExpiryDate = std::chrono::sys_days{std::chrono::year{1} / std::chrono::January / 1};
};
