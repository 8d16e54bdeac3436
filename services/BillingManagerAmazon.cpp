/*
 * Talks to the second store through LocalStore, whose answers arrive in callbacks. Product data
 * must succeed first: it fills in prices, marks the manager ready, runs the waiting start-up
 * callbacks and then asks for past receipts. Receipts from purchases and from restores both end in
 * Fulfil, which delivers through PurchaseLedger and reports back to the store. The blocker is
 * raised for a purchase or a requested restore and lowered when its answer comes. A failed product
 * request drops the connection, so a later request can begin again.
 */
#include "services/BillingManagerAmazon.h"

#include "engine/Log.h"
#include "services/AmazonSwitcheroo.h"
#include "services/KVBillingManager.h"
#include "services/KVBillingManagerData.h"
#include "services/PurchaseLedger.h"

namespace {
// Built on first use and emptied by the test reset, after which the next Instance call makes a
// fresh manager.
std::unique_ptr<BillingManagerAmazon>& Slot() {
    static std::unique_ptr<BillingManagerAmazon> instance;
    return instance;
}

bool SecondStoreBuild() { return AmazonSwitcheroo::amazonSwitch != AmazonSwitchType::NOT_AMAZON; }

// The facade's own list by reference, so prices and expiry dates written here are seen there.
std::vector<KVIAP>& Products() { return KVBillingManager::Products; }
}  // namespace

BillingManagerAmazon& BillingManagerAmazon::Instance() {
    if (!Slot()) Slot() = std::make_unique<BillingManagerAmazon>();
    return *Slot();
}

void BillingManagerAmazon::ResetForTests() { Slot().reset(); }

// The list passed in is not read; products come from the facade. An existing connection is left
// alone, so a second call asks for nothing.
void BillingManagerAmazon::Create(const std::vector<KVIAP>&) {
    if (SecondStoreBuild() && !storeController) InitializePurchasing();
}

void BillingManagerAmazon::InitializePurchasing() {
    if (!SecondStoreBuild()) return;
    storeController = LocalStore::Current();
    // The answers come through the calls' own callbacks; the user data is not used.
    storeController->GetUserData([](LocalStore::UserData) {});
    // Initialising can run again after a failure, and the SKUs would otherwise be listed twice.
    allSkus.clear();
    std::vector<LocalStore::Registration> registrations;
    for (const KVIAP& product : Products()) {
        // An empty SKU marks a product this store does not sell.
        if (product.amazonSKU.empty()) continue;
        allSkus.push_back(product.amazonSKU);
        registrations.push_back({product.name, product.amazonSKU, product.type});
    }
    storeController->GetProductData(std::move(registrations), [this](LocalStore::ProductDataAnswer a) { HandleGetProductData(a); });
}

void BillingManagerAmazon::HandleGetProductData(const LocalStore::ProductDataAnswer& response) {
    if (response.status != "SUCCESSFUL") {
        Log::Error("BillingManagerAmazon:: HandleGetProductData() FAILED: Response : " + response.status);
        // Dropped, so the next purchase request or restore starts again.
        storeController.reset();
        RaiseBlocker(false);
        return;
    }
    for (const std::string& id : response.unavailable) Log::Info("BillingManagerAmazon:: Unavailable Product: " + id);
    for (KVIAP& product : Products()) {
        if (product.amazonSKU.empty()) continue;
        auto it = response.prices.find(product.amazonSKU);
        // A product missing from the answer keeps the price it had.
        if (it != response.prices.end()) product.price = it->second;
    }
    // Set before the callbacks run, so one that calls OnBillingInitialised again is answered at
    // once instead of joining a queue that has already been emptied.
    initialised = true;
    std::vector<std::function<void()>> queue;
    // Taken out first, so each callback runs once and may safely add to the member list.
    queue.swap(onInitQueue);
    for (auto& callback : queue) callback();
    RestorePurchases();
}

void BillingManagerAmazon::AddListenerIAPBlocker(std::function<void(bool)> callback) {
    blockerListeners.push_back(std::move(callback));
}

void BillingManagerAmazon::OnBillingInitialised(std::function<void()> callback) {
    if (initialised) {
        callback();
        return;
    }
    onInitQueue.push_back(std::move(callback));
}

void BillingManagerAmazon::RaiseBlocker(bool block) {
    // Works on a copy, because a listener that registers another would invalidate the loop over
    // the member list.
    auto listeners = blockerListeners;
    for (auto& listener : listeners) listener(block);
}

void BillingManagerAmazon::RequestPurchase(const KVIAP& product) {
    if (!SecondStoreBuild()) return;
    if (product.amazonSKU.empty()) {
        Log::Error("BillingManagerAmazon:: " + product.name + " is not sold in this store");
        return;
    }
    if (!storeController) {
        Log::Error("BillingManagerAmazon:: RequestPurchase FAIL. Not initialized.");
        // The purchase itself is not remembered: this only starts the connection, and the player
        // has to ask again.
        InitializePurchasing();
        return;
    }
    KVBillingManagerData::Verbose("BillingManagerAmazon:: RequestPurchase " + product.amazonSKU);
    // Raised before the call, so that even an immediate answer lowers it afterwards.
    RaiseBlocker(true);
    storeController->PurchaseSku(product.amazonSKU, [this](LocalStore::PurchaseAnswer a) { HandlePurchaseResponse(a); });
}

void BillingManagerAmazon::HandlePurchaseResponse(const LocalStore::PurchaseAnswer& response) {
    RaiseBlocker(false);
    // A success without a receipt has nothing to deliver and is handled as a failure.
    if (response.status != "SUCCESSFUL" || !response.receipt) {
        Log::Error("BillingManagerAmazon:: HandlePurchaseresponse() FAILED: Response : " + response.status);
        return;
    }
    Fulfil(*response.receipt);
}

void BillingManagerAmazon::RestorePurchases() {
    if (!storeController) return;
    storeController->GetPurchaseUpdates(true, [this](LocalStore::PurchaseUpdates a) { HandleGetPurchaseUpdatesResponse(a); });
}

void BillingManagerAmazon::RestorePurchases(std::function<void(bool)> callback) {
    if (!SecondStoreBuild() || !initialised || !storeController) {
        Log::Error("BillingManagerAmazon:: RestorePurchases FAIL. Not initialized.");
        if (SecondStoreBuild() && !storeController) InitializePurchasing();
        // The caller is told false straight away, even when a new connection has just been
        // started; that attempt does not answer this callback.
        if (callback) callback(false);
        return;
    }
    RaiseBlocker(true);
    // Stored even when empty, because a non-empty list is what tells the answer handler to lower
    // the blocker.
    restoreCallbacks.push_back(std::move(callback));
    RestorePurchases();
}

void BillingManagerAmazon::HandleGetPurchaseUpdatesResponse(const LocalStore::PurchaseUpdates& response) {
    const bool ok = response.status == "SUCCESSFUL";
    if (ok) {
        for (const LocalStore::Receipt& receipt : response.receipts) Fulfil(receipt);
    } else {
        Log::Error("BillingManagerAmazon:: HandleGetPurchaseUpdatesResponse() FAILED: Response : " + response.status);
    }
    // The restore made after product data has no waiting callback and raised no blocker, so it
    // ends here.
    if (restoreCallbacks.empty()) return;
    std::vector<std::function<void(bool)>> callbacks;
    // One answer serves every restore waiting at this point.
    callbacks.swap(restoreCallbacks);
    RaiseBlocker(false);
    for (auto& callback : callbacks) {
        // The result says whether the store answered, not whether each receipt was delivered.
        if (callback) callback(ok);
    }
}

void BillingManagerAmazon::Fulfil(const LocalStore::Receipt& receipt) {
    for (KVIAP& product : Products()) {
        if (product.amazonSKU.empty() || product.amazonSKU != receipt.storeId) continue;
        // Set before delivery, so the product already carries its date. A time of 0 or one the
        // clock cannot hold leaves the old date.
        if (receipt.expires > 0) {
            if (auto expiry = Clock::FromUnixSeconds(receipt.expires)) product.subscriptionExpiryDate = *expiry;
        }
        const PurchaseLedger::Result result = PurchaseLedger::Deliver(product, receipt.transactionId);
        // A repeated receipt is reported too, or the store would keep sending something already
        // delivered.
        if (result == PurchaseLedger::Result::Granted || result == PurchaseLedger::Result::AlreadyGranted) {
            storeController->NotifyFulfillment(receipt.transactionId, "FULFILLED");
        } else {
            // Not reported: the next purchase updates bring it again.
            Log::Info("BillingManagerAmazon:: receipt " + receipt.transactionId + " " + PurchaseLedger::Name(result));
        }
        return;
    }
    // No product carries this store id; reporting it ends the matter with the store.
    storeController->NotifyFulfillment(receipt.transactionId, "UNAVAILABLE");
}
