#include "screens/MenuStoreNew.h"

#include "core/SaturatingInt.h"
#include "core/SaveData.h"

int MenuStoreNew::GetIAPAmountFromType(IAPButtonType type, bool offerCheck) {
    // The amounts with the offer check on belong to the shop's daily offers.
    (void)offerCheck;
    switch (type) {
        case IAPButtonType::Coins6K: return 6000;
        case IAPButtonType::Coins40K: return 40000;
        case IAPButtonType::Coins85K: return 85000;
        case IAPButtonType::Coins175K: return 175000;
        case IAPButtonType::Coins495K: return 495000;
        case IAPButtonType::Coins1M: return 1110000;
        case IAPButtonType::Gems25: return 25;
        case IAPButtonType::Gems50: return 50;
        case IAPButtonType::Gems125: return 125;
        case IAPButtonType::Gems350: return 350;
        case IAPButtonType::Gems750: return 750;
        case IAPButtonType::Gems1250: return 1250;
        case IAPButtonType::Gems50Offer: return 50;
        case IAPButtonType::Gems125Offer: return 125;
        case IAPButtonType::Gems1250Offer: return 1250;
        default: return 0;
    }
}

Routine MenuStoreNew::ScrollToItem() { co_return; }

void MenuStoreNew::BuyCoinsWithGems(IAPButtonType coinType) {
    int coins = GetIAPAmountFromType(coinType, false);
    int basis = GetIAPAmountFromType(coinType, true);
    if (basis < 1000) return;
    if (SaveData::AttemptToPurchase(basis / 1000, "CoinsFromShop", PurchaseType::Gems, true)) {
        SaveData::SetCoins(SaturatingInt::Add(SaveData::Coins(), coins));
    }
}
