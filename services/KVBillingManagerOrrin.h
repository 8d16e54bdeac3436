#pragma once
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/IBillingManagerInterface.h"
#include "platform/LocalStore.h"

// The store connection through the engine's purchasing package (the main store). Products are matched
// to the catalogue by id, never by position. A purchase asked for before the store has started is
// refused. A failed start is tried again at the next purchase request, restore or return of the
// network, with the queued start-up callbacks still waiting.
// Deliveries before the cloud record has loaded are answered Pending and granted once it has, so the
// record cannot overwrite what they gave. Main thread.
class KVBillingManagerOrrin : public IBillingManagerInterface {
public:
    // Made on first use, kept for the process.
    static KVBillingManagerOrrin& Instance();
    // Restores by asking the store to deliver its transactions again (the Apple form); false (the Android
    // build) walks the store's receipts instead.
    static inline bool restoreTransactions = false;
    // Seconds between network checks while the start waits for a connection.
    static constexpr double NetworkCheckSeconds = 2.0;
    // The blocker lifts this long after a purchase starts, whatever the store is doing.
    static constexpr double BlockerSeconds = 3.0;

    void Create(const std::vector<KVIAP>& products) override;
    void AddListenerIAPBlocker(std::function<void(bool)> callback) override;
    void OnBillingInitialised(std::function<void()> callback) override;
    void InitializePurchasing() override;
    void RequestPurchase(const KVIAP& product) override;
    void RestorePurchases(std::function<void(bool)> callback) override;
    bool IsInitialized() const override { return started; }

    bool waitingToInitialise = false;
    std::vector<std::function<void()>> onInitQueue;
    std::vector<std::function<void(bool)>> iapBlockerAction;
    bool WaitingForNetwork() const { return waitingForNetwork; }
    bool StartFailed() const { return startFailed; }
    // Deliveries waiting for the cloud record (transaction ids).
    std::vector<std::string> HeldDeliveries() const;

    static void ResetForTests();

private:
    void StartStore();
    void OnInitialized(const LocalStore::StartAnswer& answer);
    LocalStore::Answer ProcessPurchase(const LocalStore::Receipt& receipt, const std::string& id, bool deferred);
    void OnDeferredPurchase(const std::string& id);
    void OnPurchaseFailed(const std::string& id, const std::string& reason);
    void RaiseBlocker(bool block);
    void BuyProductID(const std::string& id);
    // Hands deliveries still held to the ledger once the cloud record is loaded (true when it did).
    bool GrantHeld(const std::string& transactionId, std::size_t index);
    // Once a frame while something waits on time, the network or the cloud record.
    void Pump();
    void EnsurePump();

    std::shared_ptr<LocalStore> store;
    bool started = false;
    bool waitingForNetwork = false;
    bool startFailed = false;
    bool pumping = false;
    bool networkWasDown = false;
    double nextNetworkCheck = 0.0;
    double blockerLiftAt = -1.0;
    std::set<std::string> available;  // the store's ids of the products it returned
    std::vector<std::pair<std::string, std::size_t>> held;
};
