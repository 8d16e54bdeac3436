#pragma once
#include <functional>
#include <vector>

#include "engine/TestResets.h"
#include "platform/IBillingManagerInterface.h"
#include "platform/KVIAP.h"

// The game's side of store billing: the product list and the one billing object behind it, chosen by
// the build's store switch (AmazonSwitcheroo). Callbacks arrive on the main thread.
class KVBillingManager {
public:
    // The product list in IAPButtonType order, with the store's data filled in once started.
    static inline std::vector<KVIAP> Products;
    static inline IBillingManagerInterface* billingInstance = nullptr;

    // Takes the products and starts the store; returns at once.
    static void Create(std::vector<KVIAP> products);
    static bool IsInitialized();
    static void OnBillingInitialised(std::function<void()> callback);
    // Invoked with true while a store operation runs and with false when it ends.
    static void AddListenerIAPBlocker(std::function<void(bool)> callback);
    // Starts the store purchase of the product; its delivery grants it.
    static void RequestPurchase(const KVIAP& product);
    // Delivers what the account owns again; the callback tells whether the store answered.
    static void RestorePurchases(std::function<void(bool)> callback);

    static void ResetForTests();
};
HOPLARK_TEST_RESET(Services, KVBillingManager, &KVBillingManager::ResetForTests);
