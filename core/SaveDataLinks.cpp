#include "core/SaveDataLinks.h"

#include "engine/Log.h"
#include "frontend/MenuTopBarNew.h"
#include "frontend/NMenuManager.h"
#include "screens/MenuCharacterSelect.h"

namespace {
void Line(const std::string& text) { Log::Debug("save links: " + text); }
const char* CurrencyName(PurchaseType currency) {
    switch (currency) {
        case PurchaseType::Coins: return "Coins";
        case PurchaseType::Gems: return "Gems";
        default: return "None";
    }
}
const char* TextName(SaveDataLinks::TopBarText text) {
    switch (text) {
        case SaveDataLinks::TopBarText::Coins: return "coins";
        case SaveDataLinks::TopBarText::Gems: return "gems";
        case SaveDataLinks::TopBarText::EventTokens: return "event tokens";
        default: return "hammers";
    }
}
}  // namespace

void SaveDataLinks::SendEarnEvent(long long value, std::string_view currency) {
    Line("earn " + std::to_string(value) + " " + std::string(currency));
}
void SaveDataLinks::SendSpendEvent(std::string_view itemName, int value, std::string_view currency) {
    Line("spend " + std::to_string(value) + " " + std::string(currency) + " on " + std::string(itemName));
}
void SaveDataLinks::SendEvent(std::string_view name) { Line("event " + std::string(name)); }
void SaveDataLinks::SendEvent(std::string_view name, std::string_view parameter, std::string_view value) {
    Line("event " + std::string(name) + " " + std::string(parameter) + "=" + std::string(value));
}
void SaveDataLinks::SendCharacterUnlockEvent(std::string_view pet, std::string_view method, bool petUnlock) {
    Line("event CharacterUnlocked " + std::string(petUnlock ? "PetUnlock" : "Character") + "=" + std::string(pet) +
         " Method=" + std::string(method));
}
void SaveDataLinks::RefreshTopBar(TopBarText text) {
    Line(std::string("top bar ") + TextName(text));
    MenuTopBarNew* bar = MenuTopBarNew::instance.Get();
    if (!bar) return;
    switch (text) {
        case TopBarText::Coins: bar->UpdateCoinText(); break;
        case TopBarText::Gems: bar->UpdateGemText(); break;
        case TopBarText::EventTokens: bar->UpdateEventText(); break;
        case TopBarText::Hammers: bar->UpdateHammerText(); break;
    }
}
void SaveDataLinks::ShowNotEnoughCurrency(int missing, PurchaseType currency) {
    Line("not enough currency " + std::to_string(missing) + " " + CurrencyName(currency));
    if (NMenuManager* manager = NMenuManager::Manager.Get()) manager->DisplayNotEnoughCurrencyMenu(missing, currency);
}
void SaveDataLinks::OpenShopAt(PurchaseType currency) {
    Line(std::string("open shop at ") + CurrencyName(currency));
    if (NMenuManager* manager = NMenuManager::Manager.Get()) manager->DisplayPurchaseMenu(currency);
}
namespace {
MenuCharacterSelect* Carousel() {
    NMenuManager* manager = NMenuManager::Manager.Get();
    return manager ? manager->menuCharacterSelect.Get() : nullptr;
}
}  // namespace
int SaveDataLinks::CarouselPetId() {
    MenuCharacterSelect* carousel = Carousel();
    return carousel ? carousel->IdCurrent : 0;
}
void SaveDataLinks::RefreshCarouselPetDetails(int petId) {
    Line("pet details " + std::to_string(petId));
    if (MenuCharacterSelect* carousel = Carousel()) carousel->UpdatePetDetails(petId);
}
int SaveDataLinks::PointsPetCount() { return 0; }
bool SaveDataLinks::IsSecondStoreBuild() { return false; }
