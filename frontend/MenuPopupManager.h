#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/PurchaseType.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "frontend/IMenu.h"
#include "frontend/PopupType.h"
#include "petcare/PetTitleCharacterManager.h"
#include "runner/PoolingManager.h"
#include "core/records/IAPButtonType.h"
#include "screens/ShopPowerUpPanel.h"
#include "services/LoadingIndicator.h"
#include "services/RewardedVideoType.h"

class RewardedAdsBuy;

// The shared pop-up menu of "Main": seven small windows over the current screen (pet offer, resource
// pack, gift box, not enough currency, points-pet claim, upgrade offer, clean pet). The manager pushes
// it without hiding the screen below; closing it restores the bar and banner of that screen. After
// every third run it may show one offer of the end-of-run rotation. Main thread.
class MenuPopupManager : public IMenu {
public:
    // The prize-list page of the game's maker: a build setting, never remote configuration.
    static constexpr std::string_view prizeListUrl = "https://www.hoplark.app/prize-list";
    static constexpr int minForCoinsAd = 3000;
    static constexpr int minForGemsAd = 10;

    // Scene references.
    ShopPowerUpPanel upgradePanel;
    const PetTitleCharacterManager* characterBikeManager = nullptr;
    Ref<GameObject> upgradeWindow, petWindow, claimPetWindow, iapWindow, giftBoxWindow, cleanPetWindow, resourcePackPanel;
    Ref<GameObject> cantAffordWindow;
    Ref<GameObject> petRenderHolder, petRenderParent;
    Ref<Image> dogImage;
    Ref<Button> upgradeBuyButton, petBuyButton, iapBuyButton, giftBoxBuyButton, giftBoxVideoButton, playPassBuyButton,
        prizeListButton, backgroundButton, cleanPetButton;
    Ref<Image> upgradeIconImage;
    // Indexed by ShopPowerupType.
    std::array<std::string, 4> powerupSprites;
    Ref<Label> petNameText, iapCostText, petCostText, txtPetTitle, playPassBuyLabel;
    Ref<RewardedAdsBuy> rewardedAdsBuy;

    // Not-enough window.
    Ref<Label> notEnoughEvent;
    // The key and the amount the message shows (its localised text is notEnoughEvent's text).
    std::string notEnoughKey;
    Ref<Button> caiapBuyButton1, caiapBuyButton2, caiapBuyButton3, caiapBuyButton1Ad;
    Ref<Image> caiapIcon1, caiapIcon2, caiapIcon3;
    std::string coins1, coins2, coins3, gems1, gems2, gems3;
    Ref<Label> caiapAmount1, caiapAmount2, caiapAmount3, caiapCost1, caiapCost2, caiapCost3;

    // State.
    Ref<GameObject> petObject;
    std::string previousPath;
    // The pet model on its way from the pool.
    PoolingManager::Request petRequest;
    int petRand = 0;
    int popupCycle = 0;
    bool isEolPopUp = false;
    PopupType currentPopUpType = PopupType::None;
    std::vector<PopupType> eolPopUpRotation{PopupType::Pet, PopupType::Giftbox, PopupType::PetPack, PopupType::Upgrade};
    std::vector<int> eolPetCycle{13, 8, 11, 14, 12, 10};
    int currencyNeeded = 0;
    bool isCoins = true;
    int lowestIapButton = -1;

    ~MenuPopupManager() override;

    void Show() override;
    void OnBackButtonPressed() override;

    bool CanShowEolPopUp() const;
    PopupType WhichEoLWindowToShow();
    void SetClaimMenu() { currentPopUpType = PopupType::PetClaim; }
    void SetCleanMenu();
    void CreateCharacterModels(int pet);
    void ShowCurrentPopupType();
    // Closes the open windows and shows the current one, the pop-up staying where it is (a purchase
    // inside it failed and the not-enough window takes its place).
    void ShowCurrentWindowInPlace();

    static std::string GetName(int pet);
    static int PetCostPlayPass(int pet);
    static std::string PetCost(int pet);
    // The pet of an offer slot 0..5; -1 (logged) for any other slot.
    static int GetCharacterId(int slot);
    // The display name of a pet being claimed with run points.
    static std::string ClaimTitle(int pet);
    // The store product of a purchasable pet; -1 for other pets.
    static int PetProduct(int pet);

    // Not-enough-currency window.
    void SetCantAffordPopup(int amountNeeded, PurchaseType currency);
    void SetCantAffordWindow();
    static void SetIAPButton(Label* amount, Label* cost, IAPButtonType type);
    // The pack button at offset 0..2 from lowestIapButton.
    void BuyProduct(int offset);

    // Button handlers.
    void OnPetBuy();
    void OnPlayPassBuy();
    void OnIapBuy();
    void OnGiftBoxBuy();
    void OnGiftBoxVideo();
    void OnCleanPet();
    void OnPrizeList();
    void OnNotEnoughAdvert();
    void OnRewardedAdComplete(RewardedVideoType type);

protected:
    void Start() override;

private:
    // The first affordable upgrade, when any, set on the upgrade row.
    bool FindUpgradeOffer();
    void CloseWindows();
    static void RequestPurchase(int product);
    // The spinner whose completions this pop-up listens to, and the connection there.
    Ref<LoadingIndicator> rewardedSource;
    SignalConnection rewardedConnection = 0;
};
