#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/CloudSaveData.h"
#include "core/PurchaseType.h"

// Everything the save store tells or asks the game above it (analytics, top bar, menu manager, pet
// carousel, missions, store flavour and ledger): the store calls Current() and nothing above core/.
// The program installs the game's; until then, and in tools, the do-nothing default answers. Main thread.
class SaveDataHost {
public:
    enum class TopBarText { Coins, Gems, EventTokens, Hammers };

    virtual ~SaveDataHost() = default;

    // The analytics service's standard earn-virtual-currency event (value, currency name).
    virtual void SendEarnEvent(long long /*value*/, std::string_view /*currency*/) {}
    // The standard spend-virtual-currency event (item name, value, currency name).
    virtual void SendSpendEvent(std::string_view /*itemName*/, int /*value*/, std::string_view /*currency*/) {}
    // A named analytics event with no parameters.
    virtual void SendEvent(std::string_view /*name*/) {}
    // A named analytics event with one text parameter.
    virtual void SendEvent(std::string_view /*name*/, std::string_view /*parameter*/, std::string_view /*value*/) {}
    // A pet was unlocked (pet name, how, whether by the pet-unlock flow).
    virtual void SendCharacterUnlockEvent(std::string_view /*pet*/, std::string_view /*method*/, bool /*petUnlock*/) {}
    // A currency changed: the top bar shows the new amount.
    virtual void RefreshTopBar(TopBarText /*text*/) {}
    // A purchase fell short by `missing`: the can't-afford pop-up opens.
    virtual void ShowNotEnoughCurrency(int /*missing*/, PurchaseType /*currency*/) {}
    // A purchase fell short and the player goes to buy more: the shop opens at the currency's section.
    virtual void OpenShopAt(PurchaseType /*currency*/) {}
    // Coins from a gift box were added to the store: the missions count them.
    virtual void GiftBoxCoinsGained(int /*amount*/) {}
    // The pet the carousel shows; 0 when it is not open.
    virtual int CarouselPetId() { return 0; }
    // The selected pet changed: the carousel refreshes its details.
    virtual void RefreshCarouselPetDetails(int /*petId*/) {}
    // The build is for the second store.
    virtual bool IsSecondStoreBuild() { return false; }
    // The granted store transactions of a record read from the cloud joined with this device's; none when
    // the record holds them all (and none with no ledger).
    virtual std::optional<std::string> MergedGrantedTransactions(const CloudSaveData& /*record*/) {
        return std::nullopt;
    }

    // The installed host, or the do-nothing default.
    static SaveDataHost& Current();
    // Installs a host; null goes back to the default.
    static void Install(std::shared_ptr<SaveDataHost> host);
};
