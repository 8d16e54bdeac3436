#include "services/PurchaseLedger.h"

#include <algorithm>

#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

namespace {
bool TransactionId(const std::string& id) {
    return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
    });
}
}  // namespace

std::vector<std::string> PurchaseLedger::Entries() {
    const std::string text = PlayerPrefs::GetString(Key, "");
    std::vector<std::string> ids;
    bool dropped = false;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t comma = text.find(',', from);
        if (comma == std::string::npos) comma = text.size();
        std::string id = text.substr(from, comma - from);
        if (TransactionId(id)) {
            ids.push_back(std::move(id));
        } else if (!id.empty()) {
            dropped = true;
        }
        from = comma + 1;
    }
    if (dropped) Log::Warning("PurchaseLedger: entries that are not transaction ids are ignored");
    return ids;
}

bool PurchaseLedger::Has(const std::string& transactionId) {
    const std::vector<std::string> ids = Entries();
    return std::find(ids.begin(), ids.end(), transactionId) != ids.end();
}

PurchaseLedger::Result PurchaseLedger::Deliver(const KVIAP& product, const std::string& transactionId) {
    if (!TempData::loadedCloudSave) return Result::Waiting;
    if (!TransactionId(transactionId)) {
        // Nothing could record it, so it could be paid again: never grant it.
        Log::Error("PurchaseLedger: a delivery of '" + product.name + "' without a usable transaction id is not granted");
        return Result::FlushFailed;
    }
    if (Has(transactionId)) return Result::AlreadyGranted;
    product.Purchase();
    std::string text = PlayerPrefs::GetString(Key, "");
    PlayerPrefs::SetString(Key, text.empty() ? transactionId : text + "," + transactionId);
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
