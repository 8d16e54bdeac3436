#pragma once
#include <string>
#include <vector>

#include "services/KVIAP.h"

// The store transactions this device has granted, in the device preference store beside the purchase
// flags (key "PurchaseLedger", ids separated by commas). A delivery is granted only when its transaction
// is new, and the grant and its ledger entry reach the device in one flush before the store is told the
// purchase is done, so a kill, a restore or a re-delivery never pays twice nor loses a paid item.
// Main thread.
class PurchaseLedger {
public:
    static constexpr const char* Key = "PurchaseLedger";

    enum class Result {
        Granted,         // new: granted, recorded and flushed; answer the store Complete
        AlreadyGranted,  // granted before: nothing paid; answer Complete
        Waiting,         // the cloud record is not loaded yet: nothing paid; deliver again once it is
        FlushFailed,     // granted but not on the device: answer Pending, so the store comes again
    };
    // Grants the product for the store transaction when it is new and the cloud record is loaded.
    static Result Deliver(const KVIAP& product, const std::string& transactionId);
    static bool Has(const std::string& transactionId);
    // What the device holds; ids that are not store transaction ids are dropped (logged once).
    static std::vector<std::string> Entries();
    static const char* Name(Result result);
};
