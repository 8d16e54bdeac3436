#pragma once
#include <functional>
#include <vector>

#include "services/KVIAP.h"

// The game's side of store billing. Callbacks arrive on the main thread.
class KVBillingManager {
public:
    // The product list in IAPButtonType order, with the store's data filled in once initialised.
    static inline std::vector<KVIAP> Products;

    // Takes the products and starts the store's initialisation; returns at once.
    static void Create(std::vector<KVIAP> products);
    static bool IsInitialized() { return initialized; }
    // Invoked once billing has been initialised.
    static void OnBillingInitialised(std::function<void()> callback);
    // Invoked with true when a purchase starts pending and with false when it ends.
    static void AddListenerIAPBlocker(std::function<void(bool)> callback);
    // Starts the store purchase of the product; the grant is handled by the store layer.
    static void RequestPurchase(const KVIAP& product);

    static void ResetForTests();

private:
    // Tells every blocker listener that a purchase started (true) or ended (false) pending.
    static void RaiseIAPBlocker(bool pending);

    static inline bool initialized = false;
    static inline std::vector<std::function<void()>> initialisedListeners;
    static inline std::vector<std::function<void(bool)>> blockerListeners;
};
