/*
 * Runs store billing against LocalStore, from the start of the store to the grant of what was
 * bought. A start waits for the network; its answer copies prices into the shared product list and
 * releases the callbacks queued until then. A purchase is requested by product name, comes back
 * through ProcessPurchase and is granted by PurchaseLedger, whose result decides whether the store
 * hears Complete or Pending. One self-rescheduling pump serves what has to wait: the network, a
 * failed start, the blocker's time limit and deliveries held until the cloud save has loaded.
 */
#include "services/KVBillingManagerOrrin.h"

#include <algorithm>

#include "core/TempData.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "services/KVBillingManager.h"
#include "services/KVBillingManagerData.h"
#include "services/PurchaseLedger.h"
#include "platform/ServiceAnswer.h"

namespace {
std::unique_ptr<KVBillingManagerOrrin>& Slot() {
    static std::unique_ptr<KVBillingManagerOrrin> instance;
    return instance;
}
// Pumps scheduled before the last ResetForTests stop.
int generation = 0;

bool Reachable() { return Device::Reachability() != InternetReachability::NotReachable; }

std::vector<KVIAP>& Products() { return KVBillingManager::Products; }

// The catalogue entry of a store product id (the engine package's id is the product's name).
std::optional<std::size_t> ByName(const std::string& id) {
    for (std::size_t i = 0; i < Products().size(); ++i) {
        if (Products()[i].name == id) return i;
    }
    return std::nullopt;
}

std::optional<std::size_t> ByAndroidId(const std::string& storeId) {
    for (std::size_t i = 0; i < Products().size(); ++i) {
        if (Products()[i].androidSKU == storeId) return i;
    }
    return std::nullopt;
}
}  // namespace

KVBillingManagerOrrin& KVBillingManagerOrrin::Instance() {
    if (!Slot()) Slot() = std::make_unique<KVBillingManagerOrrin>();
    return *Slot();
}

void KVBillingManagerOrrin::ResetForTests() {
    // A scheduled pump compares the number it captured with this one, so it does nothing even if a
    // new instance exists by the time it runs.
    ++generation;
    Slot().reset();
    restoreTransactions = false;
}

void KVBillingManagerOrrin::Create(const std::vector<KVIAP>&) {
    if (started || waitingToInitialise) return;
    KVBillingManagerData::Verbose("KVBillingManager:: Orrin: Create");
    InitializePurchasing();
}

void KVBillingManagerOrrin::InitializePurchasing() {
    if (started || waitingToInitialise) return;
    // Stays true through the wait for the network as well as the store's start, and is cleared
    // only by the store's answer. Further calls in between return at once, so two starts cannot
    // overlap.
    waitingToInitialise = true;
    KVBillingManagerData::Verbose("KVBillingManager:: Orrin: InitialisePurchasing");
    if (Reachable()) {
        StartStore();
        return;
    }
    KVBillingManagerData::Verbose("KVBillingManager:: Orrin: Internet not reachable. Waiting for internet to continue initialisation");
    waitingForNetwork = true;
    nextNetworkCheck = Time::unscaledTimeAsDouble() + NetworkCheckSeconds;
    EnsurePump();
}

void KVBillingManagerOrrin::StartStore() {
    waitingForNetwork = false;
    store = LocalStore::Current();
    std::vector<LocalStore::Registration> registrations;
    // The product's name serves as the id in purchase calls and callbacks, while androidSKU is the
    // store's own id. Lookups therefore go through ByName or ByAndroidId depending on where the id
    // came from.
    for (const KVIAP& product : Products()) registrations.push_back({product.name, product.androidSKU, product.type});
    LocalStore::Listener listener;
    listener.processPurchase = [this](const LocalStore::Receipt& r, const std::string& id, bool deferred) {
        return ProcessPurchase(r, id, deferred);
    };
    listener.deferred = [this](const std::string& id) { OnDeferredPurchase(id); };
    listener.failed = [this](const std::string& id, const std::string& reason) { OnPurchaseFailed(id, reason); };
    store->Start(std::move(registrations), std::move(listener), [this](LocalStore::StartAnswer answer) {
        waitingToInitialise = false;
        if (answer.ok) {
            OnInitialized(answer);
            return;
        }
        if (answer.message.empty()) {
            Log::Error("KVBillingManager:: Orrin: OnInitializeFailed InitializationFailureReason: " + answer.reason);
        } else {
            Log::Error("KVBillingManager:: Orrin: OnInitializeFailed InitializationFailureReason: " + answer.reason +
                       ". Message: " + answer.message);
        }
        startFailed = true;
        // Remembers whether the failure happened offline. If so, the pump retries as soon as the
        // network is back; if the network was up, the pump waits for it to drop and return, though
        // a purchase or restore request also starts a retry.
        networkWasDown = !Reachable();
        RaiseBlocker(false);
        EnsurePump();
    });
}

void KVBillingManagerOrrin::OnInitialized(const LocalStore::StartAnswer& answer) {
    KVBillingManagerData::Verbose("KVBillingManager:: Orrin: OnInitialized: PASS");
    // Set before the queued callbacks run, so one that calls OnBillingInitialised again is
    // answered directly instead of joining a queue that has already been emptied.
    started = true;
    startFailed = false;
    available.clear();
    for (const LocalStore::ProductInfo& info : answer.products) {
        std::optional<std::size_t> index = ByAndroidId(info.storeId);
        // A store product missing from the catalogue is skipped. A catalogue product missing from
        // the answer never enters the available set, so BuyProductID refuses it.
        if (!index) continue;
        KVIAP& entry = Products()[*index];
        available.insert(info.storeId);
        entry.price = info.priceText;
        entry.currencyCode = info.currency;
        entry.rawPrice = static_cast<float>(info.price);
        if (info.expiry) entry.subscriptionExpiryDate = *info.expiry;
    }
    std::vector<std::function<void()>> queue;
    // Swapping leaves the member empty before the first callback runs, so each one is called once.
    queue.swap(onInitQueue);
    for (auto& callback : queue) callback();
}

void KVBillingManagerOrrin::OnBillingInitialised(std::function<void()> callback) {
    if (started) {
        callback();
        return;
    }
    onInitQueue.push_back(std::move(callback));
}

void KVBillingManagerOrrin::AddListenerIAPBlocker(std::function<void(bool)> callback) {
    iapBlockerAction.push_back(std::move(callback));
}

void KVBillingManagerOrrin::RaiseBlocker(bool block) {
    // Lifting the blocker also cancels its time limit; a negative value means that none is set.
    if (!block) blockerLiftAt = -1.0;
    auto listeners = iapBlockerAction;  // a listener may add another
    for (auto& listener : listeners) listener(block);
}

void KVBillingManagerOrrin::RequestPurchase(const KVIAP& product) {
    KVBillingManagerData::Verbose("KVBillingManager:: Orrin: RequestPurchase");
    // Raised before the checks in BuyProductID, which lifts it again on a refusal or gives it a
    // time limit once the store has been asked.
    RaiseBlocker(true);
    BuyProductID(product.name);
}

void KVBillingManagerOrrin::BuyProductID(const std::string& id) {
    if (!started) {
        // Refused: nothing is bought later without the player asking again. A start that failed is
        // tried again, so the next request can go through.
        Log::Error("KVBillingManager:: Orrin: BuyProductID FAIL. Not initialized.");
        RaiseBlocker(false);
        InitializePurchasing();
        return;
    }
    std::optional<std::size_t> index = ByName(id);
    if (!index || !available.count(Products()[*index].androidSKU)) {
        Log::Error("KVBillingManager:: Orrin: BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
        RaiseBlocker(false);
        return;
    }
    KVBillingManagerData::Verbose("KVBillingManager:: Orrin: Purchasing product asychronously: '" + id + "'");
    store->Purchase(id);
    // If nothing has lifted the blocker by this time the pump does, so a store that never answers
    // cannot block the player for good. The purchase itself is not cancelled.
    blockerLiftAt = Time::unscaledTimeAsDouble() + BlockerSeconds;
    EnsurePump();
}

LocalStore::Answer KVBillingManagerOrrin::ProcessPurchase(const LocalStore::Receipt& receipt, const std::string& id,
                                                          bool deferred) {
    if (deferred) {
        Log::Info("KVBillingManager:: Orrin: ProcessPurchase: DEFERRED. Product: '" + id + "'");
        RaiseBlocker(false);
        return LocalStore::Answer::Pending;
    }
    std::optional<std::size_t> index = ByName(id);
    if (!index) {
        // Answered Pending: consuming it would lose a paid purchase; it comes again once the catalogue knows it.
        Log::Error("KVBillingManager:: Orrin: ProcessPurchase: FAIL. Unrecognized product: '" + id + "'");
        RaiseBlocker(false);
        return LocalStore::Answer::Pending;
    }
    KVBillingManagerData::Verbose("KVBillingManager:: Orrin: ProcessPurchase: PASS. Product: '" + id + "'");
    KVIAP& entry = Products()[*index];
    // Zero means that the receipt carries no expiry, and the entry then keeps the date it had.
    if (receipt.expires > 0) {
        if (auto expiry = Clock::FromUnixSeconds(receipt.expires)) entry.subscriptionExpiryDate = *expiry;
    }
    // The transaction id lets the ledger recognise a delivery it has granted before. Such a repeat
    // is answered Complete, like a new grant.
    const PurchaseLedger::Result result = PurchaseLedger::Deliver(entry, receipt.transactionId);
    RaiseBlocker(false);
    switch (result) {
        case PurchaseLedger::Result::Granted:
        case PurchaseLedger::Result::AlreadyGranted: return LocalStore::Answer::Complete;
        case PurchaseLedger::Result::Waiting:
            // The store may deliver the same transaction again while it waits, so it is held only
            // once. The pump grants it later and then confirms it to the store.
            if (std::none_of(held.begin(), held.end(), [&](const auto& h) { return h.first == receipt.transactionId; }))
                held.emplace_back(receipt.transactionId, *index);
            EnsurePump();
            return LocalStore::Answer::Pending;
        case PurchaseLedger::Result::FlushFailed:
            Log::Error("KVBillingManager:: Orrin: ProcessPurchase: the grant of '" + id + "' is not saved; answered Pending");
            // Not added to the held list, so the pump does not retry it; the purchase stays
            // unconfirmed with the store.
            return LocalStore::Answer::Pending;
    }
    return LocalStore::Answer::Pending;
}

// Returns whether the delivery can leave the held list, which is not the same as granted: a failed
// save and an index beyond the catalogue also give true. Only Waiting keeps it held.
bool KVBillingManagerOrrin::GrantHeld(const std::string& transactionId, std::size_t index) {
    if (index >= Products().size()) return true;
    const PurchaseLedger::Result result = PurchaseLedger::Deliver(Products()[index], transactionId);
    if (result == PurchaseLedger::Result::Waiting) return false;
    // Confirmed only once the grant is recorded. After a failed save the store keeps the purchase
    // as pending.
    if (result != PurchaseLedger::Result::FlushFailed && store) store->ConfirmPending(transactionId);
    return true;
}

std::vector<std::string> KVBillingManagerOrrin::HeldDeliveries() const {
    std::vector<std::string> ids;
    for (const auto& [id, index] : held) ids.push_back(id);
    return ids;
}

void KVBillingManagerOrrin::OnDeferredPurchase(const std::string& id) {
    KVBillingManagerData::Verbose("KVBillingManager:: Orrin: Purchase of product " + id + " has been deferred");
    for (const KVIAP& product : Products()) {
        if (product.name == id) product.PurchaseDeferred();
    }
    RaiseBlocker(false);
}

void KVBillingManagerOrrin::OnPurchaseFailed(const std::string& id, const std::string& reason) {
    Log::Error("KVBillingManager:: Orrin: OnPurchaseFailed: FAIL. Product: '" + id + "', PurchaseFailureReason: " + reason);
    RaiseBlocker(false);
}

// Either asks the store to restore, when restoreTransactions is set, or goes through the receipts
// it already holds. In the second case true tells the callback that the pass finished, not that
// something was restored.
void KVBillingManagerOrrin::RestorePurchases(std::function<void(bool)> callback) {
    RaiseBlocker(true);
    KVBillingManagerData::Verbose("KVBillingManager:: Orrin: RestorePurchases");
    if (!started || waitingToInitialise) {
        Log::Error("KVBillingManager:: Orrin: RestorePurchases FAIL. Not initialized.");
        RaiseBlocker(false);
        InitializePurchasing();
        if (callback) callback(false);
        return;
    }
    if (restoreTransactions) {
        KVBillingManagerData::Verbose("KVBillingManager:: Orrin: RestorePurchases started ...");
        store->RestoreTransactions([this, callback](bool ok, const std::string& error) {
            if (ok) {
                KVBillingManagerData::Verbose("KVBillingManager:: Orrin: RestorePurchases - SUCCESS. If no further messages, no purchases available to restore.");
            } else {
                Log::Error("KVBillingManager:: Orrin: RestorePurchases - FAILED. Error: " + (error.empty() ? std::string("Unkown error") : error));
            }
            RaiseBlocker(false);
            if (callback) callback(ok);
        });
        return;
    }
    KVBillingManagerData::Verbose("KVBillingManager:: Orrin: RestorePurchases FAIL. Not supported on this platform. Current = Android");
    for (const LocalStore::Receipt& receipt : store->OwnedReceipts()) {
        std::optional<std::size_t> index = ByAndroidId(receipt.storeId);
        // Only receipts for known products not yet marked as purchased go on. Of three receipts,
        // one unknown, one already purchased and one unmarked, just the last reaches
        // ProcessPurchase.
        if (!index || Products()[*index].HasBeenPurchased()) continue;
        Log::Info("KVBillingManager:: Orrin: " + Products()[*index].name + " has a receipt but is not marked as purchased");
        LocalStore::Receipt restored = receipt;
        restored.restored = true;
        // This call does not come from the store, so a Complete answer has to be passed on by
        // hand. A delivery that has to wait is confirmed later by GrantHeld.
        if (ProcessPurchase(restored, Products()[*index].name, false) == LocalStore::Answer::Complete)
            store->ConfirmPending(receipt.transactionId);
    }
    // ProcessPurchase lifts the blocker too, but it may not have been called at all, for example
    // when there are no receipts.
    RaiseBlocker(false);
    if (callback) callback(true);
}

// Keeps at most one pump scheduled, however many callers ask. The scheduled call captures the
// generation number rather than this object, which may be gone by then.
void KVBillingManagerOrrin::EnsurePump() {
    if (pumping) return;
    pumping = true;
    const int mine = generation;
    ServiceAnswer::After(1, [mine] {
        if (mine != generation || !Slot()) return;
        // Cleared before Pump runs, because otherwise its own EnsurePump call would return early
        // and the pump would stop.
        Slot()->pumping = false;
        Slot()->Pump();
    });
}

// Does one round of the waiting work and schedules another only while some of it is left, so an
// idle billing object costs nothing. It uses unscaled time, so pausing or slowing the game does
// not stretch the waits.
void KVBillingManagerOrrin::Pump() {
    const double now = Time::unscaledTimeAsDouble();
    bool again = false;
    if (blockerLiftAt >= 0.0) {
        if (now >= blockerLiftAt) {
            RaiseBlocker(false);
        } else {
            again = true;
        }
    }
    if (waitingForNetwork) {
        if (now >= nextNetworkCheck) {
            nextNetworkCheck = now + NetworkCheckSeconds;
            if (Reachable()) {
                KVBillingManagerData::Verbose("KVBillingManager:: Orrin: Internet connection found. Resuming initialisation");
                StartStore();
            }
        }
        // StartStore clears waitingForNetwork, so once the network is found this no longer asks
        // for another round.
        again = again || waitingForNetwork;
    }
    if (startFailed && !started && !waitingToInitialise) {
        // The network coming back is a reason to try a failed start again.
        if (!Reachable()) {
            networkWasDown = true;
        } else if (networkWasDown) {
            // Cleared before the retry, so one return of the network gives one attempt. A further
            // attempt from here needs the network to be seen down again.
            networkWasDown = false;
            InitializePurchasing();
        }
        again = true;
    }
    if (!held.empty()) {
        if (TempData::loadedCloudSave) {
            std::vector<std::pair<std::string, std::size_t>> waiting;
            // Works on a detached list, because held is appended to inside the loop and growing a
            // vector while iterating over it would invalidate the loop. Deliveries that still have
            // to wait go back in.
            waiting.swap(held);
            for (const auto& [id, index] : waiting) {
                if (!GrantHeld(id, index)) held.emplace_back(id, index);
            }
        }
        again = again || !held.empty();
    }
    if (again) EnsurePump();
}
