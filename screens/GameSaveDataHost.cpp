/*
 * Carries requests from the save data out to analytics, the top bar, the menus, the missions and
 * the purchase ledger. The Firebase manager, the top bar and the menu manager are looked up at the
 * time of each call, so they may appear or vanish between calls. When one is absent the request is
 * dropped, or answered with 0 where a pet number is asked for. Nothing is queued for a later try.
 */
#include "screens/GameSaveDataHost.h"

#include "engine/Log.h"
#include "events/Mission.h"
#include "frontend/MenuTopBarNew.h"
#include "frontend/NMenuManager.h"
#include "screens/MenuCharacterSelect.h"
#include "services/AmazonSwitcheroo.h"
#include "services/FirebaseManager.h"
#include "platform/IAnalyticsService.h"
#include "services/PurchaseLedger.h"

namespace {
// Callers build the text before this test, so a costly message should check DebugEnabled itself
// first, as RefreshTopBar does.
void Line(const std::string& text) {
    if (Log::DebugEnabled()) Log::Debug("save links: " + text);
}
const char* CurrencyName(PurchaseType currency) {
    switch (currency) {
        case PurchaseType::Coins: return "Coins";
        case PurchaseType::Gems: return "Gems";
        default: return "None";
    }
}
// Hammers is the default branch, so a value outside the named ones is logged as hammers too.
const char* TextName(SaveDataHost::TopBarText text) {
    switch (text) {
        case SaveDataHost::TopBarText::Coins: return "coins";
        case SaveDataHost::TopBarText::Gems: return "gems";
        case SaveDataHost::TopBarText::EventTokens: return "event tokens";
        default: return "hammers";
    }
}
}  // namespace

void GameSaveDataHost::SendEarnEvent(long long value, std::string_view currency) {
    // Straight to the analytics service, as the service's own standard event.
    FirebaseManager* firebase = FirebaseManager::FirebaseInstance();
    // Both the manager and its analytics service can be missing, and this call uses the service
    // directly, so each is tested.
    if (!firebase || !firebase->Services().analytics) return;
    // The amount is sent as a 64-bit integer, so large earnings are not cut, and the currency name
    // is copied into a string because the view does not own its text.
    firebase->Services().analytics->LogEvent(AnalyticsStandardNames::EventEarnVirtualCurrency,
                                             {{AnalyticsStandardNames::ParameterValue, static_cast<std::int64_t>(value)},
                                              {AnalyticsStandardNames::ParameterVirtualCurrencyName, std::string(currency)}});
}
void GameSaveDataHost::SendSpendEvent(std::string_view itemName, int value, std::string_view currency) {
    if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance()) {
        firebase->LogSpendVirtualCurrency(std::string(itemName), value, std::string(currency));
    }
}
void GameSaveDataHost::SendEvent(std::string_view name) {
    if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance()) {
        // The explicitly typed empty list makes plain which kind of argument is meant: an event
        // without parameters.
        firebase->LogEvent(std::string(name), std::vector<AnalyticsParameter>{});
    }
}
void GameSaveDataHost::SendEvent(std::string_view name, std::string_view parameter, std::string_view value) {
    if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance()) {
        firebase->LogEvent(std::string(name), std::string(parameter), std::string(value));
    }
}
void GameSaveDataHost::SendCharacterUnlockEvent(std::string_view pet, std::string_view method, bool petUnlock) {
    if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance()) {
        firebase->LogCharacterUnlockEvent(std::string(pet), std::string(method), petUnlock);
    }
}
void GameSaveDataHost::RefreshTopBar(TopBarText text) {
    // Tests for debug logging before joining the text, and logs even when there is no bar to
    // refresh.
    if (Log::DebugEnabled()) Line(std::string("top bar ") + TextName(text));
    MenuTopBarNew* bar = MenuTopBarNew::instance.Get();
    if (!bar) return;
    // There is no default branch: a value outside the four refreshes nothing.
    switch (text) {
        case TopBarText::Coins: bar->UpdateCoinText(); break;
        case TopBarText::Gems: bar->UpdateGemText(); break;
        case TopBarText::EventTokens: bar->UpdateEventText(); break;
        case TopBarText::Hammers: bar->UpdateHammerText(); break;
    }
}
// The log line is written whether or not a menu manager exists, so the log shows requests and not
// menus opened.
void GameSaveDataHost::ShowNotEnoughCurrency(int missing, PurchaseType currency) {
    Line("not enough currency " + std::to_string(missing) + " " + CurrencyName(currency));
    if (NMenuManager* manager = NMenuManager::Manager.Get()) manager->DisplayNotEnoughCurrencyMenu(missing, currency);
}
void GameSaveDataHost::OpenShopAt(PurchaseType currency) {
    Line(std::string("open shop at ") + CurrencyName(currency));
    if (NMenuManager* manager = NMenuManager::Manager.Get()) manager->DisplayPurchaseMenu(currency);
}
// Mission progress is counted in float, which holds whole numbers exactly only up to 16,777,216;
// larger amounts may be rounded.
void GameSaveDataHost::GiftBoxCoinsGained(int amount) {
    Mission::AddProgressToMissions(MissionType::GiftBoxCoins, static_cast<float>(amount));
}
namespace {
// Two steps can fail, no manager or no carousel in it, and both give null, so callers need a
// single test.
MenuCharacterSelect* Carousel() {
    NMenuManager* manager = NMenuManager::Manager.Get();
    return manager ? manager->menuCharacterSelect.Get() : nullptr;
}
}  // namespace
// The 0 for a missing carousel is an ordinary int, so the caller cannot tell from the type that no
// pet was shown.
int GameSaveDataHost::CarouselPetId() {
    MenuCharacterSelect* carousel = Carousel();
    return carousel ? carousel->ShownPet() : 0;
}
// Refreshes the pet named by the caller, which need not be the one CarouselPetId reports.
void GameSaveDataHost::RefreshCarouselPetDetails(int petId) {
    Line("pet details " + std::to_string(petId));
    if (MenuCharacterSelect* carousel = Carousel()) carousel->UpdatePetDetails(petId);
}
// Every switch value other than NOT_AMAZON counts, so a newly added store type would give true
// without a change here.
bool GameSaveDataHost::IsSecondStoreBuild() { return AmazonSwitcheroo::amazonSwitch != AmazonSwitchType::NOT_AMAZON; }
std::optional<std::string> GameSaveDataHost::MergedGrantedTransactions(const CloudSaveData& record) {
    // The ledger's answer passes through unchanged, including an empty optional, which the caller
    // must handle.
    return PurchaseLedger::Merged(record);
}
