#pragma once
#include "core/PurchaseType.h"
#include "engine/TestResets.h"
#include "frontend/IMenu.h"
#include "screens/IAPButtonType.h"

// The shop.
class MenuStoreNew : public IMenu {
public:
    // The section to show when the shop opens.
    static inline PurchaseType itemToScrollTo = PurchaseType::None;
    // The coins or gems a pack gives; 0 for products that are not currency packs.
    static int GetIAPAmountFromType(IAPButtonType type, bool offerCheck);
    // A coin pack paid with gems: the pack's amount / 1000 gems; too few gems raise the not-enough
    // window through the save store's purchase.
    void BuyCoinsWithGems(IAPButtonType coinType);
    // Scrolls the open shop to itemToScrollTo.
    Routine ScrollToItem();
    // The daily offer and its free gift: nothing to set up and no freebie until the offers exist.
    static void SetUpDailyOffer() {}
    static bool FreebieReady() { return false; }
};
HOPLARK_TEST_RESET(Game, MenuStoreNew, [] { MenuStoreNew::itemToScrollTo = PurchaseType::None; });
