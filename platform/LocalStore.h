#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Clock.h"
#include "platform/KVIAP.h"

// The local stand-in of the phone's app store: one simulation of an account's purchases behind both
// store flavours the game can be built for (the engine's purchasing package and the second store's
// plugin). Its behaviour comes from the services profile's "billing" section, read once here:
//   "start"           "success" (default), "failure" (logged reason and message), "never" (no answer)
//   "failures"        "every" (default) or "first": which starts fail when "start" is "failure"
//   "failureReason", "failureMessage"  what a failed start reports
//   "answerFrames"    frames until the store answers (default 2)
//   "purchase"        "complete" (default) or "pending": a purchase answers after "pendingFrames" (120)
//   "products"        store ids the store returns, in its order (default: every registered product)
//   "prices"          store id -> decimal price (default 0.99); "currency" (default "GBP")
//   "passProgramme"   true: every price is 0
//   "subscription"    "none" (default), "active" (until "subscriptionExpires", unix seconds; default
//                     30 days after the first start) or "lapsed" (a receipt whose expiry has passed)
//   "outcomes"        store id -> "complete", "deferred" (completes on AnswerDeferred), "failed",
//                     "cancelled", "unavailable", "delivered-twice", "unknown" (delivered under an id
//                     the game does not know) or "ack-lost" (engine package flavour: the game's answer
//                     never reaches the store, which delivers the purchase again at the next start)
//   "waiting"         store ids of purchases waiting at the account's first start
//   "account"         the account (letters, digits, '-', '_'; default the device folder's name)
// The account's ledger is a file beside the user folder (hoplark-store/<account>/ledger.json), so a fresh
// user folder of the same account is a reinstall. Answers come on the main thread, answerFrames after
// the call, through ServiceAnswer. Made through std::make_shared. Main thread only.
class LocalStore : public std::enable_shared_from_this<LocalStore> {
public:
    static constexpr const char* RootFolderName = "hoplark-store";
    static constexpr const char* UnknownIdPrefix = "unlisted.";

    enum class Outcome { Complete, Deferred, Failed, Cancelled, Unavailable, DeliveredTwice, Unknown, AckLost };

    struct Settings {
        std::string start = "success";
        bool failFirstOnly = false;
        std::string failureReason = "PurchasingUnavailable";
        std::string failureMessage;
        int answerFrames = 2;
        bool purchasePending = false;
        int pendingFrames = 120;
        std::optional<std::vector<std::string>> products;
        std::map<std::string, double> prices;
        std::string currency = "GBP";
        bool passProgramme = false;
        std::string subscription = "none";
        std::optional<long long> subscriptionExpires;
        std::map<std::string, Outcome> outcomes;
        std::vector<std::string> waiting;
        std::string account;
    };
    // The one validation of the profile's "billing" section: a bad field keeps its default, logged.
    static Settings ReadSettings(const nlohmann::json& section);

    // A product as the store registers it: the game's id, the id in this store and its kind.
    struct Registration {
        std::string id;
        std::string storeId;
        KVIAPType type = KVIAPType::Consumable;
    };
    struct Receipt {
        std::string transactionId;
        std::string storeId;
        long long time = 0;  // unix seconds
        bool restored = false;
        long long expires = 0;  // a subscription's expiry while it is active, unix seconds; else 0
    };
    struct ProductInfo {
        std::string storeId;
        std::string priceText;
        std::string currency;
        double price = 0.0;
        // An active subscription's expiry.
        std::optional<Clock::Instant> expiry;
    };

    // The store of the device whose user folder this is.
    static std::shared_ptr<LocalStore> ForDevice(const std::filesystem::path& userFolder);
    static std::filesystem::path LedgerBeside(const std::filesystem::path& userFolder, const std::string& account);
    LocalStore(Settings settings, std::filesystem::path ledgerFile);

    static std::shared_ptr<LocalStore> Current();
    static void SetCurrent(std::shared_ptr<LocalStore> store);

    const Settings& GetSettings() const { return settings; }

    // --- The engine package's flavour ---------------------------------------------------------------
    struct StartAnswer {
        bool ok = false;
        std::string reason, message;
        std::vector<ProductInfo> products;  // in the store's order, only those it returns
    };
    // How a delivered purchase is answered: Complete consumes or acknowledges it; Pending keeps it for
    // the next start (or ConfirmPending).
    enum class Answer { Complete, Pending };
    struct Listener {
        std::function<Answer(const Receipt& receipt, const std::string& id, bool deferred)> processPurchase;
        std::function<void(const std::string& id)> deferred;
        std::function<void(const std::string& id, const std::string& reason)> failed;
    };
    void Start(std::vector<Registration> registrations, Listener listener, std::function<void(StartAnswer)> answer);
    bool Started() const { return started; }
    void Purchase(const std::string& id);
    // Pays every deferred purchase: each is delivered again, now paid.
    int AnswerDeferred();
    // A purchase answered Pending earlier, now answered Complete.
    void ConfirmPending(const std::string& transactionId);
    // The account's receipts of non-consumables and active subscriptions, and purchases not yet answered,
    // one per product (the newest).
    std::vector<Receipt> OwnedReceipts() const;
    // Delivers every owned receipt again marked restored, then answers.
    void RestoreTransactions(std::function<void(bool ok, const std::string& error)> answer);

    // --- The second store's flavour ------------------------------------------------------------------
    struct UserData {
        std::string status, userId, marketplace;
    };
    struct ProductDataAnswer {
        std::string status;
        std::map<std::string, std::string> prices;  // store id -> price text
        std::vector<std::string> unavailable;
    };
    struct PurchaseAnswer {
        std::string status;
        std::optional<Receipt> receipt;
    };
    struct PurchaseUpdates {
        std::string status;
        std::vector<Receipt> receipts;
    };
    void GetUserData(std::function<void(UserData)> answer);
    // Registers the products by their ids in this store and answers with their prices.
    void GetProductData(std::vector<Registration> registrations, std::function<void(ProductDataAnswer)> answer);
    void PurchaseSku(const std::string& storeId, std::function<void(PurchaseAnswer)> answer);
    void GetPurchaseUpdates(bool reset, std::function<void(PurchaseUpdates)> answer);
    // "FULFILLED" consumes or acknowledges the receipt; "UNAVAILABLE" leaves it owed. Both are recorded.
    void NotifyFulfillment(const std::string& transactionId, const std::string& result);

    // --- What the account holds, for the transcript and tests -----------------------------------------
    struct Transaction {
        Receipt receipt;
        KVIAPType type = KVIAPType::Consumable;
        std::string state;  // "waiting", "deferred", "consumed", "owned"
    };
    const std::vector<Transaction>& Transactions() const { return transactions; }
    const std::vector<std::pair<std::string, std::string>>& Fulfilments() const { return fulfilments; }
    int StartsAsked() const { return startsAsked; }
    std::string Describe() const;

    // Disowns every answer still on its way.
    static void ResetForTests();

private:
    void Load();
    bool SaveLedger() const;
    Transaction* Find(const std::string& transactionId);
    Transaction& Add(const std::string& storeId, KVIAPType type, const std::string& state);
    Outcome OutcomeFor(const std::string& storeId) const;
    Receipt Stamped(const Transaction& t) const;
    const Registration* ByStoreId(const std::string& storeId) const;
    const Registration* ById(const std::string& id) const;
    ProductInfo Info(const std::string& storeId) const;
    std::vector<std::string> ReturnedStoreIds() const;
    // Delivers a transaction to the listener and applies its answer.
    void Deliver(const std::string& transactionId, bool deferred, bool restored, bool answerArrives = true);
    // Answers are dropped once the store is gone or after ResetForTests.
    void After(std::function<void()> answer);
    void AfterFrames(int frames, std::function<void()> answer);
    // Registered and returned by the store.
    bool Sells(const std::string& storeId) const;
    void SeedAccount();
    long long NowSeconds() const;

    Settings settings;
    std::filesystem::path ledgerFile;
    std::vector<Registration> registrations;
    Listener listener;
    std::vector<Transaction> transactions;
    std::vector<std::pair<std::string, std::string>> fulfilments;
    long long nextTransaction = 1;
    long long subscriptionExpiry = 0;  // unix seconds; 0 without a subscription
    bool seeded = false;
    bool started = false;
    int startsAsked = 0;
};
