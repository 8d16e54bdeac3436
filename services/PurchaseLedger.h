#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/CloudSaveData.h"
#include "platform/KVIAP.h"

// The store transactions granted to this player, kept in the save (GrantedTransactions, ids separated
// by commas), so the ledger travels in the cloud record: a reinstall or a second device that loads the
// record grants nothing the record already holds. A record read from the cloud is merged with the
// device's ledger, never put in its place. A delivery is granted only when its transaction is new, and
// the grant and its ledger entry reach the device in one flush before the store is told the purchase is
// done, so a kill, a restore or a re-delivery never pays twice nor loses a paid item. The store's own
// receipts stay the truth for what is owned; this ledger is the truth for what was granted. Main thread.
class PurchaseLedger {
public:
    // The newest ids kept; older ones drop out first. A store delivers again only purchases it was never
    // told were done, which are recent.
    static constexpr std::size_t MaxEntries = 200;

    enum class Result {
        Granted,         // new: granted, recorded and flushed; answer the store Complete
        AlreadyGranted,  // granted before: nothing paid; answer Complete
        Waiting,         // the cloud record is not loaded yet: nothing paid; deliver again once it is
        FlushFailed,     // granted but not on the device: answer Pending, so the store comes again
    };
    // Grants the product for the store transaction when it is new and the cloud record is loaded. A
    // subscription's delivery also saves its expiry, whether granted now or before (a renewal).
    static Result Deliver(const KVIAP& product, const std::string& transactionId);
    static bool Has(const std::string& transactionId);
    // What the save holds, oldest first.
    static std::vector<std::string> Entries();
    // The one reader of ledger text: ids that are not store transaction ids, and repeats, are dropped
    // (logged once), and only the newest MaxEntries are kept.
    static std::vector<std::string> Parse(std::string_view text);
    static std::string Text(const std::vector<std::string>& ids);
    // The ledger of a record read from the cloud joined with the device's: the record's ids followed by the
    // device's that it lacks, bounded; none when it lacks none.
    static std::optional<std::string> Merged(const CloudSaveData& record);
    static const char* Name(Result result);
};
