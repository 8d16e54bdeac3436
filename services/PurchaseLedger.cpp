/*
 * Grants a store purchase against a comma-separated list of transaction ids kept in the save.
 * Deliver looks the id up first and only for a new one pays, appends the id and flushes with a
 * single SaveAll. Parse, Text and Bound keep the list in one form: oldest first, without repeats,
 * at most MaxEntries long. Merged reads the device's side from PlayerPrefs instead of SaveData.
 */
#include "services/PurchaseLedger.h"

#include <algorithm>
#include <set>

#include "core/SaveData.h"
#include "core/SaveKeys.h"
#include "core/TempData.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

namespace {
// The comma is not among the allowed characters, so an accepted id cannot split in two when the
// saved text is parsed again.
bool TransactionId(std::string_view id) {
    return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
    });
}

// The oldest ids stand in front, so 203 ids lose the first 3. The size test also keeps the
// unsigned subtraction from wrapping.
void Bound(std::vector<std::string>& ids) {
    if (ids.size() > PurchaseLedger::MaxEntries)
        ids.erase(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(ids.size() - PurchaseLedger::MaxEntries));
}

// A subscription's expiry as the store reported it, kept so that a start the store does not answer
// trusts the subscription until then. Only a later expiry replaces the saved one. True when it changed.
bool SaveExpiry(const KVIAP& product) {
    if (product.type != KVIAPType::Subscription || !Clock::InRange(product.subscriptionExpiryDate)) return false;
    // Ownership is tested first: without a subscription the saved date does not count, and even an
    // earlier expiry is stored.
    if (SaveData::OwnsSubscription() && SaveData::SubscriptionExpiry() >= product.subscriptionExpiryDate) return false;
    SaveData::SetSubscriptionExpiry(product.subscriptionExpiryDate);
    return true;
}
}  // namespace

std::vector<std::string> PurchaseLedger::Parse(std::string_view text) {
    std::vector<std::string> ids;
    // Holds views into text, not copies, so text must stay alive for the whole loop.
    std::set<std::string_view> seen;
    bool dropped = false;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t comma = text.find(',', from);
        if (comma == std::string_view::npos) comma = text.size();
        const std::string_view id = text.substr(from, comma - from);
        if (TransactionId(id) && seen.insert(id).second) {
            // For "a,b,a,," the ids a and b are kept, the second a sets dropped, and the empty
            // piece is passed over silently.
            ids.emplace_back(id);
        } else if (!id.empty()) {
            dropped = true;
        }
        from = comma + 1;
    }
    if (dropped) Log::Warning("PurchaseLedger: entries that are not transaction ids, or repeats, are ignored");
    // Cut after the repeats are gone, so they take no places from real ids.
    Bound(ids);
    return ids;
}

std::string PurchaseLedger::Text(const std::vector<std::string>& ids) {
    std::string text;
    for (const std::string& id : ids) text += (text.empty() ? "" : ",") + id;
    return text;
}

std::vector<std::string> PurchaseLedger::Entries() { return Parse(SaveData::GrantedTransactions()); }

bool PurchaseLedger::Has(const std::string& transactionId) {
    const std::vector<std::string> ids = Entries();
    return std::find(ids.begin(), ids.end(), transactionId) != ids.end();
}

std::optional<std::string> PurchaseLedger::Merged(const CloudSaveData& record) {
    const std::string key(SaveKeys::GrantedTransactions);
    std::vector<std::string> merged;
    if (auto it = record.Data.find(key); it != record.Data.end()) {
        if (const auto* text = std::get_if<std::string>(&it->second)) {
            merged = Parse(*text);
        } else {
            Log::Warning("cloud saved game: " + key + " is not a text; the device's ledger is kept");
        }
    }
    // The device's ledger: every write reaches the preference store, which the record has not touched yet.
    bool added = false;
    for (std::string& id : Parse(PlayerPrefs::GetString(key, ""))) {
        if (std::find(merged.begin(), merged.end(), id) != merged.end()) continue;
        merged.push_back(std::move(id));
        added = true;
    }
    // A record with "a,b" and a device with "b,c" give "a,b,c"; a device with only "b" adds
    // nothing, and the record can stand as it is.
    if (!added) return std::nullopt;
    // The device's additions are at the end, so the record's oldest ids are cut first.
    Bound(merged);
    return Text(merged);
}

PurchaseLedger::Result PurchaseLedger::Deliver(const KVIAP& product, const std::string& transactionId) {
    // Until the cloud record is in, the ledger may lack ids that the record holds, and a grant
    // could pay a second time.
    if (!TempData::loadedCloudSave) return Result::Waiting;
    if (!TransactionId(transactionId)) {
        // Nothing could record it, so it could be paid again: never grant it.
        Log::Error("PurchaseLedger: a delivery of '" + product.name + "' without a usable transaction id is not granted");
        return Result::FlushFailed;
    }
    std::vector<std::string> ids = Entries();
    if (std::find(ids.begin(), ids.end(), transactionId) != ids.end()) {
        // A renewal comes as a delivery of the transaction already granted, with a later expiry.
        if (SaveExpiry(product) && !SaveData::SaveAll()) Log::Warning("PurchaseLedger: the renewed expiry is not saved yet");
        return Result::AlreadyGranted;
    }
    // The result is not needed here, because SaveAll below runs either way.
    SaveExpiry(product);
    product.Purchase();
    ids.push_back(transactionId);
    Bound(ids);
    SaveData::SetGrantedTransactions(Text(ids));
    return SaveData::SaveAll() ? Result::Granted : Result::FlushFailed;
}

const char* PurchaseLedger::Name(Result result) {
    switch (result) {
        case Result::Granted: return "granted";
        case Result::AlreadyGranted: return "already granted";
        case Result::Waiting: return "waiting for the cloud record";
        case Result::FlushFailed: return "not saved";
    }
    return "";
}
