#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/PurchaseType.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Signal.h"
#include "engine/TestResets.h"
#include "frontend/IMenu.h"
#include "core/records/IAPButtonType.h"
#include "screens/ShopBoosterPanel.h"
#include "screens/ShopPowerUpPanel.h"
#include "services/RewardedAdsBuy.h"
#include "services/RewardedVideoType.h"

class Button;
class Image;
class Label;
class PlayPassTimer;
class ScrollRect;
class SnapPageCarousel;

// The shop: one vertical list with the offer carousel (no-adverts pack, fashion pack, subscription),
// gem packs bought through the store, coin packs bought with gems, boosters and power-up upgrades bought
// with coins, two timed freebies, the prize list and restore. Until the power-up tutorial is done it
// opens at the upgrades, cannot be scrolled or left with the back key, and sells nothing but the
// magnet. Main thread.
class MenuStoreNew : public IMenu {
public:
    static constexpr int PackCount = 6;
    static constexpr int FreebieCycle = 5;

    // The section to show when the shop opens.
    static inline PurchaseType itemToScrollTo = PurchaseType::None;

    ScrollRect* verticalScrollRect = nullptr;
    // The list's viewport, resized when the offer carousel goes or the store has no prices.
    Ref<GameObject> viewport;
    SnapPageCarousel* offerScrollRect = nullptr;
    std::array<Ref<GameObject>, 3> iapOffers, iapToggles;
    std::array<Ref<Button>, PackCount> gemIaps, coinBuys;
    std::array<Ref<Label>, PackCount> gemIapText, coinBuyText;
    std::array<Ref<GameObject>, 3> gemOffers;
    std::array<Ref<Label>, 3> gemOfferText;
    std::array<Ref<GameObject>, 4> coinOffers;
    Ref<Button> buyNoAdsButton, buyFashionButton, openSubButton, closeSubButton, buySubButton;
    Ref<Label> buyNoAdsPrice, buyFashionPackPrice;
    Ref<GameObject> subscriptionPanel;
    Ref<Button> prizeListButton, restorePurchaseButton;
    Ref<Button> leftClaimButton, rightClaimButton, leftClaimAdButton, rightClaimAdButton;
    Ref<Image> leftClaimImg, rightClaimImg;
    std::array<std::string, FreebieCycle> leftClaimSprites, rightClaimSprites;
    Ref<Label> leftFreebieAmount, rightFreebieAmount;
    Ref<PlayPassTimer> leftFreebie, rightFreebie;
    std::array<Ref<ShopBoosterPanel>, 3> booster;
    std::array<ShopPowerUpPanel, 4> powerups;
    Ref<Image> magnetTutMask, magnetTutCutout, magnetTutHand;
    bool resetLeftFreebie = true;

    ~MenuStoreNew() override;

    // Wires the rows, packs, freebies and offers: what the shop does when "Main" is built.
    void SetUp();
    void Show() override;
    void Hide() override;
    void OnBackButtonPressed() override;

    // The coins or gems a pack gives; with checkOffer, what a coin pack costs in gems × 1000 (half for
    // pass holders, the discounted amount for the pack on offer). 0 for products that are not packs.
    static int GetIAPAmountFromType(IAPButtonType type, bool checkOffer);
    // A coin pack paid with gems; too few gems raise the not-enough window.
    void BuyCoinsWithGems(IAPButtonType coinType);
    // Scrolls the open shop to itemToScrollTo.
    Routine ScrollToItem();
    Routine RemoveFromOfferRect(int index);
    // Chooses today's discounted gem and coin packs.
    void SetUpDailyOffer();
    // A freebie can be claimed now.
    bool FreebieReady() const;
    // The percentage by which the cheaper product undercuts the dearer one, from the store's raw
    // prices; none while either raw price is not above 0.
    static std::optional<float> CalculateDiscount(IAPButtonType expensive, IAPButtonType cheap);

    void SetLeftFreebie();
    void SetRightFreebie();
    static int GetLeftFreebieReward();
    static int GetRightFreebieReward();
    void LeftFreebieClick();
    void RightFreebieClick();
    void LeftFreebieAdClick();
    void RightFreebieAdClick();
    // The rewarded-advert completion: resets the freebie the request was made for.
    void ResetFreebie(RewardedVideoType type, RewardedAdsBuy::Type buyType, std::string* label);

    void ShowSubscriptionPanel();
    void CloseSubscriptionPanel();
    void PrizeListOnClick();
    void RestoreClick();
    // Ends the power-up tutorial's overlay and points at the top bar's close button.
    void CloseButtonTutorial();
    // The tutorial's cutout on the magnet's buy button where the list shows it, the hand beside it.
    void PlaceMagnetHole();

    static void BuyProduct(IAPButtonType product);
    static bool OwnsAllOffers();

private:
    void ApplyOffers();
    void SetViewportHeight(float height);
    void ClaimFreebie(bool left);

    bool setUp = false;
    // The labels the freebie adverts travel with: the completion names the one its request was for.
    std::string leftAdLabel = "left", rightAdLabel = "right";
    SignalConnection advertListener = 0;
    bool advertListening = false;
};
HOPLARK_TEST_RESET(Game, MenuStoreNew, [] { MenuStoreNew::itemToScrollTo = PurchaseType::None; });
