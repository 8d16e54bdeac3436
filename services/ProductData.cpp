/*
 * Builds the product table once, on first use, and hands out the same constant list from then on.
 * Each row pairs a product's names with its identifiers for three stores, and
 * ProductGrants::Attach then adds the purchase handlers by row position. That makes the order and
 * the number of rows part of the contract: a row inserted, moved or removed here needs the
 * matching change in Attach.
 */
#include "services/ProductData.h"

#include <string>

#include "services/ProductGrants.h"

namespace {
// Reverse-domain prefix of the maker's products in the Apple store.
constexpr const char* storePrefix = "games.hoplark.";

// Five texts in a row share one type, so two swapped arguments still compile. The consumable flag
// is given apart from the type and does not follow from it: the Premium row is a Subscription with
// the flag true.
KVIAP Product(std::string name, std::string displayName, std::string androidSKU, std::string iOSSKU,
              std::string amazonSKU, KVIAPType type, bool consumable) {
    KVIAP product;
    product.name = std::move(name);
    product.displayName = std::move(displayName);
    product.androidSKU = std::move(androidSKU);
    product.iOSSKU = std::move(iOSSKU);
    product.amazonSKU = std::move(amazonSKU);
    product.type = type;
    product.consumable = consumable;
    return product;
}
}  // namespace

const std::vector<KVIAP>& ProductData::products() {
    // A local static is initialised a single time, even with several threads calling, and is const
    // afterwards, so the handlers have to be in place before the lambda returns.
    static const std::vector<KVIAP> catalogue = [] {
    // Rows 0 to 5 are coins, 6 to 11 gems, 12 the resource pack, 13 to 18 pets, 19 to 21 the
    // fashion, advert and premium rows, and 22 to 24 the gem offers. Some rows leave the Amazon
    // identifier empty and some give the iOS one without storePrefix, so neither can be derived
    // from the Android one.
    std::vector<KVIAP> rows = {
        Product("Small Coins", "Small Coins", "hoplarkcoin1", std::string(storePrefix) + "hoplarkcoin1", "hoplarkcoin1", KVIAPType::Consumable, true),
        Product("Pile of Coins", "Pile of Coins", "hoplarkcoin2", std::string(storePrefix) + "hoplarkcoin2", "hoplarkcoin2", KVIAPType::Consumable, true),
        Product("Stack of Coins", "Stack of Coins", "hoplarkcoin3", std::string(storePrefix) + "hoplarkcoin3", "hoplarkcoin3", KVIAPType::Consumable, true),
        Product("Bag of Coins", "Bag of Coins", "hoplarkcoin4", std::string(storePrefix) + "hoplarkcoin4", "hoplarkcoin4", KVIAPType::Consumable, true),
        Product("Chest of Coins", "Chest of Coins", "hoplarkcoin5", std::string(storePrefix) + "hoplarkcoin5", "", KVIAPType::Consumable, true),
        Product("Pot of Gold", "Pot of Gold", "hoplarkcoin6", std::string(storePrefix) + "hoplarkcoin6", "", KVIAPType::Consumable, true),
        Product("Small Gems", "Small Gems", "hoplarkgem1", std::string(storePrefix) + "hoplarkgem1", "hoplarkgem1", KVIAPType::Consumable, true),
        Product("Large Gems", "Large Gems", "hoplarkgem1.5", std::string(storePrefix) + "hoplarkgem1.5", "hoplarkgem1.5", KVIAPType::Consumable, true),
        Product("Pile of Gems", "Pile of Gems", "hoplarkgem2", std::string(storePrefix) + "hoplarkgem2", "hoplarkgem2", KVIAPType::Consumable, true),
        Product("Bag of Gems", "Bag of Gems", "hoplarkgem3", std::string(storePrefix) + "hoplarkgem3", "hoplarkgem3", KVIAPType::Consumable, true),
        Product("Chest of Gems", "Chest of Gems", "hoplarkgem4", std::string(storePrefix) + "hoplarkgem4", "", KVIAPType::Consumable, true),
        Product("A Ton of Gems", "A Ton of Gems", "hoplarkgem5", std::string(storePrefix) + "hoplarkgem5", "", KVIAPType::Consumable, true),
        Product("Resource Pack", "Resource Pack", "hoplarkresource1", std::string(storePrefix) + "hoplarkresource1", "hoplarkresource1", KVIAPType::NonConsumable, false),
        Product("Rudy Reindeer", "Rudy Reindeer", "hoplarkreindeer", std::string(storePrefix) + "hoplarkreindeer", "hoplarkreindeer", KVIAPType::NonConsumable, false),
        Product("Donkey", "Donkey", "hoplarkdonkey", "hoplarkdonkey", "hoplarkdonkey", KVIAPType::NonConsumable, false),
        Product("Penelope Piglet", "Penelope Piglet", "hoplarkpig", "hoplarkpig", "hoplarkpig", KVIAPType::NonConsumable, false),
        Product("Duckie Duckling", "Duckie Duckling", "hoplarkduckling", "hoplarkduckling", "hoplarkduckling", KVIAPType::NonConsumable, false),
        Product("Lucy Lamb", "Lucy Lamb", "hoplarklamb", "hoplarklamb", "hoplarklamb", KVIAPType::NonConsumable, false),
        Product("Prince", "Prince", "hoplarklion", "hoplarklion", "hoplarklion", KVIAPType::NonConsumable, false),
        Product("Fashion Pack", "Fashion Pack", "hoplarkfashionpack", "hoplarkfashionpack", "", KVIAPType::NonConsumable, false),
        Product("Remove Ads + Bonus Gems", "Remove Ads + Bonus Gems", "hoplark.2023pack.noads", std::string(storePrefix) + "2023pack.noads", "", KVIAPType::NonConsumable, true),
        Product("Premium", "Premium", "hoplark.subscription", "hoplark.subscription", "", KVIAPType::Subscription, true),
        Product("Large Gems Offer", "Large Gems Offer", "hoplarkgem1.5_offer", std::string(storePrefix) + "hoplarkgem1.5_offer", "", KVIAPType::Consumable, true),
        Product("Pile of Gems Offer", "Pile of Gems Offer", "hoplarkgem2_offer", std::string(storePrefix) + "hoplarkgem2_offer", "", KVIAPType::Consumable, true),
        Product("A Ton of Gem Offer", "A Ton of Gems Offer", "hoplarkgem5_offer", std::string(storePrefix) + "hoplarkgem5_offer", "", KVIAPType::Consumable, true),
    };
    // Works by index on the finished table; with any other count than 25 it returns at once and
    // leaves the rows without handlers.
    ProductGrants::Attach(rows);
    return rows;
    }();
    return catalogue;
}
