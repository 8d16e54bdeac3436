#pragma once
#include <functional>
#include <string>

#include "engine/Clock.h"

// How a product is registered with the store.
enum class KVIAPType {
    Consumable = 0,
    NonConsumable = 1,
    Subscription = 2,
};

// What a purchase tells its grant.
enum class PurchaseInfo {
    Consumable = 0,
    NonConsumableFirstTime = 1,
    NonConsumableAlreadyPurchased = 2,
};

// One store product: the game's side of it and what the store layer fills in.
class KVIAP {
public:
    // Store-independent id; the store layer registers and recognises the product by it.
    std::string name;
    std::string displayName;
    // Localised price text: "Buy" until the store has started.
    std::string price = "Buy";
    std::string androidSKU;
    std::string iOSSKU;
    // Empty when the product is not sold in the second store.
    std::string amazonSKU;
    std::string currencyCode;
    int currencyGained = -1;
    int iapType = -1;
    float rawPrice = 0.0f;
    KVIAPType type = KVIAPType::Consumable;
    bool consumable = true;
    std::function<void(PurchaseInfo)> onPurchase;
    std::function<void()> onPurchaseDeferred;
    // The earliest representable date-time unless a subscription is active.
    Clock::Instant subscriptionExpiryDate = std::chrono::sys_days{std::chrono::year{1} / std::chrono::January / 1};

    // Called by the store layer once per delivered purchase (new, restored or re-delivered): runs the
    // grant and sets the purchase flag. The store layer decides whether a delivery is new.
    void Purchase() const;
    // The purchase flag "Purchase" + androidSKU in the device preference store is 1.
    bool HasBeenPurchased() const;
    void PurchaseDeferred() const;
    std::string PurchaseFlagKey() const { return "Purchase" + androidSKU; }
};
