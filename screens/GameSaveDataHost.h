#pragma once
#include "core/SaveDataHost.h"

// The save store's host in the game: analytics through the phone's analytics service, the top bar, the
// menu manager's currency pop-ups and shop, the pet carousel, the missions, the store flavour and the
// purchase ledger.
// Calls that reach a screen write one debug line ("save links: ...") to the engine log. Main thread.
class GameSaveDataHost : public SaveDataHost {
public:
    void SendEarnEvent(long long value, std::string_view currency) override;
    void SendSpendEvent(std::string_view itemName, int value, std::string_view currency) override;
    void SendEvent(std::string_view name) override;
    void SendEvent(std::string_view name, std::string_view parameter, std::string_view value) override;
    void SendCharacterUnlockEvent(std::string_view pet, std::string_view method, bool petUnlock) override;
    void RefreshTopBar(TopBarText text) override;
    void ShowNotEnoughCurrency(int missing, PurchaseType currency) override;
    void OpenShopAt(PurchaseType currency) override;
    void GiftBoxCoinsGained(int amount) override;
    int CarouselPetId() override;
    void RefreshCarouselPetDetails(int petId) override;
    bool IsSecondStoreBuild() override;
    std::optional<std::string> MergedGrantedTransactions(const CloudSaveData& record) override;
};
