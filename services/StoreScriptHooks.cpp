/*
 * Lets scripts drive and check the in-app store under the word "store". Register hands ScriptHooks
 * a printer, an expectation and a call: Call asks for purchases, deferred answers and restores,
 * Expect compares one field of the resulting state with the wanted words, and Describe prints that
 * state. The state is read afresh from the billing, ledger and store classes each time. The
 * exception is the restore answer, which Call clears and the billing callback fills in.
 */
#include "services/StoreScriptHooks.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <vector>

#include "core/TempData.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/ScriptHooks.h"
#include "services/AdsUtility.h"
#include "platform/KVAdMobManager.h"
#include "services/KVBillingManager.h"
#include "services/KVBillingManagerOrrin.h"
#include "platform/LocalStore.h"
#include "services/PurchaseLedger.h"

namespace {
using Args = std::vector<std::string>;
const char* YesNo(bool value) { return value ? "yes" : "no"; }

std::optional<int> Number(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text has to be consumed: "12" gives 12, while "12a", "-1", an empty text and a
    // number too large for int give nothing.
    if (ec != std::errc() || ptr != end || value < 0) return std::nullopt;
    return value;
}

// A product by its Android id or its catalogue index.
const KVIAP* Product(const std::string& word) {
    const auto& products = KVBillingManager::Products;
    // A number outside the catalogue is not refused yet; it goes on to be compared with the
    // Android ids.
    if (auto index = Number(word); index && static_cast<std::size_t>(*index) < products.size()) return &products[*index];
    for (const KVIAP& product : products) {
        if (product.androidSKU == word) return &product;
    }
    return nullptr;
}

bool BlockerOn() {
    GameObject* blocker = SceneManager::FindByPath("PersistentCanvas/IAPBlocker");
    // A scene without the blocker object counts as off.
    return blocker && blocker->activeSelf();
}

// Kept outside Call because the answer arrives through a callback, and a later check reads it.
bool restoreAnswered = false;
bool restoreResult = false;

// Puts words from the given place on back together with single spaces, so that a price containing
// a space can be compared whole.
std::string Join(const Args& args, std::size_t from) {
    std::string text;
    for (std::size_t i = from; i < args.size(); ++i) text += (i > from ? " " : "") + args[i];
    return text;
}

// No value means the check holds; a text means it does not, and tells what was found instead.
std::optional<std::string> Expect(const Args& args) {
    if (args.empty()) return std::string("a store field to check");
    const std::string& field = args[0];
    auto yesNo = [&](bool have) -> std::optional<std::string> {
        // A missing or extra word fails just as a wrong value does. "pass" alone therefore answers
        // with the current value, followed by the full description.
        if (args.size() == 2 && args[1] == YesNo(have)) return std::nullopt;
        return field + " " + YesNo(have) + "\n" + StoreScriptHooks::Describe();
    };
    auto count = [&](long long have) -> std::optional<std::string> {
        if (args.size() == 2 && args[1] == std::to_string(have)) return std::nullopt;
        return field + " " + std::to_string(have) + "\n" + StoreScriptHooks::Describe();
    };
    std::shared_ptr<LocalStore> store = LocalStore::Current();
    if (field == "started") return yesNo(KVBillingManager::IsInitialized());
    if (field == "starts") return count(store->StartsAsked());
    if (field == "blocker") {
        const std::string have = BlockerOn() ? "on" : "off";
        if (args.size() == 2 && args[1] == have) return std::nullopt;
        return "blocker " + have;
    }
    if (field == "pass") return yesNo(TempData::HasPlayPassOrSub);
    if (field == "no-iaps") return yesNo(TempData::showNoIAPs);
    // A restore that is still unanswered reads as no, the same as one that failed.
    if (field == "restored") return yesNo(restoreAnswered && restoreResult);
    if (field == "adverts") {
        const std::string have = KVAdMobManager::IsCreated() ? "set-up" : "none";
        if (args.size() == 2 && args[1] == have) return std::nullopt;
        return "adverts " + have;
    }
    if (field == "granted") return count(static_cast<long long>(PurchaseLedger::Entries().size()));
    if (field == "held") return count(static_cast<long long>(KVBillingManagerOrrin::Instance().HeldDeliveries().size()));
    if (field == "owed") {
        // Purchases the store still has in the "waiting" state.
        const auto& all = store->Transactions();
        return count(std::count_if(all.begin(), all.end(), [](const LocalStore::Transaction& t) { return t.state == "waiting"; }));
    }
    // These fields need a product and a value. With fewer words they drop to the unknown-check
    // message at the end, which lists the fields.
    if ((field == "price" || field == "purchased" || field == "transactions") && args.size() >= 3) {
        const KVIAP* product = Product(args[1]);
        if (!product) return "no product " + args[1];
        if (field == "price") {
            // The price may span several words: "price 0 4.99 USD" compares "4.99 USD" with the
            // price of product 0.
            if (product->price == Join(args, 2)) return std::nullopt;
            return "price " + product->price;
        }
        if (field == "purchased") {
            const std::string have = YesNo(product->HasBeenPurchased());
            if (args.size() == 3 && args[2] == have) return std::nullopt;
            return "purchased " + have;
        }
        const auto& all = store->Transactions();
        // Counts the product's transactions whatever their state.
        const long long have = std::count_if(all.begin(), all.end(), [&](const LocalStore::Transaction& t) {
            return t.receipt.storeId == product->androidSKU;
        });
        if (args.size() == 3 && args[2] == std::to_string(have)) return std::nullopt;
        return "transactions " + std::to_string(have) + "\n" + store->Describe();
    }
    return "an unknown store check '" + Join(args, 0) +
           "' (started, starts, blocker, pass, no-iaps, adverts, restored, granted, held, owed, price, purchased, "
           "transactions)";
}

ScriptHooks::CallReply Call(const Args& words) {
    if (words.size() == 2 && words[0] == "buy") {
        const KVIAP* product = Product(words[1]);
        if (!product) return ScriptHooks::CallReply::Rejected("store: no product '" + words[1] + "' (an Android id or an index)");
        if (!KVBillingManager::billingInstance) return ScriptHooks::CallReply::Rejected("store: billing is not created yet");
        // The reply below confirms the request only; the outcome has to be checked afterwards
        // through Expect.
        KVBillingManager::RequestPurchase(*product);
        return {"store: asked to buy " + product->name};
    }
    if (words.size() == 1 && words[0] == "answer") {
        const int paid = LocalStore::Current()->AnswerDeferred();
        // Having nothing to answer is a rejection, so a script cannot mistake it for a paid
        // purchase.
        if (paid == 0) return ScriptHooks::CallReply::Rejected("store: no deferred purchase to answer");
        return {"store: " + std::to_string(paid) + " deferred purchase(s) paid"};
    }
    if (words.size() == 1 && words[0] == "restore") {
        if (!KVBillingManager::billingInstance) return ScriptHooks::CallReply::Rejected("store: billing is not created yet");
        // Cleared before the request: an earlier restore's answer must not pass for this one, and
        // clearing afterwards would wipe an answer given during the call itself.
        restoreAnswered = false;
        KVBillingManager::RestorePurchases([](bool ok) {
            restoreAnswered = true;
            restoreResult = ok;
        });
        return {"store: restore asked"};
    }
    return ScriptHooks::CallReply::Rejected("store: unknown call (buy PRODUCT, answer, restore)");
}
}  // namespace

std::string StoreScriptHooks::Describe() {
    std::string text = std::string("started ") + YesNo(KVBillingManager::IsInitialized()) + ", blocker " +
                       (BlockerOn() ? "on" : "off") + ", pass " + YesNo(TempData::HasPlayPassOrSub) + ", no-iaps " +
                       YesNo(TempData::showNoIAPs) + ", adverts " + (KVAdMobManager::IsCreated() ? "set-up" : "none");
    const auto& products = KVBillingManager::Products;
    for (std::size_t i = 0; i < products.size(); ++i) {
        const KVIAP& p = products[i];
        char raw[32];
        // Two decimals, cut to the 31 characters that fit beside the closing zero.
        std::snprintf(raw, sizeof raw, "%.2f", static_cast<double>(p.rawPrice));
        // The dash fills the place of an empty currency code, so the words after it keep their
        // position in the line.
        text += "\nproduct " + std::to_string(i) + " " + p.androidSKU + " " + p.price + " " + raw + " " +
                (p.currencyCode.empty() ? "-" : p.currencyCode) + (p.HasBeenPurchased() ? " purchased" : "");
    }
    for (const std::string& id : PurchaseLedger::Entries()) text += "\ngranted: " + id;
    for (const std::string& id : KVBillingManagerOrrin::Instance().HeldDeliveries()) text += "\nheld: " + id;
    text += "\n" + LocalStore::Current()->Describe();
    return text;
}

void StoreScriptHooks::Register() {
    ScriptHooks::RegisterPrinter("store", Describe);
    ScriptHooks::RegisterExpectation("store", Expect);
    ScriptHooks::RegisterCall("store", Call);
}
