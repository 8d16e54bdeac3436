/*
 * Runs the shared pop-up from choice to close. Callers set currentPopUpType through the Set
 * functions, or raise isEolPopUp so that Show picks an offer from the run count;
 * ShowCurrentPopupType then opens the matching window. The button handlers spend saved currency,
 * ask the store or start a rewarded advert, whose result comes back later through
 * OnRewardedAdComplete. They rely on petRand, currencyNeeded and lowestIapButton as left by the
 * code that filled the window. Closing goes through OnBackButtonPressed, which also settles a
 * pending points-pet claim.
 */
#include "frontend/MenuPopupManager.h"

#include "runner/PoolingManager.h"

#include <algorithm>

#include "core/GameConstants.h"
#include "core/KVDebug.h"
#include "core/RemoteConfigData.h"
#include "core/SaturatingInt.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Device.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "frontend/MenuLinks.h"
#include "frontend/NMenuManager.h"
#include "petcare/MenuPetCare.h"
#include "screens/MenuCharacterSelect.h"
#include "screens/MenuDeath.h"
#include "screens/MenuStoreNew.h"
#include "services/FirebaseManager.h"
#include "services/KVBillingManager.h"
#include "services/LoadingIndicator.h"
#include "services/RewardedAdsBuy.h"
#include "services/RunPointsBuyPets.h"

namespace {
// One row ties a pet id to its name, its store product and its price in gems, so GetName, PetCost,
// PetCostPlayPass and PetProduct cannot disagree about which pets are sold.
struct PetOffer {
    int pet;
    const char* name;
    IAPButtonType product;
    int gems;
};
// The six pets sold in the store.
constexpr PetOffer kPetOffers[] = {
    {8, "Reindeer", IAPButtonType::Reindeer, 5}, {10, "Donkey", IAPButtonType::Donkey, 25},
    {11, "Piglet", IAPButtonType::Piglet, 10},   {12, "Duckling", IAPButtonType::Duckling, 35},
    {13, "Lamb", IAPButtonType::Lamb, 15},       {14, "Lion", IAPButtonType::Lion, 50},
};
// Offer slot to pet, the same order as eolPetCycle.
constexpr int kSlotPets[] = {13, 8, 11, 14, 12, 10};

// Returns a pointer into the constant table, or null for a pet that is not sold; each caller
// supplies its own fallback for null.
const PetOffer* FindOffer(int pet) {
    for (const PetOffer& o : kPetOffers) {
        if (o.pet == pet) return &o;
    }
    return nullptr;
}

void SetText(const Ref<Label>& label, const std::string& text) {
    if (Label* l = label.Get()) l->text = text;
}
void PageView(const std::string& page) {
    if (FirebaseManager* f = FirebaseManager::FirebaseInstance()) f->LogPageView(page);
}
void Event(const std::string& name, const std::string& param, const std::string& value) {
    if (FirebaseManager* f = FirebaseManager::FirebaseInstance()) f->LogEvent(name, param, value);
}
void Click() { MenuLinks::Play(MenuLinks::Sound::StandardUIClick); }

void Bind(const Ref<Button>& button, std::function<void()> action) {
    if (Button* b = button.Get()) b->onClick.Connect(std::move(action));
}

// True for the standard gem pack alone, and only while the offer product differs from it.
// SetIAPButton uses this to show two prices and BuyProduct to swap the product, so the price shown
// and the pack bought stay in step.
bool HasDiscountedTwin(IAPButtonType type) {
    return type == TempData::currentGemsStandard && TempData::currentGemsOffer != TempData::currentGemsStandard;
}
}  // namespace

// The connected handler captures this object, so it has to be removed before the object goes. It
// is removed from the indicator stored in Start, which need not be the current instance by now.
MenuPopupManager::~MenuPopupManager() {
    if (LoadingIndicator* li = rewardedSource.Get()) li->RewardedAdComplete.Disconnect(rewardedConnection);
}

void MenuPopupManager::Start() {
    Bind(petBuyButton, [this] { OnPetBuy(); });
    Bind(playPassBuyButton, [this] { OnPlayPassBuy(); });
    Bind(iapBuyButton, [this] { OnIapBuy(); });
    Bind(giftBoxBuyButton, [this] { OnGiftBoxBuy(); });
    Bind(giftBoxVideoButton, [this] { OnGiftBoxVideo(); });
    Bind(upgradeBuyButton, [] { Click(); });
    Bind(cleanPetButton, [this] { OnCleanPet(); });
    Bind(prizeListButton, [this] { OnPrizeList(); });
    Bind(backgroundButton, [this] { OnBackButtonPressed(); });
    Bind(caiapBuyButton1, [this] { BuyProduct(0); });
    Bind(caiapBuyButton2, [this] { BuyProduct(1); });
    Bind(caiapBuyButton3, [this] { BuyProduct(2); });
    Bind(caiapBuyButton1Ad, [this] { OnNotEnoughAdvert(); });
    if (LoadingIndicator* li = LoadingIndicator::instance.Get()) {
        rewardedConnection = li->RewardedAdComplete.Connect([this](RewardedVideoType t) { OnRewardedAdComplete(t); });
        rewardedSource = li;
    }
    // Shown on the opposite condition to the one that makes WhichEoLWindowToShow refuse a pet
    // offer, so this button is there when that offer can appear.
    if (Button* b = playPassBuyButton.Get()) b->gameObject().SetActive(!TempData::NotPlayPassOrPcUser());
}

void MenuPopupManager::Show() {
    // The choice is made before IMenu::Show because CanShowEolPopUp refuses while the panel is
    // showing.
    if (isEolPopUp && CanShowEolPopUp()) currentPopUpType = WhichEoLWindowToShow();
    // With nothing to offer, the ordinary close path runs, so a menu already pushed on the stack
    // is popped again and the screen below gets its bar back.
    if (currentPopUpType == PopupType::None) {
        OnBackButtonPressed();
        return;
    }
    ShowCurrentPopupType();
    IMenu::Show();
    if (MenuTopBarNew* bar = MenuTopBarNew::instance.Get()) bar->ShowForPopUp();
}

// The old window has to be closed first, since ShowCurrentPopupType only opens windows and two
// would otherwise overlap.
void MenuPopupManager::ShowCurrentWindowInPlace() {
    CloseWindows();
    ShowCurrentPopupType();
    if (MenuTopBarNew* bar = MenuTopBarNew::instance.Get()) bar->ShowForPopUp();
}

void MenuPopupManager::CloseWindows() {
    for (const Ref<GameObject>* w : {&upgradeWindow, &petWindow, &iapWindow, &giftBoxWindow, &claimPetWindow,
                                     &cantAffordWindow, &cleanPetWindow}) {
        Refs::SetActive(*w, false);
    }
}

void MenuPopupManager::OnBackButtonPressed() {
    MenuLinks::Play(MenuLinks::Sound::MenuBack);
    if (NMenuManager* manager = NMenuManager::Manager.Get()) {
        // The screen below was never hidden: pop without showing it, then give it back its bar.
        if (manager->Top() == this) {
            manager->PopMenu(false);
        } else {
            Hide();
        }
        if (IMenu* top = manager->Top()) top->ResetTopBar();
    } else {
        Hide();
    }
    // This depends on the pending claim and not on which window was open. Claimed or rejected, the
    // pet index moves on by one and the run points start again from 0; only the analytics value
    // differs. The event is sent before the reset.
    if (RunPointsBuyPets::ClaimPet()) {
        if (FirebaseManager* f = FirebaseManager::FirebaseInstance()) {
            f->LogEvent("EOLPetPoints", {AnalyticsParameter("Character", GetName(static_cast<int>(RunPointsBuyPets::lastSelectedChar))),
                                          AnalyticsParameter("value", RunPointsBuyPets::wasRejected ? "Rejected" : "Claimed")});
        }
        SaveData::SetCurrentPointsPetIndex(SaturatingInt::Add(SaveData::CurrentPointsPetIndex(), 1));
        SaveData::SetCurrentRunPoints(0);
    }
    // Cleared so that the next Show keeps the type its caller set instead of choosing from the
    // rotation. currentPopUpType is left as it is, so its value alone does not prove that a window
    // is open.
    isEolPopUp = false;
    CloseWindows();
}

// Passes when the run total is a multiple of three, such as 3, 6 or 9, and also at 0. A pending
// points-pet claim or an open panel blocks the offer.
bool MenuPopupManager::CanShowEolPopUp() const {
    return SaveData::TotalRuns() % 3 == 0 && !RunPointsBuyPets::ClaimPet() && !IsPanelShowing();
}

bool MenuPopupManager::FindUpgradeOffer() {
    const auto& prices = GameConstants::GameplayConstants::powerUpPrices;
    // Reads the price for the current level, clamped to the table: a level below 0 uses the first
    // price and one past the end uses the last. The table must hold at least one price.
    auto price = [&prices](int level) {
        return prices[static_cast<std::size_t>(std::clamp(level, 0, static_cast<int>(prices.size()) - 1))];
    };
    int coins = SaveData::Coins();
    int boost = SaveData::CoinBoost(), magnet = SaveData::Magnet(), jump = SaveData::DoubleJump(),
        score = SaveData::DoubleScore();
    std::optional<ShopPowerupType> pick;
    // The first match wins, in the order boost, magnet, jump, score, and levels 0 to 4 can still
    // be raised. The magnet at level 0 is offered without enough coins: with boost at 5, magnet at
    // 0 and no coins, the pick is the magnet.
    if (coins >= price(boost) && boost <= 4) {
        pick = ShopPowerupType::CoinBoost;
    } else if ((coins >= price(magnet) && magnet < 5) || magnet == 0) {
        pick = ShopPowerupType::Magnet;
    } else if (coins >= price(jump) && jump <= 4) {
        pick = ShopPowerupType::DoubleJump;
    } else if (coins >= price(score) && score <= 4) {
        pick = ShopPowerupType::DoubleScore;
    }
    if (!pick) return false;
    upgradePanel.SetType(*pick, false);
    // The enum value is the index into powerupSprites, which has four entries, so a new power-up
    // type offered here needs a sprite there too.
    if (Image* icon = upgradeIconImage.Get()) icon->sprite = powerupSprites[static_cast<std::size_t>(*pick)];
    PageView("PopupCanUpgrade");
    return true;
}

// Checks in order of priority: the petting tutorial must be done, then a pet already earned with
// run points beats the rotation. A rotation entry that cannot be offered gives None and is not
// replaced by the next entry.
PopupType MenuPopupManager::WhichEoLWindowToShow() {
    if (!SaveData::CompletedPettingTutorial()) return PopupType::None;
    int needed = NMenuManager::PointsNeededForCurrentPet();
    // A negative count can never lead to a claim, however many points are saved.
    if (needed >= 0 && SaveData::CurrentRunPoints() >= needed) return PopupType::PetClaim;
    if (eolPopUpRotation.empty()) return PopupType::None;
    // Each step of three runs moves one entry on. With the default four entries, run 3 gives index
    // 1 (gift box), run 6 gives 2 (pet pack), run 9 gives 3 (upgrade) and run 12 wraps to 0 (pet).
    popupCycle = (SaveData::TotalRuns() / 3) % static_cast<int>(eolPopUpRotation.size());
    switch (eolPopUpRotation[static_cast<std::size_t>(popupCycle)]) {
        case PopupType::Pet: {
            if (TempData::NotPlayPassOrPcUser()) return PopupType::None;
            RewardedAdsBuy::SetUp();
            const std::vector<int>& pairs = RemoteConfigData::IapPopupAdsToWatch();
            const int size = static_cast<int>(pairs.size());
            // A reference, so skipping pets here moves the shared cursor itself and the next offer
            // starts from where this one stopped.
            int& cursor = RewardedAdsBuy::CurrentIapPopup;
            // A negative cursor is treated as the end of the list, which skips the search and
            // leads to the lamb fallback below.
            if (cursor < 0) cursor = size;
            while (cursor < size) {
                int pet = GetCharacterId(pairs[static_cast<std::size_t>(cursor)]);
                if (pet < 0) {
                    Log::Warning("pop-up: offer slot " + std::to_string(pairs[static_cast<std::size_t>(cursor)]) +
                                 " in IapPopupAdsToWatch names no pet; skipped");
                } else if (!SaveData::IsPetUnlocked(pet)) {
                    break;
                }
                // Steps by two because the offer slot is the first value of each pair: the slots
                // read from 0 are at indexes 0, 2, 4 and so on.
                cursor += 2;
            }
            // Every listed pet is owned or the list is used up, so the lamb is the last resort,
            // and nothing is offered once that is unlocked too. The advert panel is hidden for
            // this offer.
            if (cursor >= size) {
                constexpr int lamb = static_cast<int>(Characters::Lamb);
                if (SaveData::IsPetUnlocked(lamb)) return PopupType::None;
                petRand = lamb;
                SetText(petCostText, PetCost(lamb));
                SetText(petNameText, GetName(lamb));
                CreateCharacterModels(lamb);
                if (rewardedAdsBuy) Refs::SetActive(rewardedAdsBuy->panel, false);
                return PopupType::Pet;
            }
            // The slot passed GetCharacterId in the loop, so it is 0 to 5. eolPetCycle must
            // therefore keep at least six entries, in the order of kSlotPets, or the pet shown
            // would differ from the one checked as locked. Slot 2 gives pet 11 in both.
            int pet = eolPetCycle[static_cast<std::size_t>(pairs[static_cast<std::size_t>(cursor)])];
            SetText(playPassBuyLabel, PetCost(pet));
            SetText(petNameText, GetName(pet));
            CreateCharacterModels(pet);
            // The buy handlers read petRand, so it must name the pet whose name, price and model
            // were just set.
            petRand = pet;
            PageView("PopupPet");
            return PopupType::Pet;
        }
        case PopupType::PetPack:
            return SaveData::BoughtResourcePack() || TempData::showNoIAPs ? PopupType::None : PopupType::PetPack;
        case PopupType::Giftbox: return PopupType::Giftbox;
        case PopupType::Upgrade: return FindUpgradeOffer() ? PopupType::Upgrade : PopupType::None;
        default: return PopupType::None;
    }
}

void MenuPopupManager::SetCleanMenu() {
    currentPopUpType = PopupType::CleanPet;
    NMenuManager* manager = NMenuManager::Manager.Get();
    MenuPetCare* house = manager ? manager->menuPetCare.Get() : nullptr;
    // Without a manager or a house the pet counts as not a cat, and the dog image is shown.
    bool cat = house && house->ActivePetCategory == PetType::Cat;
    if (Image* dog = dogImage.Get()) dog->gameObject().SetActive(!cat);
}

// Replaces the model in the pet window. The old one goes back to the pool, the request still
// running is disowned, and a new load is started whose callback places the model when it arrives.
// For a pet without an entry the window is left with no model.
void MenuPopupManager::CreateCharacterModels(int pet) {
    if (GameObject* shown = petObject.Get()) {
        if (PoolingManager* pool = PoolingManager::instance.Get())
            pool->DestroyAsset(shown, previousPath);
        else
            GameObject::Destroy(shown);
    }
    petObject.Reset();
    previousPath.clear();
    // A model still on its way for the pet shown before is not wanted any more.
    petRequest.Disown();
    if (!characterBikeManager) return;
    std::optional<VornCharacterAssetData> entry = characterBikeManager->GetCharacter(static_cast<Characters>(pet), 0);
    if (!entry) return;
    // The callback holds a Ref instead of a bare pointer because the pop-up may be gone when the
    // model arrives; the model is then recycled rather than left without an owner.
    Ref<MenuPopupManager> self(this);
    const std::string path = entry->path;
    petRequest = entry->Load([self, path, pet](GameObject& model) {
        MenuPopupManager* popup = self.Get();
        if (!popup) return PoolingManager::Recycle(&model);
        popup->petObject = &model;
        popup->previousPath = path;
        GameObject* holder = popup->petRenderHolder.Get();
        if (holder) {
            Transform& t = model.GetTransform();
            t.SetParent(&holder->GetTransform(), false);
            t.localPosition = Vector3::zero();
            t.localScale = Vector3::one();
            t.localRotation = Quaternion::identity();
            // The model sits at the holder's origin and the holder is moved to frame it. Pets 11,
            // 12 and 13 use a depth of 0.99, while pet 8 keeps the default of 1.17.
            Vector3 at{0.0f, -0.39f, 1.17f};
            if (pet == 5 || pet == 7) at = {-0.06f, -0.24f, 1.07f};
            else if (pet == 9) at = {-0.109f, -0.5f, 1.6f};
            else if (pet == 11 || pet == 12 || pet == 13) at = {0.0f, -0.39f, 0.99f};
            holder->GetTransform().localPosition = at;
        }
        if (GameObject* parent = popup->petRenderParent.Get(); parent && !parent->activeSelf()) parent->SetActive(true);
    });
}

// Only opens and fills; closing is left to CloseWindows. The pet and upgrade windows need no
// filling here because WhichEoLWindowToShow and FindUpgradeOffer set their contents, and logged
// their page views, when they were chosen.
void MenuPopupManager::ShowCurrentPopupType() {
    switch (currentPopUpType) {
        case PopupType::Pet: Refs::SetActive(petWindow, true); break;
        case PopupType::PetPack:
            Refs::SetActive(resourcePackPanel, true);
            SetText(iapCostText, TempData::GetIAPPriceFromType(IAPButtonType::ResourcePack));
            PageView("ResourcePack");
            Refs::SetActive(iapWindow, true);
            break;
        case PopupType::Giftbox:
            PageView("PopupGiftBox");
            Refs::SetActive(giftBoxWindow, true);
            break;
        case PopupType::NotEnough:
            PageView("PopupCantAfford");
            SetCantAffordWindow();
            Refs::SetActive(cantAffordWindow, true);
            break;
        case PopupType::PetClaim:
            // The claim title follows the points pet in RunPointsBuyPets, not petRand, which
            // belongs to the offer window.
            SetText(txtPetTitle, ClaimTitle(static_cast<int>(RunPointsBuyPets::lastSelectedChar)));
            Refs::SetActive(claimPetWindow, true);
            break;
        case PopupType::Upgrade: Refs::SetActive(upgradeWindow, true); break;
        case PopupType::CleanPet: Refs::SetActive(cleanPetWindow, true); break;
        case PopupType::None: break;
    }
}

std::string MenuPopupManager::GetName(int pet) {
    const PetOffer* o = FindOffer(pet);
    return o ? o->name : "";
}

int MenuPopupManager::PetCostPlayPass(int pet) {
    const PetOffer* o = FindOffer(pet);
    return o ? o->gems : 0;
}

// With showNoIAPs set the price is in gems, for example 50 for pet 14; otherwise it is the store
// price of the pet's product. A pet not on sale gets a general caption.
std::string MenuPopupManager::PetCost(int pet) {
    const PetOffer* o = FindOffer(pet);
    if (!o) return "Buy Now!";
    if (TempData::showNoIAPs) return Localization::FormatText("<sprite=0> {0}", {{"0", std::to_string(o->gems)}});
    return TempData::GetIAPPriceFromType(o->product);
}

int MenuPopupManager::GetCharacterId(int slot) {
    if (slot < 0 || slot >= static_cast<int>(std::size(kSlotPets))) {
        KVDebug::Log("IAP Pet Not Currently Selected");
        return -1;
    }
    return kSlotPets[slot];
}

// These titles are separate from GetName, which also feeds analytics: pet 8 is Rudy here and
// Reindeer there.
std::string MenuPopupManager::ClaimTitle(int pet) {
    switch (pet) {
        case 8: return "Rudy";
        case 10: return "Donkey";
        case 11: return "Penelope";
        case 12: return "Duckie";
        case 13: return "Lucy";
        case 14: return "Prince";
        default: return "Claim Pet";
    }
}

int MenuPopupManager::PetProduct(int pet) {
    const PetOffer* o = FindOffer(pet);
    return o ? static_cast<int>(o->product) : -1;
}

// The number is both the IAPButtonType value and the index into Products, so the list must keep
// the order of the enum. A number outside the list is logged and nothing is requested.
void MenuPopupManager::RequestPurchase(int product) {
    Log::Debug("pop-up: store purchase " + std::to_string(product));
    if (product >= 0 && static_cast<std::size_t>(product) < KVBillingManager::Products.size()) {
        KVBillingManager::RequestPurchase(KVBillingManager::Products[static_cast<std::size_t>(product)]);
    } else {
        Log::Warning("pop-up: no store product " + std::to_string(product) + " in the product list");
    }
}

// Only asks the store; the pet is not unlocked here and the window stays open.
void MenuPopupManager::OnPetBuy() {
    Click();
    if (int product = PetProduct(petRand); product >= 0) RequestPurchase(product);
}

void MenuPopupManager::OnPlayPassBuy() {
    // The pet the window shows: the cursor may have moved on since it was chosen.
    const int pet = petRand;
    // Payment comes first: if it fails, the handler stops before the unlock, the sound and the
    // event.
    if (!SaveData::AttemptToPurchase(PetCostPlayPass(pet), "PetUnlock", PurchaseType::Gems, true)) return;
    SaveData::UnlockPetById(pet);
    NMenuManager* manager = NMenuManager::Manager.Get();
    MenuCharacterSelect* select = manager ? manager->menuCharacterSelect.Get() : nullptr;
    if (select) {
        if (select->rewardedAdsBuy) Refs::SetActive(select->rewardedAdsBuy->panel, false);
        select->UpdatePetDetails(pet);
    }
    MenuLinks::Play(MenuLinks::Sound::BuyIAP);
    Event("Pet", GetName(pet), "Bought via gems");
    // When the pop-up is showing and the character screen is not, the new pet also becomes the
    // current one, the run-end screen rebuilds its models and the pop-up closes. On the character
    // screen the selection is left alone, since its details were refreshed above.
    if ((!select || !select->IsPanelShowing()) && IsPanelShowing()) {
        SaveData::SetCurrentCharacter(pet);
        if (manager && manager->menuDeath) manager->menuDeath->CreateCharacterModels();
        OnBackButtonPressed();
    }
}

void MenuPopupManager::OnIapBuy() {
    Click();
    RequestPurchase(static_cast<int>(IAPButtonType::ResourcePack));
    // Closes at once, without waiting for the store's answer.
    OnBackButtonPressed();
}

void MenuPopupManager::OnGiftBoxBuy() {
    Click();
    if (!SaveData::AttemptToPurchase(GameConstants::Costs::giftBoxCost, "GiftBox", PurchaseType::Coins, true)) return;
    // Closed before the gift box menu opens, because OnBackButtonPressed pops only while this
    // pop-up is on top of the stack.
    OnBackButtonPressed();
    Event("GiftboxOpened", "Method", "Coins");
    if (NMenuManager* manager = NMenuManager::Manager.Get()) manager->DisplayGiftBoxMenu();
}

void MenuPopupManager::OnGiftBoxVideo() {
    Click();
    LoadingIndicator::Show(RewardedVideoType::FreeGiftBox);
}

void MenuPopupManager::OnCleanPet() {
    OnBackButtonPressed();
    NMenuManager* manager = NMenuManager::Manager.Get();
    if (MenuPetCare* house = manager ? manager->menuPetCare.Get() : nullptr) {
        house->SetPetFromCleanPopUp();
        house->TriggerPetAction(PetCareActionType::Bath);
    }
}

void MenuPopupManager::OnPrizeList() { Device::OpenURL(prizeListUrl); }

void MenuPopupManager::OnNotEnoughAdvert() {
    Click();
    LoadingIndicator::Show(RewardedVideoType::NotEnoughCurrency);
}

// The signal carries the type of the finished advert, and this pop-up answers just the two types
// it starts itself. The reward is given here and not in the click handlers, so asking for an
// advert grants nothing yet.
void MenuPopupManager::OnRewardedAdComplete(RewardedVideoType type) {
    if (type == RewardedVideoType::FreeGiftBox) {
        OnBackButtonPressed();
        Event("GiftboxOpened", "Method", "Video");
        if (NMenuManager* manager = NMenuManager::Manager.Get()) manager->DisplayGiftBoxMenu();
    } else if (type == RewardedVideoType::NotEnoughCurrency) {
        // Only the window that asked for the advert grants, and only once.
        if (currentPopUpType != PopupType::NotEnough || !IsPanelShowing()) return;
        // Grants exactly the shortfall the window showed: a player 120 coins short receives 120.
        if (isCoins) {
            SaveData::SetCoins(SaturatingInt::Add(SaveData::Coins(), currencyNeeded));
        } else {
            SaveData::SetGems(SaturatingInt::Add(SaveData::Gems(), currencyNeeded));
        }
        OnBackButtonPressed();
    }
}

// Only records the shortfall and the currency; Show or ShowCurrentWindowInPlace must follow to
// open the window.
void MenuPopupManager::SetCantAffordPopup(int amountNeeded, PurchaseType currency) {
    currentPopUpType = PopupType::NotEnough;
    currencyNeeded = amountNeeded;
    isCoins = currency == PurchaseType::Coins;
}

// Either label may be null. During an offer the standard price is styled as the old one and the
// offer price follows it, while the amount stays that of the type passed in.
void MenuPopupManager::SetIAPButton(Label* amount, Label* cost, IAPButtonType type) {
    if (amount) amount->text = std::to_string(MenuStoreNew::GetIAPAmountFromType(type, false));
    if (!cost) return;
    if (HasDiscountedTwin(type)) {
        cost->text = "<style=\"OldPrice\">" + TempData::GetIAPPriceFromType(type) + "</style> " +
                     TempData::GetIAPPriceFromType(TempData::currentGemsOffer);
    } else {
        cost->text = TempData::GetIAPPriceFromType(type);
    }
}

void MenuPopupManager::SetCantAffordWindow() {
    if (TempData::showNoIAPs) return;
    Refs::SetActive(cantAffordWindow, true);
    // Hidden first, so the early return below leaves it off when no advert is offered.
    if (Button* ad = caiapBuyButton1Ad.Get()) ad->gameObject().SetActive(false);
    notEnoughKey = std::string(isCoins ? GameConstants::LocalizationKeys::needCoins : GameConstants::LocalizationKeys::needGems);
    SetText(notEnoughEvent, Localization::Format(notEnoughKey, {{std::string(GameConstants::LocalizationKeys::primaryArgument),
                                                                 std::to_string(currencyNeeded)}}));
    const std::string* icons[] = {isCoins ? &coins1 : &gems1, isCoins ? &coins2 : &gems2, isCoins ? &coins3 : &gems3};
    Ref<Image>* iconImages[] = {&caiapIcon1, &caiapIcon2, &caiapIcon3};
    for (int i = 0; i < 3; ++i) {
        if (Image* img = iconImages[i]->Get()) img->sprite = *icons[i];
    }
    // Coin packs start at IAPButtonType 0 and gem packs at 6, with six of each within reach, so
    // reordering that enum would put the wrong packs on the buttons.
    const int base = isCoins ? 0 : 6;
    auto showFrom = [this](int first) {
        // BuyProduct adds its button offset to this value, so it has to be the first pack shown.
        lowestIapButton = first;
        SetIAPButton(caiapAmount1.Get(), caiapCost1.Get(), static_cast<IAPButtonType>(first));
        SetIAPButton(caiapAmount2.Get(), caiapCost2.Get(), static_cast<IAPButtonType>(first + 1));
        SetIAPButton(caiapAmount3.Get(), caiapCost3.Get(), static_cast<IAPButtonType>(first + 2));
    };
    bool found = false;
    // Starts the row at the first of three packs that covers the shortfall. If coin packs 0 and 1
    // are too small and 2 is enough, the buttons show 2, 3 and 4.
    for (int k = base; k < base + 3; ++k) {
        if (MenuStoreNew::GetIAPAmountFromType(static_cast<IAPButtonType>(k), false) >= currencyNeeded) {
            showFrom(k);
            found = true;
            break;
        }
    }
    const int adLimit = isCoins ? minForCoinsAd : minForGemsAd;
    // The limit itself still earns an advert: 3000 coins short offers one and 3001 does not.
    // Subscribers are not offered one. If none of the three packs tested was enough, the row
    // starts at the fourth, which is 9 for gems.
    if (currencyNeeded > adLimit || SaveData::OwnsSubscription()) {
        if (!found) showFrom(base + 3);
        return;
    }
    if (Button* ad = caiapBuyButton1Ad.Get()) ad->gameObject().SetActive(true);
    // Written after the packs are filled in, because it replaces the first pack's amount with the
    // shortfall that the advert grants.
    SetText(caiapAmount1, std::to_string(currencyNeeded));
}

void MenuPopupManager::BuyProduct(int offset) {
    Click();
    // Negative until a row of packs has been shown, so there is no product to work out yet.
    if (lowestIapButton < 0) {
        Log::Warning("pop-up: no pack shown to buy");
        return;
    }
    // With the row starting at 6, offset 2 gives product 8. If that is the standard gem pack and
    // an offer is running, the offer product is requested instead, matching the lower line of the
    // price label.
    auto product = static_cast<IAPButtonType>(lowestIapButton + offset);
    if (HasDiscountedTwin(product)) product = TempData::currentGemsOffer;
    RequestPurchase(static_cast<int>(product));
    OnBackButtonPressed();
}
