/*
 * Runs a product's grant callback and keeps its purchase flag in PlayerPrefs.
 */
#include "platform/KVIAP.h"

#include "engine/PlayerPrefs.h"

void KVIAP::Purchase() const {
    if (type != KVIAPType::Consumable) {
        if (onPurchase) onPurchase(HasBeenPurchased() ? PurchaseInfo::NonConsumableAlreadyPurchased : PurchaseInfo::NonConsumableFirstTime);
    } else if (onPurchase) {
        onPurchase(PurchaseInfo::Consumable);
    }
    // Set after the grant, because the callback's argument depends on the flag as it stood before
    // this delivery.
    PlayerPrefs::SetInt(PurchaseFlagKey(), 1);
}

bool KVIAP::HasBeenPurchased() const { return PlayerPrefs::GetInt(PurchaseFlagKey(), 0) == 1; }

void KVIAP::PurchaseDeferred() const {
    if (onPurchaseDeferred) onPurchaseDeferred();
}
