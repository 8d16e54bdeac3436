/*
 * Passes the game's billing calls on to one store object, picked in Create by the Amazon switch
 * and kept as a plain pointer. Until Create has run that pointer is null, so the other calls check
 * it first. The product list is shared state: the store object reads and updates it while it
 * works.
 */
#include "services/KVBillingManager.h"

#include "engine/Log.h"
#include "services/AmazonSwitcheroo.h"
#include "services/BillingManagerAmazon.h"
#include "services/KVBillingManagerData.h"
#include "services/KVBillingManagerOrrin.h"

void KVBillingManager::Create(std::vector<KVIAP> products) {
    KVBillingManagerData::Verbose("KVBillingManager:: Manager: Create");
    // Filled before the store object starts, because KVBillingManagerOrrin ignores the list passed
    // to its Create and reads this one.
    Products = std::move(products);
    if (AmazonSwitcheroo::amazonSwitch == AmazonSwitchType::NOT_AMAZON) {
        billingInstance = &KVBillingManagerOrrin::Instance();
    } else {
        billingInstance = &BillingManagerAmazon::Instance();
    }
    billingInstance->Create(Products);
}

bool KVBillingManager::IsInitialized() { return billingInstance && billingInstance->IsInitialized(); }

// The forwarding calls below are made only after Create; before it they log and do nothing.
void KVBillingManager::OnBillingInitialised(std::function<void()> callback) {
    if (!billingInstance) return Log::Error("KVBillingManager:: OnBillingInitialised before Create");
    billingInstance->OnBillingInitialised(std::move(callback));
}

void KVBillingManager::AddListenerIAPBlocker(std::function<void(bool)> callback) {
    KVBillingManagerData::Verbose("KVBillingManager:: Manager: Adding IAP Blocker Listener");
    if (!billingInstance) return Log::Error("KVBillingManager:: AddListenerIAPBlocker before Create");
    billingInstance->AddListenerIAPBlocker(std::move(callback));
}

void KVBillingManager::RequestPurchase(const KVIAP& product) {
    KVBillingManagerData::Verbose("KVBillingManager:: Manager: RequestPurchase");
    if (!billingInstance) return Log::Error("KVBillingManager:: RequestPurchase before Create");
    billingInstance->RequestPurchase(product);
}

void KVBillingManager::RestorePurchases(std::function<void(bool)> callback) {
    KVBillingManagerData::Verbose("KVBillingManager:: Manager: Restore Purchases");
    if (!billingInstance) {
        Log::Error("KVBillingManager:: RestorePurchases before Create");
        // The callback is still answered, with false, so a caller waiting for the outcome is not
        // left hanging.
        if (callback) callback(false);
        return;
    }
    billingInstance->RestorePurchases(std::move(callback));
}

void KVBillingManager::ResetForTests() {
    Products.clear();
    // The pointer does not own its target, so it is cleared before the resets below, one of which
    // destroys the KVBillingManagerOrrin instance.
    billingInstance = nullptr;
    KVBillingManagerOrrin::ResetForTests();
    BillingManagerAmazon::ResetForTests();
    LocalStore::ResetForTests();
}
