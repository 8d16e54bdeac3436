#include "services/KVBillingManager.h"

#include <charconv>
#include <string>

#include "core/KVDebug.h"
#include "engine/Log.h"
#include "services/ServiceAnswer.h"
#include "services/ServicesProfile.h"

// The store's local stand-in reads the services profile section "billing":
//   "start": "success" (default), "failure" (the store never initialises, logged) or "never" (no answer),
//   "answerFrames": frames until the store answers (default 2),
//   "purchase": "complete" (default) or "pending": a purchase stays pending for "pendingFrames" (default 120).
namespace {
struct BillingProfile {
    std::string start = "success";
    int answerFrames = 2;
    std::string purchase = "complete";
    int pendingFrames = 120;
};

BillingProfile ReadProfile() {
    BillingProfile profile;
    const nlohmann::json& section = ServicesProfile::Section("billing");
    auto readChoice = [&](const char* field, std::string& out, std::initializer_list<const char*> choices) {
        auto it = section.find(field);
        if (it == section.end()) return;
        if (it->is_string()) {
            for (const char* choice : choices) {
                if (it->get<std::string>() == choice) {
                    out = choice;
                    return;
                }
            }
        }
        Log::Warning(std::string("services profile: billing.") + field + " is not a known choice, using " + out);
    };
    readChoice("start", profile.start, {"success", "failure", "never"});
    ServicesProfile::ReadFrames("billing", "answerFrames", profile.answerFrames);
    readChoice("purchase", profile.purchase, {"complete", "pending"});
    ServicesProfile::ReadFrames("billing", "pendingFrames", profile.pendingFrames);
    return profile;
}

// Stand-in prices for products the catalogue leaves unpriced: a pass build lists its first product at 0.
void FillStorePrices(std::vector<KVIAP>& products) {
    for (KVIAP& product : products) {
        if (product.rawPrice <= 0.0f) product.rawPrice = 0.99f;
        if (product.price.empty()) {
            char digits[32];
            auto [end, ec] = std::to_chars(digits, digits + sizeof digits, product.rawPrice, std::chars_format::fixed, 2);
            product.price = "\xC2\xA3" + (ec == std::errc() ? std::string(digits, end) : std::string("0.99"));
        }
    }
}
}  // namespace

void KVBillingManager::Create(std::vector<KVIAP> products) {
    Products = std::move(products);
    const BillingProfile profile = ReadProfile();
    if (profile.start == "never") return;
    const bool succeeds = profile.start == "success";
    ServiceAnswer::After(profile.answerFrames, [succeeds] {
        if (!succeeds) {
            KVDebug::LogError("KVBillingManager:: the store failed to initialise");
            return;
        }
        FillStorePrices(Products);
        initialized = true;
        std::vector<std::function<void()>> listeners;
        listeners.swap(initialisedListeners);
        for (auto& listener : listeners) listener();
    });
}

void KVBillingManager::OnBillingInitialised(std::function<void()> callback) {
    if (initialized) {
        callback();
        return;
    }
    initialisedListeners.push_back(std::move(callback));
}

void KVBillingManager::AddListenerIAPBlocker(std::function<void(bool)> callback) {
    blockerListeners.push_back(std::move(callback));
}

void KVBillingManager::RequestPurchase(const KVIAP&) {
    const BillingProfile profile = ReadProfile();
    if (!initialized || profile.purchase != "pending") return;
    RaiseIAPBlocker(true);
    ServiceAnswer::After(profile.pendingFrames, [] { RaiseIAPBlocker(false); });
}

void KVBillingManager::RaiseIAPBlocker(bool pending) {
    auto listeners = blockerListeners;  // a listener may register another
    for (auto& listener : listeners) listener(pending);
}

void KVBillingManager::ResetForTests() {
    Products.clear();
    initialized = false;
    initialisedListeners.clear();
    blockerListeners.clear();
}
