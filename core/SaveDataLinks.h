#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "core/CloudSaveData.h"
#include "core/PurchaseType.h"
#include "core/SaveDataHost.h"

// The save store's calls into its neighbours, one function each: the remote run-points pet table here,
// the rest through the installed SaveDataHost (core/SaveDataHost.h says what each asks).
// Main thread.
class SaveDataLinks {
public:
    using TopBarText = SaveDataHost::TopBarText;

    // The analytics service's standard earn-virtual-currency event (value, currency name), sent directly.
    static void SendEarnEvent(long long value, std::string_view currency);
    // The standard spend-virtual-currency event (item name, value, currency name), sent directly.
    static void SendSpendEvent(std::string_view itemName, int value, std::string_view currency);
    // A named event with no parameters, or with one text parameter.
    static void SendEvent(std::string_view name);
    static void SendEvent(std::string_view name, std::string_view parameter, std::string_view value);
    static void SendCharacterUnlockEvent(std::string_view pet, std::string_view method, bool petUnlock);

    static void RefreshTopBar(TopBarText text);
    // The can't-afford pop-up for the missing amount, or the shop at the currency's section.
    static void ShowNotEnoughCurrency(int missing, PurchaseType currency);
    static void OpenShopAt(PurchaseType currency);

    // The pet the carousel shows, and its details refresh.
    static int CarouselPetId();
    static void RefreshCarouselPetDetails(int petId);
    // Entries of the remote run-points pet table.
    static int PointsPetCount();
    // The build is for the second store.
    static bool IsSecondStoreBuild();
    // The granted store transactions of a record read from the cloud joined with this device's; none when
    // the record holds them all.
    static std::optional<std::string> MergedGrantedTransactions(const CloudSaveData& record);
};
