#include "services/KVBillingManager.h"

// The store connection comes with the store issue; until then billing never initialises and the
// game shows its fallback texts instead of prices.
void KVBillingManager::Create(std::vector<KVIAP> products) { Products = std::move(products); }

void KVBillingManager::OnBillingInitialised(std::function<void()> callback) {
    if (initialized) {
        callback();
        return;
    }
    initialisedListeners.push_back(std::move(callback));
}

void KVBillingManager::AddListenerIAPBlocker(std::function<void(bool)> callback) {
    blockerListeners.push_back(std::move(callback));
}

void KVBillingManager::RequestPurchase(const KVIAP&) {}

void KVBillingManager::ResetForTests() {
    Products.clear();
    initialized = false;
    initialisedListeners.clear();
    blockerListeners.clear();
}
