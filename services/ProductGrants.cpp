/*
 * Gives each product what happens on purchase: Attach fills the catalogue's handlers by row, and
 * they run later with a PurchaseInfo that none of them reads. The handlers write the reward to
 * SaveData and go through ServicesHost for sound and screens. Coins and gems pay on every
 * delivery, while packs and pets check a saved mark first, so a repeated delivery of those pays
 * nothing.
 */
#include "services/ProductGrants.h"

#include <string>

#include "core/Characters.h"
#include "core/GameLoadingScreen.h"
#include "core/KVDebug.h"
#include "core/SaturatingInt.h"
#include "core/SaveData.h"
#include "services/AdsUtility.h"
#include "services/FirebaseManager.h"
#include "services/KVMsgBox.h"
#include "services/ServicesHost.h"

namespace {
void AddCoins(int amount) { SaveData::SetCoins(SaturatingInt::Add(SaveData::Coins(), amount)); }
void AddGems(int amount) { SaveData::SetGems(SaturatingInt::Add(SaveData::Gems(), amount)); }
void AddBoosts(int amount) { SaveData::SetSuperBoost(SaturatingInt::Add(SaveData::SuperBoost(), amount)); }
void AddShields(int amount) { SaveData::SetShields(SaturatingInt::Add(SaveData::Shields(), amount)); }

// Binds the amount now and touches the balance only when the handler runs, so it adds to what the
// player holds at delivery.
std::function<void(PurchaseInfo)> Coins(int amount, bool logSmallCoins = false) {
    return [amount, logSmallCoins](PurchaseInfo) {
        AddCoins(amount);
        ServicesHost::Current().PlayPurchaseSound();
        if (logSmallCoins) KVDebug::Log("Small Coins onPurchase");
    };
}

std::function<void(PurchaseInfo)> Gems(int amount) {
    return [amount](PurchaseInfo) {
        AddGems(amount);
        ServicesHost::Current().PlayPurchaseSound();
    };
}

void ResourcePack(PurchaseInfo) {
    if (SaveData::BoughtResourcePack()) return;
    SaveData::SetBoughtResourcePack(true);
    AddGems(100);
    AddCoins(100000);
    AddBoosts(5);
    AddShields(5);
    ServicesHost::Current().PlayPurchaseSound();
}

struct StorePet {
    Characters pet;
    const char* word;
};

std::function<void(PurchaseInfo)> Pet(StorePet storePet) {
    return [storePet](PurchaseInfo) {
        const int id = static_cast<int>(storePet.pet);
        // Checked before the analytics event, so a restored pet is neither logged nor announced
        // again.
        if (SaveData::IsPetUnlocked(id)) return;
        if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance())
            firebase->LogCharacterUnlockEvent(storePet.word, "IAP", false);
        SaveData::UnlockPetById(id);
        ServicesHost& host = ServicesHost::Current();
        host.PlayPurchaseSound();
        if (!host.ShowBoughtPetInCarousel(id)) return;
        // Bought from the run-end pet pop-up: the pet becomes the current one and the pop-up closes.
        if (host.PetPopUpOpenWithoutCarousel()) {
            SaveData::SetCurrentCharacter(id);
            host.RunEndPetChanged();
            host.ClosePopUps();
        }
    };
}

void FashionPack(PurchaseInfo) {
    if (SaveData::BoughtFashionPack()) return;
    SaveData::UnlockPetById(static_cast<int>(Characters::WhiteKitten));
    AddCoins(15000);
    AddGems(50);
    ServicesHost::Current().CloseFashionPackOffer();
    SaveData::SetBoughtFashionPack(true);
}

// Guarded by its own flag, as the other packs are, so a restore that delivers it again pays nothing.
void NoAdvertsPack(PurchaseInfo) {
    if (SaveData::PurchasedIAP()) return;
    AddShields(5);
    AddBoosts(5);
    AddGems(100);
    SaveData::SetPurchasedIAP(true);
    ServicesHost::Current().PlayPurchaseSound();
}

void Subscription(PurchaseInfo) {
    // Read before the flag is set, or the first purchase would look like a renewal.
    const bool subscribedBefore = SaveData::OwnsSubscription();
    SaveData::SetOwnsSubscription(true);
    // A renewal or a re-delivery finds the screens already built for a subscriber.
    if (!subscribedBefore && GameLoadingScreen::loadedScene == SceneEnums::Main) {
        if (AdsUtility* ads = AdsUtility::Instance.Get()) ads->CheckPlayPass();
        // A PlayPassSetup adapts once per instance, so a screen already adapted takes on the
        // subscription only when it is built anew.
        GameLoadingScreen::LoadNewScene(SceneEnums::Main);
    }
    ServicesHost::Current().PlayPurchaseSound();
}
}  // namespace

void ProductGrants::Attach(std::vector<KVIAP>& catalogue) {
    static const int coinAmounts[] = {6000, 40000, 85000, 175000, 495000, 1100000};
    static const int gemAmounts[] = {25, 50, 125, 350, 750, 1250};
    static const StorePet pets[] = {
        {Characters::Reindeer, "Reindeer"}, {Characters::Donkey, "Donkey"}, {Characters::Piglet, "Piglet"},
        {Characters::Duckling, "Duckling"}, {Characters::Lamb, "Lamb"},     {Characters::Lion, "Lion"},
    };
    // The fixed indexes below fit only the full table; any other size leaves each row as it came.
    if (catalogue.size() != 25) return;
    for (int i = 0; i < 6; ++i) catalogue[i].onPurchase = Coins(coinAmounts[i], i == 0);
    // Row 6 + 2 is Pile of Gems and gets 125.
    for (int i = 0; i < 6; ++i) catalogue[6 + i].onPurchase = Gems(gemAmounts[i]);
    catalogue[12].onPurchase = ResourcePack;
    // Pets follow the catalogue's order: i = 5 fills row 18, Prince, with the Lion.
    for (int i = 0; i < 6; ++i) catalogue[13 + i].onPurchase = Pet(pets[i]);
    catalogue[19].onPurchase = FashionPack;
    catalogue[20].onPurchase = NoAdvertsPack;
    catalogue[21].onPurchase = Subscription;
    // The offers pay the same as the regular rows 7, 8 and 11.
    catalogue[22].onPurchase = Gems(50);
    catalogue[23].onPurchase = Gems(125);
    catalogue[24].onPurchase = Gems(1250);
    // Every row, whatever its kind, shows the same message when its purchase is deferred.
    for (KVIAP& product : catalogue) {
        product.onPurchaseDeferred = [] { KVMsgBox::Show(DeferredTitle, DeferredMessage); };
    }
}
