#include "core/SaveDataLinks.h"

#include "engine/Log.h"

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
void SaveDataLinks::RefreshTopBar(TopBarText text) { Line(std::string("top bar ") + TextName(text)); }
void SaveDataLinks::ShowNotEnoughCurrency(int missing, PurchaseType currency) {
    Line("not enough currency " + std::to_string(missing) + " " + CurrencyName(currency));
}
void SaveDataLinks::OpenShopAt(PurchaseType currency) { Line(std::string("open shop at ") + CurrencyName(currency)); }
int SaveDataLinks::CarouselPetId() { return 0; }
void SaveDataLinks::RefreshCarouselPetDetails(int petId) { Line("pet details " + std::to_string(petId)); }
int SaveDataLinks::PointsPetCount() { return 0; }
bool SaveDataLinks::IsSecondStoreBuild() { return false; }
