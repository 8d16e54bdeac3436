/*
 * Fills and runs the shop: coin packs paid with gems, store products, the carousel of one-time
 * offers, the daily offer and two timed freebies. Show calls SetUp, which wires the buttons the
 * first time and returns at once afterwards, and then refreshes the rows and removes offers
 * already owned. SetUpDailyOffer stores the day's choice in TempData, where GetIAPAmountFromType
 * reads it, so labels and charges come from the same figures. Claiming a freebie starts its timer
 * and moves its saved position on, and a finished advert resets that timer. Until the power-up
 * tutorial is done, most actions give way to a pointer at the first power-up's buy button.
 */
#include "screens/MenuStoreNew.h"

#include <algorithm>
#include <cmath>

#include "core/KVDebug.h"
#include "core/SaturatingInt.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/NumberText.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "engine/Time.h"
#include "frontend/MenuTopBarNew.h"
#include "frontend/NMenuManager.h"
#include "frontend/SnapPageCarousel.h"
#include "services/FirebaseManager.h"
#include "services/KVBillingManager.h"
#include "services/LoadingIndicator.h"
#include "services/PlayPassTimer.h"

namespace {
constexpr float ScrollSeconds = 0.3f;
constexpr float TutorialListPosition = 0.3f;
constexpr float AllOffersOwnedHeight = 330.0f;
constexpr float NoPricesHeight = 675.0f;

void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* go = object.Get()) go->SetActive(active);
}

void EnableImage(const Ref<Image>& image, bool enabled) {
    if (Image* i = image.Get()) i->SetEnabled(enabled);
}

// Old listeners are removed first, so a button has one action at a time. SetUpDailyOffer relies on
// this when it swaps a standard gem pack for its offer. Without it, one tap would request both
// products.
void Rebind(const Ref<Button>& button, std::function<void()> action) {
    if (Button* b = button.Get()) {
        b->onClick.DisconnectAll();
        b->onClick.Connect(std::move(action));
    }
}

// Depends on the coin packs holding the enum values 0 to 5, which also serve as indexes into the
// coin buttons.
bool IsCoinPack(IAPButtonType type) { return static_cast<int>(type) >= 0 && static_cast<int>(type) <= 5; }

// One day of the daily offer.
struct DailyOffer {
    // The numbers are positions in the screen's arrays: gemButton picks from gemIaps and
    // gemIapText, gemBadge from gemOffers and gemOfferText, and coinBadge from coinOffers. The
    // coins value is itself the index of its label in coinBuyText.
    IAPButtonType gemStandard, gemOffer;
    int gemButton, gemBadge;
    const char* badgeFormat;
    IAPButtonType coins;
    int coinBadge;
};

// The two badge texts differ by the space before the percent sign. Both must contain {0}, because
// SetUpDailyOffer replaces it without testing that it was found.
constexpr const char* Blank = "{0} %\nOff";
constexpr const char* Tight = "{0}%\nOff";
// Indexed by the daily-reward day, 0 to 6. The first and last rows hold the same offer.
constexpr std::array<DailyOffer, 7> DailyOffers = {{
    {IAPButtonType::Gems1250, IAPButtonType::Gems1250Offer, 5, 2, Blank, IAPButtonType::Coins1M, 3},
    {IAPButtonType::Gems50, IAPButtonType::Gems50Offer, 1, 0, Tight, IAPButtonType::Coins6K, 0},
    {IAPButtonType::Gems50, IAPButtonType::Gems50Offer, 1, 0, Tight, IAPButtonType::Coins40K, 1},
    {IAPButtonType::Gems125, IAPButtonType::Gems125Offer, 2, 1, Tight, IAPButtonType::Coins40K, 1},
    {IAPButtonType::Gems125, IAPButtonType::Gems125Offer, 2, 1, Tight, IAPButtonType::Coins85K, 2},
    {IAPButtonType::Gems1250, IAPButtonType::Gems1250Offer, 5, 2, Blank, IAPButtonType::Coins85K, 2},
    {IAPButtonType::Gems1250, IAPButtonType::Gems1250Offer, 5, 2, Blank, IAPButtonType::Coins1M, 3},
}};

const KVIAP* ProductOf(IAPButtonType type) {
    // A negative type turns into a huge unsigned number, so this one comparison rejects both ends
    // of the range. Callers must expect null, which also covers a product list that is still empty
    // or short.
    const auto index = static_cast<std::size_t>(type);
    return index < KVBillingManager::Products.size() ? &KVBillingManager::Products[index] : nullptr;
}

int FreebieAmount(const std::array<int, MenuStoreNew::FreebieCycle>& cycle, int position) {
    if (position < 0 || position >= MenuStoreNew::FreebieCycle) return 0;
    const int amount = cycle[static_cast<std::size_t>(position)];
    // The pass doubles the reward, so 150 becomes 300. A position outside the cycle has already
    // returned 0.
    return TempData::HasPlayPassOrSub ? amount << 1 : amount;
}

// The amounts go with the switch in ClaimFreebie, so the two must change together. Left pays 150
// coins, 5 gems, 1 shield, 1 super boost and 500 coins. Right pays 2 gems, 1 gift box, 100 coins,
// 5 gems and 1 pinata.
constexpr std::array<int, MenuStoreNew::FreebieCycle> LeftCycle = {150, 5, 1, 1, 500};
constexpr std::array<int, MenuStoreNew::FreebieCycle> RightCycle = {2, 1, 100, 5, 1};
}  // namespace

MenuStoreNew::~MenuStoreNew() {
    // The advert listener captures a plain this pointer, so it has to be disconnected before the
    // screen goes away.
    if (advertListening) {
        if (LoadingIndicator* indicator = LoadingIndicator::instance.Get()) indicator->RewardedAdComplete2.Disconnect(advertListener);
    }
}

bool MenuStoreNew::OwnsAllOffers() { return SaveData::PurchasedIAP() && SaveData::BoughtFashionPack() && SaveData::OwnsSubscription(); }

// For coin packs the flag chooses between two meanings. Without checkOffer the result is the
// number of coins handed over. With it, the result is the basis of the gem price, at 1 gem per
// 1000. Coins40K hands over 40000 coins and costs 40 gems, 35 as the day's offer or 20 with the
// pass. Gem packs ignore the flag, and an unlisted type gives 0.
int MenuStoreNew::GetIAPAmountFromType(IAPButtonType type, bool checkOffer) {
    const bool pass = TempData::HasPlayPassOrSub;
    // No pack is on offer before the day's offer is chosen, so price and label agree.
    const bool offer = checkOffer && TempData::dailyOfferChosen && TempData::currentCoinsOffer == type;
    auto pack = [&](int full, int discounted, int half) {
        // The pass is tested first, so its half price wins over a daily offer and the two don't
        // add up.
        if (pass) return checkOffer ? half : full;
        return offer ? discounted : full;
    };
    switch (type) {
        case IAPButtonType::Coins6K: return pack(6000, 5000, 3000);
        case IAPButtonType::Coins40K: return pack(40000, 35000, 20000);
        case IAPButtonType::Coins85K: return pack(85000, 70000, 42000);
        // The discounted figure equals the full one here and in the next case, as neither pack
        // appears in the daily table.
        case IAPButtonType::Coins175K: return pack(175000, 175000, 88000);
        case IAPButtonType::Coins495K: return pack(495000, 495000, 245000);
        case IAPButtonType::Coins1M: return pack(1110000, 999000, 550000);
        case IAPButtonType::Gems25: return 25;
        case IAPButtonType::Gems50:
        case IAPButtonType::Gems50Offer: return 50;
        case IAPButtonType::Gems125:
        case IAPButtonType::Gems125Offer: return 125;
        case IAPButtonType::Gems350: return 350;
        case IAPButtonType::Gems750: return 750;
        case IAPButtonType::Gems1250:
        case IAPButtonType::Gems1250Offer: return 1250;
        default: return 0;
    }
}

// A type without a product entry is logged and nothing is bought.
void MenuStoreNew::BuyProduct(IAPButtonType product) {
    if (const KVIAP* p = ProductOf(product)) KVBillingManager::RequestPurchase(*p);
    else Log::Warning("Shop: the store has no product " + std::to_string(static_cast<int>(product)) + " yet");
}

void MenuStoreNew::SetUp() {
    if (setUp) return;
    setUp = true;
    for (int i = 0; i < 3; ++i) {
        if (ShopBoosterPanel* row = booster[static_cast<std::size_t>(i)].Get()) row->SetType(static_cast<ItemType>(i));
    }
    for (std::size_t i = 0; i < powerups.size(); ++i) {
        powerups[i].routineOwner = this;
        powerups[i].Wire();
        powerups[i].SetType(static_cast<ShopPowerupType>(i), false);
    }
    for (int i = 0; i < PackCount; ++i) {
        const auto pack = static_cast<IAPButtonType>(i);
        Rebind(coinBuys[static_cast<std::size_t>(i)], [this, pack] { BuyCoinsWithGems(pack); });
        // Shows the price in gems. The pass flag is handed on as checkOffer, so Coins6K reads 3
        // with the pass and 6 without it. SetUpDailyOffer later overwrites the label of the pack
        // on offer.
        if (Label* label = coinBuyText[static_cast<std::size_t>(i)].Get())
            label->text = "<sprite=0> " + std::to_string(GetIAPAmountFromType(pack, TempData::HasPlayPassOrSub) / 1000);
        // Counts up from Gems25, so the gem types must follow one another in the enum in the same
        // order as their buttons.
        const auto gems = static_cast<IAPButtonType>(static_cast<int>(IAPButtonType::Gems25) + i);
        Rebind(gemIaps[static_cast<std::size_t>(i)], [gems] { BuyProduct(gems); });
        if (Label* label = gemIapText[static_cast<std::size_t>(i)].Get()) label->text = TempData::GetIAPPriceFromType(gems);
    }
    Rebind(prizeListButton, [this] { PrizeListOnClick(); });
    Rebind(restorePurchaseButton, [this] { RestoreClick(); });
    if (OwnsAllOffers()) {
        SetViewportHeight(AllOffersOwnedHeight);
        if (offerScrollRect) offerScrollRect->gameObject().SetActive(false);
    } else {
        // Each one-time offer is wired and priced separately, so one already owned gets no buy
        // action. Its page is taken out of the carousel later, by ApplyOffers.
        if (!SaveData::PurchasedIAP()) {
            Rebind(buyNoAdsButton, [] { BuyProduct(IAPButtonType::NoAdPack); });
            if (Label* label = buyNoAdsPrice.Get()) label->text = TempData::GetIAPPriceFromType(IAPButtonType::NoAdPack);
        }
        if (!SaveData::BoughtFashionPack()) {
            Rebind(buyFashionButton, [] { BuyProduct(IAPButtonType::FashionPack); });
            if (Label* label = buyFashionPackPrice.Get()) label->text = TempData::GetIAPPriceFromType(IAPButtonType::FashionPack);
        }
        if (!SaveData::OwnsSubscription()) {
            // The subscription takes two steps: this button opens a panel, and the purchase is
            // requested from the button wired for buying.
            Rebind(openSubButton, [this] { ShowSubscriptionPanel(); });
            Rebind(closeSubButton, [this] { CloseSubscriptionPanel(); });
            Rebind(buySubButton, [] { BuyProduct(IAPButtonType::Subscription); });
        }
    }
    Rebind(leftClaimButton, [this] { LeftFreebieClick(); });
    Rebind(rightClaimButton, [this] { RightFreebieClick(); });
    Rebind(leftClaimAdButton, [this] { LeftFreebieAdClick(); });
    Rebind(rightClaimAdButton, [this] { RightFreebieAdClick(); });
    if (LoadingIndicator* indicator = LoadingIndicator::instance.Get(); indicator && !advertListening) {
        // The connection is kept for the destructor. Without a LoadingIndicator nothing is
        // connected and advertListening stays false, so the destructor skips the disconnect.
        advertListener = indicator->RewardedAdComplete2.Connect(
            [this](RewardedVideoType type, RewardedAdsBuy::Type buyType, std::string* label) { ResetFreebie(type, buyType, label); });
        advertListening = true;
    }
    if (PlayPassTimer* timer = leftFreebie.Get()) timer->OnStart();
    if (PlayPassTimer* timer = rightFreebie.Get()) timer->OnStart();
    SetLeftFreebie();
    SetRightFreebie();
    // Comes last so that it replaces the height set above when all offers are owned.
    if (TempData::showNoIAPs) SetViewportHeight(NoPricesHeight);
}

void MenuStoreNew::SetViewportHeight(float height) {
    if (GameObject* go = viewport.Get()) {
        if (RectTransform* rect = go->GetComponent<RectTransform>()) rect->sizeDelta.y = height;
    }
}

void MenuStoreNew::Show() {
    SetUp();
    if (SaveData::CompletedPowerupTutorial()) {
        EnableImage(magnetTutMask, false);
        EnableImage(magnetTutCutout, false);
        EnableImage(magnetTutHand, false);
        if (verticalScrollRect) verticalScrollRect->SetVerticalNormalizedPosition(1.0f);
        StartRoutine(ScrollToItem());
    } else {
        // The tutorial holds the list at a fixed place with dragging off, because the cut-out is
        // placed once and would not follow a moving button. The position must be set before
        // PlaceMagnetHole measures that button. OnBackButtonPressed turns dragging on again.
        if (verticalScrollRect) {
            verticalScrollRect->SetVerticalNormalizedPosition(TutorialListPosition);
            verticalScrollRect->vertical = false;
        }
        EnableImage(magnetTutMask, true);
        EnableImage(magnetTutCutout, true);
        EnableImage(magnetTutHand, true);
        PlaceMagnetHole();
    }
    for (int i = 0; i < 3; ++i) {
        if (ShopBoosterPanel* row = booster[static_cast<std::size_t>(i)].Get()) row->SetType(static_cast<ItemType>(i));
    }
    for (std::size_t i = 0; i < powerups.size(); ++i) powerups[i].SetType(static_cast<ShopPowerupType>(i), false);
    if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance()) firebase->LogPageView("Shop");
    IMenu::Show();
    ApplyOffers();
}

// Runs on every Show, so an offer bought since the last one disappears the next time the shop
// opens.
void MenuStoreNew::ApplyOffers() {
    if (!offerScrollRect) return;
    if (OwnsAllOffers()) {
        offerScrollRect->gameObject().SetActive(false);
        return;
    }
    // The order here is no-ads, fashion, subscription. The iapOffers and iapToggles arrays must
    // keep the same order, since one index is used for all three.
    const bool owned[3] = {SaveData::PurchasedIAP(), SaveData::BoughtFashionPack(), SaveData::OwnsSubscription()};
    for (int i = 0; i < 3; ++i) {
        if (!owned[i]) continue;
        // Once: a removed page is no longer among the carousel's pages.
        GameObject* page = iapOffers[static_cast<std::size_t>(i)].Get();
        const auto& pages = offerScrollRect->pages;
        const bool present = std::any_of(pages.begin(), pages.end(), [&](const Ref<GameObject>& p) { return p.Get() == page; });
        if (present) StartRoutine(RemoveFromOfferRect(i));
    }
}

Routine MenuStoreNew::RemoveFromOfferRect(int index) {
    co_await NextFrame();
    // The carousel is tested again because it may have gone during the frame that was waited.
    if (!offerScrollRect || index < 0 || index >= 3) co_return;
    GameObject* page = iapOffers[static_cast<std::size_t>(index)].Get();
    if (GameObject* toggle = iapToggles[static_cast<std::size_t>(index)].Get()) {
        toggle->SetParent(nullptr, false);
        toggle->SetActive(false);
    }
    offerScrollRect->RemovePage(page);
    // A single remaining page has no neighbour to wrap round to.
    if (offerScrollRect->PageCount() == 1) offerScrollRect->infiniteScrolling = false;
}

Routine MenuStoreNew::ScrollToItem() {
    co_await NextFrame();
    if (!verticalScrollRect) {
        itemToScrollTo = PurchaseType::None;
        co_return;
    }
    const float start = verticalScrollRect->verticalNormalizedPosition();
    // At least two pages are required, since with one page the loop below could never draw a
    // different number and would not end.
    if (start != 1.0f && !TempData::HasPlayPassOrSub && offerScrollRect && offerScrollRect->PageCount() >= 2) {
        int page = offerScrollRect->CurrentPage();
        while (page == offerScrollRect->CurrentPage()) page = Random::Range(0, offerScrollRect->PageCount());
        offerScrollRect->GoToScreen(page);
    }
    // Positions count from the top of the list at 1 down to 0. Any other value of itemToScrollTo
    // leaves the target empty, and the list stays where it is.
    std::optional<float> target;
    if (itemToScrollTo == PurchaseType::Coins) target = 0.5f;
    if (itemToScrollTo == PurchaseType::Gems) target = 0.9f;
    if (target) {
        float elapsed = 0.0f;
        while (elapsed < ScrollSeconds) {
            co_await NextFrame();
            // Capping the time at ScrollSeconds makes the last step land exactly on the target.
            // From 1.0 to the coins at 0.5, half the time gives 0.75 and the end gives 0.5.
            elapsed = std::min(ScrollSeconds, elapsed + Time::deltaTime());
            if (verticalScrollRect) verticalScrollRect->SetVerticalNormalizedPosition(start + (*target - start) * elapsed / ScrollSeconds);
        }
    }
    // The request is used up here, so the next opening does not scroll to the same section again.
    itemToScrollTo = PurchaseType::None;
}

void MenuStoreNew::OnBackButtonPressed() {
    // The shop can't be left until the power-up tutorial is done. Between that and the petting
    // tutorial, closing it also removes the close button's pointers and logs the onboarding step.
    if (!SaveData::CompletedPowerupTutorial()) return;
    if (!SaveData::CompletedPettingTutorial()) {
        if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance()) firebase->LogOnboardingEvent("MagnetClose", 27);
        if (MenuTopBarNew* bar = MenuTopBarNew::instance.Get()) {
            EnableImage(bar->closeButtonMask, false);
            EnableImage(bar->closeButtonHand, false);
        }
        if (verticalScrollRect) verticalScrollRect->vertical = true;
    }
    IMenu::OnBackButtonPressed();
}

void MenuStoreNew::Hide() {
    IMenu::Hide();
    MenuTopBarNew::ClearPushedFromHeader();
}

void MenuStoreNew::BuyCoinsWithGems(IAPButtonType coinType) {
    if (!SaveData::CompletedPowerupTutorial() || !IsCoinPack(coinType)) return;
    const int coins = GetIAPAmountFromType(coinType, false);
    const int basis = GetIAPAmountFromType(coinType, true);
    // A basis below 1000 would divide down to a price of 0 gems, so it is refused before the
    // purchase.
    if (basis < 1000) return;
    if (SaveData::AttemptToPurchase(basis / 1000, "CoinsFromShop", PurchaseType::Gems, true)) {
        // Reached only after the gems were taken. The full pack is added whatever was charged: a
        // discounted Coins85K costs 70 gems and still adds 85000 coins. The sum saturates instead
        // of overflowing.
        SaveData::SetCoins(SaturatingInt::Add(SaveData::Coins(), coins));
    }
}

std::optional<float> MenuStoreNew::CalculateDiscount(IAPButtonType expensive, IAPButtonType cheap) {
    const KVIAP* dear = ProductOf(expensive);
    const KVIAP* low = ProductOf(cheap);
    // Written as "not greater than zero" so that a price that is not a number fails as well. This
    // also keeps the division below from dividing by zero.
    if (!dear || !low || !(dear->rawPrice > 0.0f) || !(low->rawPrice > 0.0f)) return std::nullopt;
    // Percentage saved on the dearer product: prices of 10 and 7.5 give 25.
    return (dear->rawPrice - low->rawPrice) * 100.0f / dear->rawPrice;
}

void MenuStoreNew::SetUpDailyOffer() {
    // Nothing is chosen before billing is ready, as the labels need store prices, or with the
    // pass, which has its own half prices.
    if (!KVBillingManager::IsInitialized() || TempData::HasPlayPassOrSub) return;
    int day = SaveData::CurrentDailyReward();
    // Players who have not done the petting tutorial get day 1's offer, whatever the saved day is.
    if (!SaveData::CompletedPettingTutorial()) day = 1;
    if (day < 0 || day >= static_cast<int>(DailyOffers.size())) {
        Log::Warning("Shop: daily-reward day " + std::to_string(day) + " has no offer");
        return;
    }
    const DailyOffer& offer = DailyOffers[static_cast<std::size_t>(day)];
    TempData::currentGemsStandard = offer.gemStandard;
    TempData::currentGemsOffer = offer.gemOffer;
    TempData::currentCoinsOffer = offer.coins;
    // Must be set before the coin label is built below. GetIAPAmountFromType ignores the offer
    // until this flag is on, and the label would then show the full price twice.
    TempData::dailyOfferChosen = true;
    SetActive(coinOffers[static_cast<std::size_t>(offer.coinBadge)], true);
    const IAPButtonType gemOffer = offer.gemOffer;
    Rebind(gemIaps[static_cast<std::size_t>(offer.gemButton)], [gemOffer] { BuyProduct(gemOffer); });
    // Without both raw prices there is no discount to show yet.
    if (std::optional<float> discount = CalculateDiscount(offer.gemStandard, offer.gemOffer)) {
        SetActive(gemOffers[static_cast<std::size_t>(offer.gemBadge)], true);
        if (Label* badge = gemOfferText[static_cast<std::size_t>(offer.gemBadge)].Get()) {
            std::string text = offer.badgeFormat;
            text.replace(text.find("{0}"), 3, NumberText::Format(static_cast<double>(*discount), "N0"));
            badge->text = text;
        }
    }
    // Both prices are shown, the standard one in the OldPrice style and the offer after it. This
    // needs no raw prices, so it is written even when the badge is left out.
    if (Label* label = gemIapText[static_cast<std::size_t>(offer.gemButton)].Get())
        label->text = "<style=\"OldPrice\">" + TempData::GetIAPPriceFromType(offer.gemStandard) + "</style> " +
                      TempData::GetIAPPriceFromType(offer.gemOffer);
    // For Coins1M this gives 1110 in the old-price style followed by 999, the same 999 gems that
    // BuyCoinsWithGems charges.
    if (Label* label = coinBuyText[static_cast<std::size_t>(offer.coins)].Get())
        label->text = "<sprite=0> <style=\"OldPrice\">" + std::to_string(GetIAPAmountFromType(offer.coins, false) / 1000) + "</style> " +
                      std::to_string(GetIAPAmountFromType(offer.coins, true) / 1000);
}

// One idle timer is enough. A timer that is not there counts as not ready.
bool MenuStoreNew::FreebieReady() const {
    const PlayPassTimer* left = leftFreebie.Get();
    const PlayPassTimer* right = rightFreebie.Get();
    return (left && !left->active) || (right && !right->active);
}

int MenuStoreNew::GetLeftFreebieReward() { return FreebieAmount(LeftCycle, SaveData::CurrentLeftFreebie()); }
int MenuStoreNew::GetRightFreebieReward() { return FreebieAmount(RightCycle, SaveData::CurrentRightFreebie()); }

void MenuStoreNew::SetLeftFreebie() {
    const int position = SaveData::CurrentLeftFreebie();
    // A saved position outside the cycle shows no picture.
    if (Image* image = leftClaimImg.Get())
        image->sprite = position >= 0 && position < FreebieCycle ? leftClaimSprites[static_cast<std::size_t>(position)] : std::string();
    if (Label* label = leftFreebieAmount.Get()) label->text = std::to_string(GetLeftFreebieReward());
}

void MenuStoreNew::SetRightFreebie() {
    const int position = SaveData::CurrentRightFreebie();
    if (Image* image = rightClaimImg.Get())
        image->sprite = position >= 0 && position < FreebieCycle ? rightClaimSprites[static_cast<std::size_t>(position)] : std::string();
    if (Label* label = rightFreebieAmount.Get()) label->text = std::to_string(GetRightFreebieReward());
}

void MenuStoreNew::LeftFreebieClick() { ClaimFreebie(true); }
void MenuStoreNew::RightFreebieClick() { ClaimFreebie(false); }

void MenuStoreNew::ClaimFreebie(bool left) {
    PlayPassTimer* timer = (left ? leftFreebie : rightFreebie).Get();
    // Only a freebie whose cooldown is not running pays: a second tap in the same frame does not.
    if (!timer || timer->active) return;
    // Started before the reward is paid, so that another claim on this side meets a running timer.
    timer->StartTimer();
    const int position = left ? SaveData::CurrentLeftFreebie() : SaveData::CurrentRightFreebie();
    // The amount is looked up from the saved position, so it has to be read before that position
    // moves on below.
    const int amount = left ? GetLeftFreebieReward() : GetRightFreebieReward();
    auto add = [&](int have) { return SaturatingInt::Add(have, amount); };
    if (left) {
        switch (position) {
            case 1: SaveData::SetGems(add(SaveData::Gems())); break;
            case 2: SaveData::SetShields(add(SaveData::Shields())); break;
            case 3: SaveData::SetSuperBoost(add(SaveData::SuperBoost())); break;
            // Covers positions 0 and 4, which pay coins. A position outside the cycle also lands
            // here, but its amount is 0, so nothing is gained.
            default: SaveData::SetCoins(add(SaveData::Coins())); break;
        }
        // Steps through 0 to 4 and then starts again: 3 goes to 4, and 4 goes to 0. A negative or
        // too large saved position is brought back to 0 as well. The redraw that follows shows the
        // next reward.
        SaveData::SetCurrentLeftFreebie(position + 1 > 4 || position < 0 ? 0 : position + 1);
        SetLeftFreebie();
        return;
    }
    switch (position) {
        case 1:
            if (NMenuManager* manager = NMenuManager::Manager.Get()) {
                // With the pass the amount is 2, so two gift box menus are pushed, the one with
                // false first. Otherwise a single one is pushed, with true.
                if (amount > 1) manager->PushGiftBoxMenu(false);
                manager->PushGiftBoxMenu(true);
            }
            break;
        case 2: SaveData::SetCoins(add(SaveData::Coins())); break;
        case 4: SaveData::SetPinatas(add(SaveData::Pinatas())); break;
        default: SaveData::SetGems(add(SaveData::Gems())); break;
    }
    SaveData::SetCurrentRightFreebie(position + 1 > 4 || position < 0 ? 0 : position + 1);
    SetRightFreebie();
}

void MenuStoreNew::LeftFreebieAdClick() {
    resetLeftFreebie = true;
    // The label's address tells ResetFreebie which side asked, so the two sides must pass
    // different string objects.
    LoadingIndicator::Show(RewardedVideoType::FreebieReset, RewardedAdsBuy::Type::PetBuyAd, &leftAdLabel);
}

void MenuStoreNew::RightFreebieAdClick() {
    resetLeftFreebie = false;
    LoadingIndicator::Show(RewardedVideoType::FreebieReset, RewardedAdsBuy::Type::PetBuyAd, &rightAdLabel);
}

void MenuStoreNew::ResetFreebie(RewardedVideoType type, RewardedAdsBuy::Type, std::string* label) {
    if (type != RewardedVideoType::FreebieReset) return;
    // The freebie chosen when the advert was asked for, whatever was tapped during the wait.
    PlayPassTimer* timer = nullptr;
    // Compares addresses, not text. An advert finished with any other label leaves both timers
    // alone.
    if (label == &leftAdLabel) timer = leftFreebie.Get();
    if (label == &rightAdLabel) timer = rightFreebie.Get();
    if (timer) timer->ResetTimer();
}

void MenuStoreNew::ShowSubscriptionPanel() { SetActive(subscriptionPanel, true); }
void MenuStoreNew::CloseSubscriptionPanel() { SetActive(subscriptionPanel, false); }

void MenuStoreNew::PrizeListOnClick() {
    if (NMenuManager* manager = NMenuManager::Manager.Get()) manager->DisplayGiftBoxPopUp();
}

void MenuStoreNew::RestoreClick() {
    RewardedAdsBuy::CurrentIapPopup = 2;
    KVBillingManager::RestorePurchases([](bool ok) { KVDebug::Log(ok ? "Restore Succesful" : "Restore Failed"); });
}

// Places the tutorial's cut-out and hand over the first power-up's buy button. It measures the
// button where it stands now, so it must run after the list has been scrolled.
void MenuStoreNew::PlaceMagnetHole() {
    Button* buy = powerups[0].buyBtn.Get();
    Image* cutout = magnetTutCutout.Get();
    if (!buy || !cutout) return;
    const Rect target = buy->gameObject().GetComponent<RectTransform>()->worldRect();
    const auto place = [](Image* image, Vector2 centre, const Vector2* size) {
        RectTransform* rect = image->gameObject().GetComponent<RectTransform>();
        const Transform* parent = image->gameObject().GetTransform().parent();
        const RectTransform* space = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
        if (!rect || !space) return;
        // Turns a world position into an offset from the parent's centre, which is why an image
        // without a RectTransform parent is left where it was.
        rect->SetAnchoredPosition(centre - space->worldRect().center());
        if (size) rect->sizeDelta = *size;
    };
    // Adds 12 units of margin on every side, so a 200 by 80 button gets a 224 by 104 hole.
    const Vector2 holeSize = target.size() + Vector2{24.0f, 24.0f};
    place(cutout, target.center(), &holeSize);
    // The hand on the button's lower right corner, clear of its words and of the row below.
    const Vector2 handSize{90.0f, 90.0f};
    if (Image* hand = magnetTutHand.Get())
        place(hand, target.center() + Vector2{target.width * 0.5f - 35.0f, -target.height * 0.5f - 20.0f}, &handSize);
}

// Ends the pointer at the buy button and passes the guidance to the top bar's close button.
// Dragging stays off until OnBackButtonPressed restores it.
void MenuStoreNew::CloseButtonTutorial() {
    EnableImage(magnetTutMask, false);
    EnableImage(magnetTutCutout, false);
    EnableImage(magnetTutHand, false);
    if (MenuTopBarNew* bar = MenuTopBarNew::instance.Get()) bar->NormalMaskCloseButton();
}
