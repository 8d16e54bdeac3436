/*
 * Passes calls on to whichever host is current at that moment and keeps no state, so a newly
 * installed host answers from the next call on. PointsPetCount is the exception: it asks
 * RemoteConfigData.
 */
#include "core/SaveDataLinks.h"

#include "core/RemoteConfigData.h"

void SaveDataLinks::SendEarnEvent(long long value, std::string_view currency) {
    SaveDataHost::Current().SendEarnEvent(value, currency);
}
void SaveDataLinks::SendSpendEvent(std::string_view itemName, int value, std::string_view currency) {
    SaveDataHost::Current().SendSpendEvent(itemName, value, currency);
}
void SaveDataLinks::SendEvent(std::string_view name) { SaveDataHost::Current().SendEvent(name); }
void SaveDataLinks::SendEvent(std::string_view name, std::string_view parameter, std::string_view value) {
    SaveDataHost::Current().SendEvent(name, parameter, value);
}
void SaveDataLinks::SendCharacterUnlockEvent(std::string_view pet, std::string_view method, bool petUnlock) {
    SaveDataHost::Current().SendCharacterUnlockEvent(pet, method, petUnlock);
}
void SaveDataLinks::RefreshTopBar(TopBarText text) { SaveDataHost::Current().RefreshTopBar(text); }
void SaveDataLinks::ShowNotEnoughCurrency(int missing, PurchaseType currency) {
    SaveDataHost::Current().ShowNotEnoughCurrency(missing, currency);
}
void SaveDataLinks::OpenShopAt(PurchaseType currency) { SaveDataHost::Current().OpenShopAt(currency); }
int SaveDataLinks::CarouselPetId() { return SaveDataHost::Current().CarouselPetId(); }
void SaveDataLinks::RefreshCarouselPetDetails(int petId) { SaveDataHost::Current().RefreshCarouselPetDetails(petId); }
// The cast gives callers a signed count. Compared with an unsigned size, an index of -1 would turn
// into a huge number.
int SaveDataLinks::PointsPetCount() { return static_cast<int>(RemoteConfigData::GetPetDeathData().size()); }
bool SaveDataLinks::IsSecondStoreBuild() { return SaveDataHost::Current().IsSecondStoreBuild(); }
// An empty optional and an empty string are different answers here, so test has_value() rather
// than the text.
std::optional<std::string> SaveDataLinks::MergedGrantedTransactions(const CloudSaveData& record) {
    return SaveDataHost::Current().MergedGrantedTransactions(record);
}
