/*
 * Simulates a billing store for one account, driven by the services profile and backed by a JSON
 * ledger. Two sets of calls share its transactions: Start and Purchase report through a Listener,
 * while GetUserData, GetProductData, PurchaseSku and GetPurchaseUpdates answer through callbacks.
 * A purchase enters as "waiting" or "deferred"; once the game accepts it, it becomes "consumed"
 * for a consumable and "owned" otherwise. Start or GetProductData must come before a purchase,
 * because they bring the registrations that Sells checks. Answers run frames later through
 * AfterFrames.
 */
#include "platform/LocalStore.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "engine/BoundedJson.h"
#include "engine/Log.h"
#include "engine/WholeFile.h"
#include "platform/ServiceAnswer.h"
#include "platform/ServicesProfile.h"

namespace fs = std::filesystem;

namespace {
constexpr std::size_t kMaxLedgerBytes = 1u << 20;
constexpr int kMaxLedgerDepth = 8;
constexpr long long kSubscriptionSeconds = 30LL * 24 * 3600;
// Answers of a store made before the last ResetForTests are dropped.
int generation = 0;

std::shared_ptr<LocalStore>& Slot() {
    static std::shared_ptr<LocalStore> store;
    return store;
}

// Logs and changes nothing; the caller keeps the default by leaving its setting alone. For prices
// and outcomes that means the one bad entry is left out.
void Bad(const std::string& field, const std::string& why) {
    Log::Warning("services profile: billing." + field + " " + why + ", using the default");
}

// The name becomes a folder in the ledger's path, so dots and separators are refused: ".." or
// "a/b" would lead to another folder. Letters are compared as ASCII, whatever the locale.
bool SafeName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

bool StoreIdText(const nlohmann::json& value) {
    return value.is_string() && !value.get<std::string>().empty() && value.get<std::string>().size() <= 128;
}

std::optional<LocalStore::Outcome> OutcomeNamed(const std::string& name) {
    using O = LocalStore::Outcome;
    static const std::pair<const char*, O> names[] = {
        {"complete", O::Complete},       {"deferred", O::Deferred},
        {"failed", O::Failed},           {"cancelled", O::Cancelled},
        {"unavailable", O::Unavailable}, {"delivered-twice", O::DeliveredTwice},
        {"unknown", O::Unknown},         {"ack-lost", O::AckLost},
    };
    for (const auto& [text, outcome] : names) {
        if (name == text) return outcome;
    }
    return std::nullopt;
}

// The symbols are written as UTF-8 bytes. A code without a symbol here stands before the amount
// itself, so CHF and 0.99 give "CHF 0.99".
std::string CurrencySymbol(const std::string& code) {
    if (code == "GBP") return "\xC2\xA3";
    if (code == "EUR") return "\xE2\x82\xAC";
    if (code == "USD") return "$";
    return code + " ";
}

// These texts are written to the ledger and read back by KindNamed; change both together, since a
// text that KindNamed does not know loads as a consumable.
const char* KindName(KVIAPType type) {
    switch (type) {
        case KVIAPType::Consumable: return "consumable";
        case KVIAPType::NonConsumable: return "non-consumable";
        case KVIAPType::Subscription: return "subscription";
    }
    return "consumable";
}

KVIAPType KindNamed(const std::string& name) {
    if (name == "non-consumable") return KVIAPType::NonConsumable;
    if (name == "subscription") return KVIAPType::Subscription;
    return KVIAPType::Consumable;
}

// A path that ends in a slash has an empty last part, so parent_path() would merely strip the
// slash: "/data/u1/" must become "/data/u1" before its parent "/data" can be taken.
fs::path WithoutTrailingSlash(const fs::path& folder) { return folder.has_filename() ? folder : folder.parent_path(); }
}  // namespace

LocalStore::Settings LocalStore::ReadSettings(const nlohmann::json& section) {
    Settings s;
    // Sets out when the field is one of the choices. A missing field leaves the default silently,
    // a wrong one leaves it with a warning.
    auto choice = [&](const char* field, std::string& out, std::initializer_list<const char*> choices) {
        auto it = section.find(field);
        if (it == section.end()) return;
        if (it->is_string()) {
            for (const char* c : choices) {
                if (it->get<std::string>() == c) {
                    out = c;
                    return;
                }
            }
        }
        Bad(field, "is not a known choice");
    };
    auto text = [&](const char* field, std::string& out) {
        auto it = section.find(field);
        if (it == section.end()) return;
        if (it->is_string() && it->get<std::string>().size() <= 256) {
            out = it->get<std::string>();
        } else {
            Bad(field, "is not a short text");
        }
    };
    choice("start", s.start, {"success", "failure", "never"});
    std::string failures = "every";
    choice("failures", failures, {"every", "first"});
    s.failFirstOnly = failures == "first";
    text("failureReason", s.failureReason);
    text("failureMessage", s.failureMessage);
    ServicesProfile::ReadFrames("billing", "answerFrames", s.answerFrames);
    std::string purchase = "complete";
    choice("purchase", purchase, {"complete", "pending"});
    s.purchasePending = purchase == "pending";
    ServicesProfile::ReadFrames("billing", "pendingFrames", s.pendingFrames);
    if (auto it = section.find("products"); it != section.end()) {
        // An empty list passes and is a setting of its own: the store then returns no products,
        // whereas without the field it returns what the game registered.
        if (it->is_array() && std::all_of(it->begin(), it->end(), StoreIdText)) {
            s.products = it->get<std::vector<std::string>>();
        } else {
            Bad("products", "is not a list of store ids");
        }
    }
    if (auto it = section.find("prices"); it != section.end()) {
        if (it->is_object()) {
            for (const auto& [id, value] : it->items()) {
                if (value.is_number() && value.get<double>() >= 0.0 && value.get<double>() <= 100000.0) {
                    s.prices[id] = value.get<double>();
                } else {
                    Bad("prices." + id, "is not a price from 0 to 100000");
                }
            }
        } else {
            Bad("prices", "is not an object");
        }
    }
    if (auto it = section.find("currency"); it != section.end()) {
        const std::string code = it->is_string() ? it->get<std::string>() : std::string();
        if (code.size() == 3 && std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) {
            s.currency = code;
        } else {
            Bad("currency", "is not a three-letter code");
        }
    }
    if (auto it = section.find("passProgramme"); it != section.end()) {
        if (it->is_boolean()) {
            s.passProgramme = it->get<bool>();
        } else {
            Bad("passProgramme", "is not true or false");
        }
    }
    choice("subscription", s.subscription, {"none", "active", "lapsed"});
    if (auto it = section.find("subscriptionExpires"); it != section.end()) {
        if (it->is_number_integer() && Clock::FromUnixSeconds(it->get<long long>())) {
            s.subscriptionExpires = it->get<long long>();
        } else {
            Bad("subscriptionExpires", "is not unix seconds of the years " + Clock::RangeText());
        }
    }
    if (auto it = section.find("outcomes"); it != section.end()) {
        if (it->is_object()) {
            for (const auto& [id, value] : it->items()) {
                std::optional<Outcome> outcome = value.is_string() ? OutcomeNamed(value.get<std::string>()) : std::nullopt;
                if (outcome) {
                    s.outcomes[id] = *outcome;
                } else {
                    Bad("outcomes." + id, "is not a known outcome");
                }
            }
        } else {
            Bad("outcomes", "is not an object");
        }
    }
    if (auto it = section.find("waiting"); it != section.end()) {
        if (it->is_array() && it->size() <= 64 && std::all_of(it->begin(), it->end(), StoreIdText)) {
            s.waiting = it->get<std::vector<std::string>>();
        } else {
            Bad("waiting", "is not a list of store ids");
        }
    }
    if (auto it = section.find("account"); it != section.end()) {
        if (it->is_string() && SafeName(it->get<std::string>())) {
            s.account = it->get<std::string>();
        } else {
            Bad("account", "is not a name of letters, digits, '-' or '_'");
        }
    }
    return s;
}

// The ledger lies beside the user folder, not in it, so deleting that folder leaves the purchases.
// "/data/u1" with account "a" gives "/data", then RootFolderName, "a" and "ledger.json".
fs::path LocalStore::LedgerBeside(const fs::path& userFolder, const std::string& account) {
    return WithoutTrailingSlash(userFolder).parent_path() / RootFolderName / account / "ledger.json";
}

std::shared_ptr<LocalStore> LocalStore::ForDevice(const fs::path& userFolder) {
    Settings settings = ReadSettings(ServicesProfile::Section("billing"));
    // Without an account in the profile the user folder's name serves, with the characters
    // SafeName refuses turned into '-': "user.1" becomes "user-1". An empty or over-long name
    // becomes "player".
    if (settings.account.empty()) {
        std::string own = WithoutTrailingSlash(userFolder).filename().string();
        for (char& c : own) {
            if (!SafeName(std::string(1, c))) c = '-';
        }
        settings.account = SafeName(own) ? own : "player";
    }
    fs::path ledger = LedgerBeside(userFolder, settings.account);
    return std::make_shared<LocalStore>(std::move(settings), std::move(ledger));
}

LocalStore::LocalStore(Settings s, fs::path ledger) : settings(std::move(s)), ledgerFile(std::move(ledger)) { Load(); }

std::shared_ptr<LocalStore> LocalStore::Current() {
    // The empty path means no ledger file: Load and SaveLedger return at once, and the account
    // lives as long as this store. ForDevice builds a store with a file, which SetCurrent can
    // install here.
    if (!Slot()) Slot() = std::make_shared<LocalStore>(ReadSettings(ServicesProfile::Section("billing")), fs::path());
    return Slot();
}

void LocalStore::SetCurrent(std::shared_ptr<LocalStore> store) { Slot() = std::move(store); }

void LocalStore::ResetForTests() {
    // A store may outlive its slot if someone else holds it; raising the generation drops its
    // queued answers as well.
    ++generation;
    Slot().reset();
}

long long LocalStore::NowSeconds() const { return Clock::UnixSeconds(); }

void LocalStore::After(std::function<void()> answer) { AfterFrames(settings.answerFrames, std::move(answer)); }

// Two guards: the generation drops answers from before a reset, and the weak pointer drops those
// of a destroyed store. The answers capture this, so they must be queued through here. The store
// has to be held by a shared_ptr; otherwise the weak pointer is empty and no answer runs.
void LocalStore::AfterFrames(int frames, std::function<void()> answer) {
    const int mine = generation;
    std::weak_ptr<LocalStore> self = weak_from_this();
    ServiceAnswer::After(frames, [mine, self, answer = std::move(answer)] {
        if (mine == generation && self.lock()) answer();
    });
}

// The ledger: {"next": N, "seeded": bool, "subscriptionExpiry": S, "transactions": [...], "fulfilments": [...]}.
// A ledger that cannot be read is set aside and the account starts empty.
void LocalStore::Load() {
    if (ledgerFile.empty()) return;
    std::optional<std::string> text = WholeFile::Read(ledgerFile, kMaxLedgerBytes, true);
    if (!text) return;
    std::string error;
    std::optional<nlohmann::json> doc = BoundedJson::Parse(*text, kMaxLedgerDepth, error);
    // Clears fields already filled, since a bad entry may turn up after good ones were loaded. The
    // file itself stays until the next SaveLedger overwrites it.
    auto refuse = [&](const std::string& why) {
        Log::Warning("store ledger " + ledgerFile.string() + ": " + why + "; the account starts empty");
        transactions.clear();
        fulfilments.clear();
        nextTransaction = 1;
        seeded = false;
        subscriptionExpiry = 0;
    };
    if (!doc || !doc->is_object()) return refuse(doc ? "not an object" : error);
    const nlohmann::json& d = *doc;
    if (!d.value("next", nlohmann::json()).is_number_integer()) return refuse("next is not a number");
    nextTransaction = std::max(1LL, d["next"].get<long long>());
    seeded = d.value("seeded", false);
    if (auto it = d.find("subscriptionExpiry"); it != d.end() && it->is_number_integer()) subscriptionExpiry = it->get<long long>();
    if (auto it = d.find("transactions"); it != d.end() && it->is_array()) {
        for (const nlohmann::json& t : *it) {
            const bool ok = t.is_object() && t.value("id", nlohmann::json()).is_string() &&
                            t.value("product", nlohmann::json()).is_string() &&
                            t.value("time", nlohmann::json()).is_number_integer() &&
                            t.value("state", nlohmann::json()).is_string() && t.value("kind", nlohmann::json()).is_string();
            // One bad transaction refuses the whole ledger, whereas a malformed fulfilment below
            // is just skipped: the purchase steps here do not read fulfilments.
            if (!ok) return refuse("a transaction is not {id, product, time, kind, state}");
            Transaction tr;
            tr.receipt.transactionId = t["id"].get<std::string>();
            tr.receipt.storeId = t["product"].get<std::string>();
            tr.receipt.time = t["time"].get<long long>();
            tr.type = KindNamed(t["kind"].get<std::string>());
            tr.state = t["state"].get<std::string>();
            transactions.push_back(std::move(tr));
        }
    }
    if (auto it = d.find("fulfilments"); it != d.end() && it->is_array()) {
        for (const nlohmann::json& f : *it) {
            if (f.is_array() && f.size() == 2 && f[0].is_string() && f[1].is_string())
                fulfilments.emplace_back(f[0].get<std::string>(), f[1].get<std::string>());
        }
    }
}

bool LocalStore::SaveLedger() const {
    if (ledgerFile.empty()) return true;
    nlohmann::json d;
    d["next"] = nextTransaction;
    d["seeded"] = seeded;
    d["subscriptionExpiry"] = subscriptionExpiry;
    d["transactions"] = nlohmann::json::array();
    for (const Transaction& t : transactions) {
        // The restored mark and the expiry are not saved; Deliver and Stamped set them afresh on
        // the copies they hand out.
        d["transactions"].push_back({{"id", t.receipt.transactionId},
                                     {"product", t.receipt.storeId},
                                     {"time", t.receipt.time},
                                     {"kind", KindName(t.type)},
                                     {"state", t.state}});
    }
    d["fulfilments"] = nlohmann::json::array();
    for (const auto& [id, result] : fulfilments) d["fulfilments"].push_back({id, result});
    return WholeFile::Write(ledgerFile, d.dump(1));
}

// The pointer leads into the vector, and Add may move its elements. Search again after anything
// that could add a transaction.
LocalStore::Transaction* LocalStore::Find(const std::string& transactionId) {
    for (Transaction& t : transactions) {
        if (t.receipt.transactionId == transactionId) return &t;
    }
    return nullptr;
}

// Raises the number but writes nothing; callers save once their other changes are made. Number 7
// gives "T-000007", and beyond six digits the text just grows. The reference holds until the next
// Add.
LocalStore::Transaction& LocalStore::Add(const std::string& storeId, KVIAPType type, const std::string& state) {
    char id[32];
    std::snprintf(id, sizeof id, "T-%06lld", nextTransaction++);
    Transaction t;
    t.receipt = Receipt{id, storeId, NowSeconds(), false};
    t.type = type;
    t.state = state;
    transactions.push_back(std::move(t));
    return transactions.back();
}

LocalStore::Receipt LocalStore::Stamped(const Transaction& t) const {
    Receipt r = t.receipt;
    // The account keeps one expiry for its subscriptions together, so buying one moves the end of
    // the others too. Once it has passed, expires stays unset.
    if (t.type == KVIAPType::Subscription && subscriptionExpiry > NowSeconds()) r.expires = subscriptionExpiry;
    return r;
}

LocalStore::Outcome LocalStore::OutcomeFor(const std::string& storeId) const {
    auto it = settings.outcomes.find(storeId);
    return it == settings.outcomes.end() ? Outcome::Complete : it->second;
}

const LocalStore::Registration* LocalStore::ByStoreId(const std::string& storeId) const {
    for (const Registration& r : registrations) {
        if (r.storeId == storeId) return &r;
    }
    return nullptr;
}

const LocalStore::Registration* LocalStore::ById(const std::string& id) const {
    for (const Registration& r : registrations) {
        if (r.id == id) return &r;
    }
    return nullptr;
}

std::vector<std::string> LocalStore::ReturnedStoreIds() const {
    if (settings.products) return *settings.products;
    std::vector<std::string> ids;
    for (const Registration& r : registrations) ids.push_back(r.storeId);
    return ids;
}

LocalStore::ProductInfo LocalStore::Info(const std::string& storeId) const {
    ProductInfo info;
    info.storeId = storeId;
    auto it = settings.prices.find(storeId);
    // The programme makes products free and comes before the profile's prices. A product without a
    // price costs 0.99, shown as "$0.99" in USD.
    info.price = settings.passProgramme ? 0.0 : it != settings.prices.end() ? it->second : 0.99;
    info.currency = settings.currency;
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.2f", info.price);
    info.priceText = CurrencySymbol(settings.currency) + digits;
    const Registration* r = ByStoreId(storeId);
    if (r && r->type == KVIAPType::Subscription && subscriptionExpiry > NowSeconds()) {
        // The expiry belongs to the account, so it is given just for a subscription the account
        // owns; a "waiting" one does not count yet.
        const bool owned = std::any_of(transactions.begin(), transactions.end(), [&](const Transaction& t) {
            return t.receipt.storeId == storeId && t.state == "owned";
        });
        if (owned) info.expiry = Clock::FromUnixSeconds(subscriptionExpiry);
    }
    return info;
}

// The profile's account history, once per account: the subscription and the purchases waiting.
void LocalStore::SeedAccount() {
    // Runs on a successful answer and not in the constructor, because it needs the registrations
    // to find the subscriptions. The flag goes into the ledger, so a later process with the same
    // file does not add this history again.
    if (seeded) return;
    seeded = true;
    if (settings.subscription != "none") {
        for (const Registration& r : registrations) {
            if (r.type != KVIAPType::Subscription) continue;
            Add(r.storeId, r.type, "owned");
            // "lapsed" ends a day ago: the transaction stays "owned", yet OwnedReceipts and
            // GetPurchaseUpdates leave it out. "active" ends at the profile's time or, without
            // one, 30 days from now.
            subscriptionExpiry = settings.subscription == "lapsed"
                                     ? NowSeconds() - 24 * 3600
                                     : settings.subscriptionExpires.value_or(NowSeconds() + kSubscriptionSeconds);
        }
    }
    for (const std::string& storeId : settings.waiting) {
        const Registration* r = ByStoreId(storeId);
        Add(storeId, r ? r->type : KVIAPType::Consumable, "waiting");
    }
    SaveLedger();
}

void LocalStore::Start(std::vector<Registration> regs, Listener l, std::function<void(StartAnswer)> answer) {
    registrations = std::move(regs);
    listener = std::move(l);
    ++startsAsked;
    if (settings.start == "never") return;
    // Decided at the call, as another Start before the answer would raise startsAsked. With
    // failures set to "first", call 1 fails and call 2 succeeds.
    const bool fails = settings.start == "failure" && (!settings.failFirstOnly || startsAsked == 1);
    After([this, fails, answer = std::move(answer)] {
        StartAnswer a;
        if (fails) {
            a.reason = settings.failureReason;
            a.message = settings.failureMessage;
            answer(a);
            return;
        }
        SeedAccount();
        started = true;
        a.ok = true;
        for (const std::string& storeId : ReturnedStoreIds()) {
            if (ByStoreId(storeId)) a.products.push_back(Info(storeId));
        }
        answer(a);
        // Purchases the account still owes the game come right after the start.
        std::vector<std::string> owed;
        // The ids are copied first because the listener runs inside Deliver and may change the
        // transactions while this list is worked through.
        for (const Transaction& t : transactions) {
            if (t.state == "waiting") owed.push_back(t.receipt.transactionId);
        }
        for (const std::string& id : owed) Deliver(id, false, false);
    });
}

// Hands one transaction to the game and settles it if the game answers Complete. Otherwise a
// "waiting" one stays so, to be settled by ConfirmPending or delivered again at the next
// successful Start. A deferred delivery leaves the state alone until AnswerDeferred. Without a
// processPurchase listener nothing happens.
void LocalStore::Deliver(const std::string& transactionId, bool deferred, bool restored, bool answerArrives) {
    Transaction* t = Find(transactionId);
    if (!t || !listener.processPurchase) return;
    const Registration* r = ByStoreId(t->receipt.storeId);
    std::string id = r ? r->id : t->receipt.storeId;
    // The "unknown" outcome reports a prefixed id in place of the registered one; the ledger keeps
    // the real store id.
    if (OutcomeFor(t->receipt.storeId) == Outcome::Unknown) id = UnknownIdPrefix + t->receipt.storeId;
    Receipt receipt = Stamped(*t);
    receipt.restored = restored;
    const Answer a = listener.processPurchase(receipt, id, deferred);
    t = Find(transactionId);  // the listener may have bought again
    if (!t || deferred || a != Answer::Complete || !answerArrives) return;
    if (t->state == "waiting" || t->state == "deferred") {
        t->state = t->type == KVIAPType::Consumable ? "consumed" : "owned";
        SaveLedger();
    }
}

void LocalStore::Purchase(const std::string& id) {
    const Registration* r = ById(id);
    const std::string storeId = r ? r->storeId : id;
    const KVIAPType type = r ? r->type : KVIAPType::Consumable;
    const Outcome outcome = OutcomeFor(storeId);
    const int frames = settings.purchasePending ? settings.pendingFrames : settings.answerFrames;
    AfterFrames(frames, [this, id, storeId, type, outcome] {
        auto fail = [&](const char* reason) {
            if (listener.failed) listener.failed(id, reason);
        };
        // Checked at the answer, so the registrations of that moment decide; the outcome and the
        // type were already fixed at the call.
        if (!Sells(storeId)) return fail("ProductUnavailable");
        switch (outcome) {
            case Outcome::Failed: return fail("PaymentDeclined");
            case Outcome::Cancelled: return fail("UserCancelled");
            case Outcome::Unavailable: return fail("ProductUnavailable");
            case Outcome::Deferred: {
                const std::string tid = Add(storeId, type, "deferred").receipt.transactionId;
                if (type == KVIAPType::Subscription) subscriptionExpiry = NowSeconds() + kSubscriptionSeconds;
                SaveLedger();
                if (listener.deferred) listener.deferred(id);
                Deliver(tid, true, false);
                return;
            }
            default: break;
        }
        // The id is copied because the returned reference does not outlast another Add. Saving
        // before Deliver keeps the purchase if the process ends while the game handles it: with a
        // ledger file it comes again at the next successful Start.
        const std::string tid = Add(storeId, type, "waiting").receipt.transactionId;
        // Replaces the old end instead of adding to it: bought with 10 days left, the subscription
        // ends in 30 days, not 40.
        if (type == KVIAPType::Subscription) subscriptionExpiry = NowSeconds() + kSubscriptionSeconds;
        SaveLedger();
        // With "ack-lost" the game's Complete is ignored, so the purchase stays "waiting" and
        // comes again. With "delivered-twice" the same transaction id arrives a second time, which
        // the game must recognise to avoid granting it twice.
        Deliver(tid, false, false, outcome != Outcome::AckLost);
        if (outcome == Outcome::DeliveredTwice) Deliver(tid, false, false);
    });
}

// Needs both the game's registration and the store's list, as the profile may list ids the game
// did not register. After a true result ByStoreId finds the product, which PurchaseSku relies on.
bool LocalStore::Sells(const std::string& storeId) const {
    if (!ByStoreId(storeId)) return false;
    const std::vector<std::string> returned = ReturnedStoreIds();
    return std::find(returned.begin(), returned.end(), storeId) != returned.end();
}

int LocalStore::AnswerDeferred() {
    std::vector<std::string> paid;
    for (Transaction& t : transactions) {
        if (t.state == "deferred") {
            t.state = "waiting";
            paid.push_back(t.receipt.transactionId);
        }
    }
    if (paid.empty()) return 0;
    // States are switched and saved before the first delivery, so an interrupted round leaves the
    // rest "waiting" for the next successful Start.
    SaveLedger();
    for (const std::string& id : paid) Deliver(id, false, false);
    return static_cast<int>(paid.size());
}

// The late answer to a delivery the game did not complete at once. Unknown and already settled ids
// are ignored, so a repeated call changes nothing.
void LocalStore::ConfirmPending(const std::string& transactionId) {
    Transaction* t = Find(transactionId);
    if (!t || t->state != "waiting") return;
    t->state = t->type == KVIAPType::Consumable ? "consumed" : "owned";
    SaveLedger();
}

std::vector<LocalStore::Receipt> LocalStore::OwnedReceipts() const {
    std::vector<Receipt> owned;
    // Walks from newest to oldest, so the first receipt met for a store id is the latest, then
    // turns the result round. With transactions 1 for a, 2 for b and 3 for a, the walk takes 3 and
    // 2 and returns 2, 3.
    for (auto it = transactions.rbegin(); it != transactions.rend(); ++it) {
        const bool holds = it->state == "owned" || it->state == "waiting";
        if (!holds) continue;
        if (it->type == KVIAPType::Subscription && subscriptionExpiry <= NowSeconds()) continue;
        const bool seen = std::any_of(owned.begin(), owned.end(), [&](const Receipt& r) { return r.storeId == it->receipt.storeId; });
        if (!seen) owned.push_back(Stamped(*it));
    }
    std::reverse(owned.begin(), owned.end());
    return owned;
}

void LocalStore::RestoreTransactions(std::function<void(bool, const std::string&)> answer) {
    After([this, answer = std::move(answer)] {
        // OwnedReceipts returns copies, so the listener may change the transactions meanwhile.
        // Purchases still "waiting" are delivered too and can be settled on the way.
        for (const Receipt& r : OwnedReceipts()) Deliver(r.transactionId, false, true);
        answer(true, "");
    });
}

void LocalStore::GetUserData(std::function<void(UserData)> answer) {
    After([this, answer = std::move(answer)] {
        // Counts as a start attempt, here at the answer and not at the call as in Start.
        // GetProductData reads the count without raising it.
        ++startsAsked;
        const bool fails = settings.start == "failure" && (!settings.failFirstOnly || startsAsked == 1);
        answer(UserData{fails ? "FAILED" : "SUCCESSFUL", settings.account, "GB"});
    });
}

void LocalStore::GetProductData(std::vector<Registration> regs, std::function<void(ProductDataAnswer)> answer) {
    registrations = std::move(regs);
    std::vector<std::string> storeIds;
    // The ids of this request are captured, so its answer covers them even if a later request
    // replaces the registrations first.
    for (const Registration& r : registrations) storeIds.push_back(r.storeId);
    if (settings.start == "never") return;
    After([this, storeIds = std::move(storeIds), answer = std::move(answer)] {
        ProductDataAnswer a;
        // The count is still 0 if no user data has been answered, hence <= 1. With failures set to
        // "first", both calls fail in round one and succeed once GetUserData has answered a second
        // time.
        const bool fails = settings.start == "failure" && (!settings.failFirstOnly || startsAsked <= 1);
        if (fails) {
            a.status = "FAILED";
            answer(a);
            return;
        }
        SeedAccount();
        started = true;
        a.status = "SUCCESSFUL";
        const std::vector<std::string> returned = ReturnedStoreIds();
        for (const std::string& id : storeIds) {
            if (std::find(returned.begin(), returned.end(), id) != returned.end()) {
                a.prices[id] = Info(id).priceText;
            } else {
                a.unavailable.push_back(id);
            }
        }
        answer(a);
    });
}

void LocalStore::PurchaseSku(const std::string& storeId, std::function<void(PurchaseAnswer)> answer) {
    const int frames = settings.purchasePending ? settings.pendingFrames : settings.answerFrames;
    AfterFrames(frames, [this, storeId, answer = std::move(answer)] {
        PurchaseAnswer a;
        const Outcome outcome = OutcomeFor(storeId);
        if (!Sells(storeId) || outcome == Outcome::Unavailable) {
            a.status = "INVALID_SKU";
        } else if (outcome == Outcome::Failed || outcome == Outcome::Cancelled || outcome == Outcome::Deferred) {
            a.status = "FAILED";
        } else {
            const Registration* r = ByStoreId(storeId);
            // Complete, delivered-twice, unknown and ack-lost outcomes end here alike. The
            // listener is not called; the transaction stays "waiting" until NotifyFulfillment
            // settles it.
            Transaction& t = Add(storeId, r->type, "waiting");
            // Set before Stamped below, which copies the expiry onto the receipt.
            if (r->type == KVIAPType::Subscription) subscriptionExpiry = NowSeconds() + kSubscriptionSeconds;
            a.status = "SUCCESSFUL";
            a.receipt = Stamped(t);
            if (outcome == Outcome::Unknown) a.receipt->storeId = UnknownIdPrefix + storeId;
            SaveLedger();
        }
        answer(a);
    });
}

void LocalStore::GetPurchaseUpdates(bool reset, std::function<void(PurchaseUpdates)> answer) {
    After([this, reset, answer = std::move(answer)] {
        PurchaseUpdates a;
        a.status = "SUCCESSFUL";
        for (const Transaction& t : transactions) {
            // A "waiting" receipt is reported again until it is settled; reset adds what is
            // already owned, minus lapsed subscriptions. Unlike in OwnedReceipts, repeated
            // purchases of one product are listed separately.
            const bool owed = t.state == "waiting";
            const bool owned = t.state == "owned" && (t.type != KVIAPType::Subscription || subscriptionExpiry > NowSeconds());
            if (owed || (reset && owned)) a.receipts.push_back(Stamped(t));
        }
        answer(a);
    });
}

void LocalStore::NotifyFulfillment(const std::string& transactionId, const std::string& result) {
    // Recorded before it is judged, unknown ids and other results included. "FULFILLED" alone
    // settles; another result leaves the purchase "waiting" for the next GetPurchaseUpdates.
    fulfilments.emplace_back(transactionId, result);
    if (result == "FULFILLED") {
        if (Transaction* t = Find(transactionId); t && t->state == "waiting")
            t->state = t->type == KVIAPType::Consumable ? "consumed" : "owned";
    }
    SaveLedger();
}

std::string LocalStore::Describe() const {
    std::string text = "store account " + settings.account + ", starts asked " + std::to_string(startsAsked) +
                       (started ? ", started" : ", not started");
    // Printed as unix seconds, also when the end has passed.
    if (subscriptionExpiry > 0) text += ", subscription until " + std::to_string(subscriptionExpiry);
    for (const Transaction& t : transactions) {
        text += "\nstore ledger: " + t.receipt.transactionId + " " + t.receipt.storeId + " " + t.state;
    }
    for (const auto& [id, result] : fulfilments) text += "\nstore fulfilment: " + id + " " + result;
    return text;
}
