#pragma once
#include "core/PurchaseType.h"
#include "screens/IAPButtonType.h"

// The shop.
class MenuStoreNew {
public:
    // The section to show when the shop opens.
    static inline PurchaseType itemToScrollTo = PurchaseType::None;

    // The coins or gems a pack gives; 0 for products that are not currency packs.
    static int GetIAPAmountFromType(IAPButtonType type, bool offerCheck);
};
