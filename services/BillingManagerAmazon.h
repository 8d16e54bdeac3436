#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/IBillingManagerInterface.h"
#include "platform/LocalStore.h"

// The store connection through the second store's in-app purchasing plugin. Does nothing in a build
// whose AmazonSwitcheroo::amazonSwitch is NOT_AMAZON. Beside the plugin's own calls it supplies what the
// facade needs of a store: the blocker, start-up callbacks, a restore with a result and readiness (the
// product data has answered). A subscription's expiry comes from its receipt. Main thread.
class BillingManagerAmazon : public IBillingManagerInterface {
public:
    static BillingManagerAmazon& Instance();

    void Create(const std::vector<KVIAP>& products) override;
    void AddListenerIAPBlocker(std::function<void(bool)> callback) override;
    void OnBillingInitialised(std::function<void()> callback) override;
    void InitializePurchasing() override;
    void RequestPurchase(const KVIAP& product) override;
    // Asks for every receipt from the start (reset), then answers the callback.
    void RestorePurchases(std::function<void(bool)> callback) override;
    void RestorePurchases();
    bool IsInitialized() const override { return initialised; }
    bool IsInitialised() const { return storeController != nullptr; }

    std::shared_ptr<LocalStore> storeController;
    std::vector<std::string> allSkus;

    static void ResetForTests();

private:
    void HandleGetProductData(const LocalStore::ProductDataAnswer& response);
    void HandlePurchaseResponse(const LocalStore::PurchaseAnswer& response);
    void HandleGetPurchaseUpdatesResponse(const LocalStore::PurchaseUpdates& response);
    // Grants one receipt and reports it: FULFILLED when it matches a product, else UNAVAILABLE.
    void Fulfil(const LocalStore::Receipt& receipt);
    void RaiseBlocker(bool block);

    bool initialised = false;
    std::vector<std::function<void()>> onInitQueue;
    std::vector<std::function<void(bool)>> blockerListeners;
    std::vector<std::function<void(bool)>> restoreCallbacks;
};
