#pragma once
#include <functional>
#include <vector>

#include "platform/KVIAP.h"

// A store connection behind the billing facade. Every callback runs on the main thread.
class IBillingManagerInterface {
public:
    virtual ~IBillingManagerInterface() = default;
    virtual void Create(const std::vector<KVIAP>& products) = 0;
    // true while a store operation runs (input is blocked), false at each outcome.
    virtual void AddListenerIAPBlocker(std::function<void(bool)> callback) = 0;
    // Runs at once when the store has started, else once it starts.
    virtual void OnBillingInitialised(std::function<void()> callback) = 0;
    virtual void InitializePurchasing() = 0;
    virtual void RequestPurchase(const KVIAP& product) = 0;
    virtual void RestorePurchases(std::function<void(bool)> callback) = 0;
    virtual bool IsInitialized() const = 0;
};
