/*
 * Runs a shop where event tokens buy pets, photo poses, coins, a boost and a pinata, and where
 * gems, a rewarded advert or a pass claim bring in more tokens. Show calls SetUp, which binds the
 * widgets once, then SetEvent, which refills prices, names and bought marks on each opening. Token
 * purchases pass HasTokens before SpendTokens, and the goods are granted after that. Meanwhile the
 * SetUpPoses routine draws the pose pictures in turn with one camera and ends by laying out the
 * panels. FixedDateLayout chooses between two sets of best-pet widgets.
 */
#include "events/MenuSeasonalEvent.h"

#include <memory>
#include <string>
#include <vector>

#include "core/Characters.h"
#include "core/PurchaseType.h"
#include "core/SaturatingInt.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "events/EventData.h"
#include "frontend/GameAudioController.h"
#include "frontend/MenuTopBarNew.h"
#include "frontend/NMenuManager.h"
#include "petcare/MenuPetCare.h"
#include "minigames/MenuPhotobooth.h"
#include "minigames/MenuPinata.h"
#include "minigames/PhotoboothPoses.h"
#include "services/AnalyticsParameter.h"
#include "services/FirebaseManager.h"
#include "services/LoadingIndicator.h"
#include "services/RewardedAdsBuy.h"

namespace {
// Indexed by pet id, so the order is fixed: id 4 reads "Husky". Callers check the id against
// CharacterCount first, so a new pet needs its name added here at the matching place.
constexpr const char* PetNames[] = {"Labrador", "WhiteKitten", "BlackKitten", "GingerKitten", "Husky", "Pug", "Rabbit",
                                    "Dachshund", "Reindeer", "Unicorn", "Donkey", "Piglet", "Duckling", "Lamb", "Lion",
                                    "XmasCat", "ElfCat", "Lioness", "LoveHeartCat", "EasterDuckling", "EasterRabbit",
                                    "Dalmatian", "SpottedPig", "YellowLamb", "Zebra"};

// These helpers accept null, so a shop scene that lacks a widget simply goes without it.
void SetText(Label* label, const std::string& text) {
    if (label) label->text = text;
}
void SetActive(GameObject* object, bool active) {
    if (object) object->SetActive(active);
}
void SetActive(Button* button, bool active) {
    if (button) button->gameObject().SetActive(active);
}
void SpendLog(const char* item, int amount) {
    if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance())
        firebase->LogSpendVirtualCurrency(item, amount, "EventTokens");
}
int Tokens() { return SaveData::SeasonalEventTokensCollected(); }
// The sum goes through SaturatingInt instead of a plain +, whose overflow on a huge balance would
// be undefined for an int.
void AddTokens(int amount) { SaveData::SetSeasonalEventTokensCollected(SaturatingInt::Add(Tokens(), amount)); }
}  // namespace

// True for the three events that use the seasonal widgets. Without EventData the answer is false,
// so the ordinary layout is the default. It is asked afresh on each call, because the current
// event can change while the menu exists.
bool MenuSeasonalEvent::FixedDateLayout() {
    const EventData* events = EventData::Instance.Get();
    if (!events) return false;
    const SeasonalEvent e = events->currentEvent;
    return e == SeasonalEvent::Christmas || e == SeasonalEvent::Valentine || e == SeasonalEvent::Easter;
}

Button* MenuSeasonalEvent::BestCharacterButton() const {
    return FixedDateLayout() ? bestSeasonalCharacterButton.Get() : bestCharacterButton.Get();
}
Label* MenuSeasonalEvent::PetName1() const { return FixedDateLayout() ? pet1SeasonalName.Get() : pet1Name.Get(); }
Label* MenuSeasonalEvent::BestCharacterText() const {
    return FixedDateLayout() ? bestSeasonalCharacterText.Get() : bestCharacterText.Get();
}
Image* MenuSeasonalEvent::BestCharacterIcon() const {
    return FixedDateLayout() ? bestSeasonalCharacterIcon.Get() : bestCharacterIcon.Get();
}
// The slots of purchasedText: 0 is the best pet in the ordinary layout, 1 the best pet in the
// seasonal one, 2 the second pet, 3 and 4 the best pet's poses 2 and 3, and 5 and 6 the second
// pet's poses 2 and 3.
GameObject* MenuSeasonalEvent::BestCharacterPurchasedText() const { return purchasedText[FixedDateLayout() ? 1 : 0].Get(); }

MenuPhotobooth* MenuSeasonalEvent::Booth() const {
    NMenuManager* manager = NMenuManager::Manager.Get();
    return manager ? manager->menuPhotobooth.Get() : nullptr;
}

// The calendar's pet table decides, also for a shop built without pet icons.
void MenuSeasonalEvent::ApplyEventPets() {
    // Without EventData the ids stay as they were.
    const EventData* events = EventData::Instance.Get();
    if (!events) return;
    bestCharacterId = events->EventPetId(true);
    secondCharacterId = events->EventPetId(false);
}

void MenuSeasonalEvent::ApplySkin() {
    EventData* events = EventData::Instance.Get();
    if (!events) return;
    // Both best-pet icons: an event of the other kind, adopted later, shows the other one.
    events->SetCharacterIcon(bestCharacterIcon.Get(), true);
    events->SetCharacterIcon(bestSeasonalCharacterIcon.Get(), true);
    events->SetCharacterIcon(secondCharacterIcon.Get(), false);
    events->SetHeaderIcon(backgroundImage.Get());
    events->SetGradient(menuBackground.Get());
    events->SetBigCollectableIcon(bigCollectableIcon.Get());
    events->SetSmallCollectableIcon(smallCollectableIcon.Get());
    for (const Ref<Image>& icon : eventIcon) events->SetEventIcon(icon.Get());
}

// Called on every Show, but the flag lets the body run once; a second pass would connect each
// button again, and one press would then buy twice.
void MenuSeasonalEvent::SetUp() {
    if (setUp) return;
    setUp = true;
    // The scene's own layout is recorded before anything moves it. ResetPanelsPos works from these
    // values each time, so its shifts do not pile up.
    if (upperPanels) upperStart = upperPanels->anchoredPosition();
    if (lowerPanels) lowerStart = lowerPanels->anchoredPosition();
    if (scrollRectEvents) {
        if (RectTransform* view = scrollRectEvents->GetComponent<RectTransform>()) {
            viewportStart = view->sizeDelta;
            viewportPosition = view->anchoredPosition();
        }
        if (!TempData::IsPc) scrollRectEvents->SetVerticalScrollbar(nullptr);
    }
    // The connection ids are kept because these listeners capture a bare this; OnDestroy uses them
    // to disconnect.
    if (LoadingIndicator* ads = LoadingIndicator::instance.Get())
        adConnection = ads->RewardedAdComplete.Connect([this](RewardedVideoType type) { VideoComplete(type); });
    const bool fixed = FixedDateLayout();
    SetActive(characterPanelOne.Get(), !fixed);
    SetActive(characterSeasonalPanelOne.Get(), fixed);
    SetActive(characterSeasonalPanelTwo.Get(), fixed);
    ApplyEventPets();
    ApplySkin();
    SetText(smallCollectablesText.Get(), std::to_string(EventData::EventSmallCollectablesCost()));
    SetText(bestPetPose2Cost.Get(), std::to_string(EventData::EventPose1Cost()));
    SetText(secondPetPose2Cost.Get(), std::to_string(EventData::EventPose1Cost()));
    SetText(bestPetPose3Cost.Get(), std::to_string(EventData::EventPose2Cost()));
    SetText(secondPetPose3Cost.Get(), std::to_string(EventData::EventPose2Cost()));

    // Both best-pet buttons are bound: the layout shown decides which one is pressed.
    for (Button* button : {bestCharacterButton.Get(), bestSeasonalCharacterButton.Get()})
        if (button)
            button->onClick.Connect([this, button] {
                // The pet id, its price and the label are looked up at the press, not at binding,
                // so the button sells the right pet after the event has changed.
                CharacterClick(EventData::GetCurrentEventPetCost(bestCharacterId), bestCharacterId, button, BestCharacterPurchasedText());
            });
    if (Button* b = secondCharacterButton.Get())
        b->onClick.Connect([this, b] {
            CharacterClick(EventData::GetCurrentEventPetCost(secondCharacterId), secondCharacterId, b, purchasedText[2].Get());
        });
    // The number beside each button is its slot in purchasedText, and the handler derives the rest
    // from it. Slots below 5 belong to the best pet, and odd slots mean pose 2. So 4 gives the
    // best pet's pose 3, and 5 the second pet's pose 2.
    const std::array<std::pair<Button*, int>, 4> poses{{{bestCharacterPose2Button.Get(), 3},
                                                        {bestCharacterPose3Button.Get(), 4},
                                                        {secondCharacterPose2Button.Get(), 5},
                                                        {secondCharacterPose3Button.Get(), 6}}};
    // Plain copies of the pair: a lambda may not capture structured bindings on every compiler.
    for (const auto& pose : poses)
        if (Button* button = pose.first; button)
            button->onClick.Connect([this, button, label = pose.second] {
                const int pet = label < 5 ? bestCharacterId : secondCharacterId;
                UnlockPose(pet, label % 2 == 1 ? 2 : 3, button, purchasedText[static_cast<std::size_t>(label)].Get());
            });
    // Pairs each button with a member function, so one loop can bind them all; a missing button is
    // skipped.
    const std::array<std::pair<Button*, void (MenuSeasonalEvent::*)()>, 7> items{{
        {premiumPinataButton.Get(), &MenuSeasonalEvent::PremiumPinataClick},
        {superBoostButton.Get(), &MenuSeasonalEvent::SuperBoostClick},
        {stackOfCoinsButton.Get(), &MenuSeasonalEvent::StackCoinsClick},
        {smallCoinsButton.Get(), &MenuSeasonalEvent::SmallCoinsClick},
        {stackOfCollectablesButton.Get(), &MenuSeasonalEvent::StackCollectablesClick},
        {smallCollectablesButton.Get(), &MenuSeasonalEvent::SmallCollectablesClick},
        {watchAdButton.Get(), &MenuSeasonalEvent::WatchAdClick},
    }};
    for (const auto& item : items)
        if (Button* button = item.first; button) button->onClick.Connect([this, handler = item.second] { (this->*handler)(); });
    // The countdown and spend texts are refreshed whenever the menu manager reports a change of
    // menu, even if another menu is the one showing.
    if (NMenuManager* manager = NMenuManager::Manager.Get())
        menuConnection = manager->onMenuChange.Connect([this] { UpdateContent(); });
    if (TempData::HasPlayPassOrSub) {
        if (Button* b = playPassTokensButton.Get()) b->onClick.Connect([this] { PlayPassClick(); });
        if (PlayPassTimer* timer = playPassTimer.Get()) timer->OnStart();
        SetActive(playPassPanel.Get(), true);
    } else {
        SetActive(playPassPanel.Get(), false);
    }
    // doOnce is raised by SetEvent when it starts a render of its own; in that case this first one
    // is not needed.
    if (!doOnce) poseRoutine = StartRoutine(SetUpPoses());
}

// Both signals belong to objects that can outlive this menu; a listener left connected would call
// into a destroyed object.
void MenuSeasonalEvent::OnDestroy() {
    if (LoadingIndicator* ads = LoadingIndicator::instance.Get()) ads->RewardedAdComplete.Disconnect(adConnection);
    if (NMenuManager* manager = NMenuManager::Manager.Get()) manager->onMenuChange.Disconnect(menuConnection);
}

void MenuSeasonalEvent::Show() {
    IMenu::Show();
    // Has to precede SetEvent, whose final layout pass relies on the start positions recorded
    // there.
    SetUp();
    if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance()) firebase->LogPageView("SesonalEvent");
    // 1 is the top of the list and 0 its foot, where the token packs are.
    if (scrollRectEvents) scrollRectEvents->SetVerticalNormalizedPosition(1.0f);
    SetEvent();
}

void MenuSeasonalEvent::Hide() {
    IMenu::Hide();
    if (MenuTopBarNew* bar = MenuTopBarNew::instance.Get()) bar->hasPushedFromHeader = false;
}

void MenuSeasonalEvent::OnBackButtonPressed() {
    if (NMenuManager* manager = NMenuManager::Manager.Get()) manager->PopMenu(true);
}

// Brings the shop up to date with the current event and save. It runs on each Show because the
// event, the balance of owned pets and the open poses may all have changed since the last visit.
void MenuSeasonalEvent::SetEvent() {
    EventData* events = EventData::Instance.Get();
    ApplyEventPets();
    const bool fixed = FixedDateLayout();
    SetActive(characterPanelOne.Get(), !fixed);
    SetActive(characterSeasonalPanelOne.Get(), fixed);
    SetActive(characterSeasonalPanelTwo.Get(), fixed);
    if (events) {
        // An event definition without names keeps the pets' own names; one without a title keeps the scene's.
        const auto name = [](const std::string& given, int pet) {
            // The event's name wins; otherwise the pet's table name is used, and an id outside the
            // table gives an empty text instead of reading past its end.
            return !given.empty() ? given : pet >= 0 && pet < CharacterCount ? std::string(PetNames[pet]) : std::string();
        };
        SetText(PetName1(), name(events->PetName1, bestCharacterId));
        SetText(breed1Name.Get(), events->BreedName1);
        SetText(pet2Name.Get(), name(events->PetName2, secondCharacterId));
        if (!events->GetEventTitle().empty()) SetText(titleText.Get(), Localization::Get(events->GetEventTitle()));
    }
    SetText(BestCharacterText(), std::to_string(EventData::GetCurrentEventPetCost(bestCharacterId)));
    SetText(secondCharacterText.Get(), std::to_string(EventData::GetCurrentEventPetCost(secondCharacterId)));
    SetText(premiumPinataText.Get(), std::to_string(EventData::EventPinataCost()));
    SetText(superBoostText.Get(), std::to_string(EventData::EventSuperBoostCost()));
    SetText(stackOfCoinsText.Get(), std::to_string(EventData::EventStackOfCoinsCost()));
    SetText(smallCoinsText.Get(), std::to_string(EventData::EventSmallCoinsCost()));
    SetText(stackOfCollectablesText.Get(), std::to_string(EventData::EventStackOfCollectablesCost()));
    SetText(smallCollectablesText.Get(), std::to_string(EventData::EventSmallCollectablesCost()));
    SetText(stackOfCoinsName.Get(), std::to_string(EventData::EventStackOfCoinsEarned()));
    SetText(smallCoinsName.Get(), std::to_string(EventData::EventSmallCoinsEarned()));
    SetText(stackOfCollectablesName.Get(), std::to_string(EventData::EventStackOfCollectablesEarned()));
    SetText(smallCollectablesName.Get(), std::to_string(EventData::EventSmallCollectablesEarned()));
    CheckPurchasedText(SaveData::IsPetUnlocked(bestCharacterId), BestCharacterButton(), BestCharacterPurchasedText());
    // Only the seasonal layout offers the second pet for sale, so its bought mark is left alone in
    // the other one.
    if (fixed) CheckPurchasedText(SaveData::IsPetUnlocked(secondCharacterId), secondCharacterButton.Get(), purchasedText[2].Get());
    CheckPurchasedText(PhotoboothPoses::IsOpen(bestCharacterId, 2), bestCharacterPose2Button.Get(), purchasedText[3].Get());
    CheckPurchasedText(PhotoboothPoses::IsOpen(bestCharacterId, 3), bestCharacterPose3Button.Get(), purchasedText[4].Get());
    CheckPurchasedText(PhotoboothPoses::IsOpen(secondCharacterId, 2), secondCharacterPose2Button.Get(), purchasedText[5].Get());
    CheckPurchasedText(PhotoboothPoses::IsOpen(secondCharacterId, 3), secondCharacterPose3Button.Get(), purchasedText[6].Get());
    // The event asks for new pictures. A render still under way is stopped first, since two
    // routines would fight over the one camera and its target texture.
    if (events && events->shouldResetPoses) {
        doOnce = true;
        if (poseRoutine) StopRoutine(poseRoutine);
        poseRoutine = StartRoutine(SetUpPoses());
    }
}

void MenuSeasonalEvent::UpdateContent() {
    NMenuManager* manager = NMenuManager::Manager.Get();
    EventData* events = EventData::Instance.Get();
    // The three widgets are used below without further checks, so the whole update is given up if
    // one is missing.
    if (!manager || !events || !spendText || !exclamationShaker || !eventTimer) return;
    const IMenu* house = manager->menuPetCare.Get();
    // The texts are worth updating only while the pet care house or this shop is on screen, and
    // they stay untouched until the petting tutorial is done.
    const bool showing = (house && house->IsPanelShowing()) || IsPanelShowing();
    if (!showing || !SaveData::CompletedPettingTutorial()) return;
    if (!events->spendWindowOpen) {
        // An empty text keeps the last countdown on screen instead of blanking it.
        if (const std::string text = events->TimeText(); !text.empty()) eventTimer->text = text;
        exclamationShaker->SetActive(events->EventActiveOrSpend());
        eventTimer->gameObject().SetActive(EventData::EventActive);
        spendText->gameObject().SetActive(false);
    } else {
        // Swaps the countdown for the spend text once, on the first update after the window opens;
        // later updates only renew the text.
        if (!spendText->gameObject().activeSelf()) {
            eventTimer->gameObject().SetActive(false);
            spendText->gameObject().SetActive(true);
        }
        if (const std::string text = events->EventOverSpendText(); !text.empty()) spendText->text = text;
    }
}

// Button and label are opposites: an item shows either its buy button or its bought mark.
void MenuSeasonalEvent::CheckPurchasedText(bool isUnlocked, Button* button, GameObject* label) {
    SetActive(button, !isUnlocked);
    SetActive(label, isUnlocked);
}

// More than a test: when the balance is too small it also scrolls the list down to the token
// packs. A balance equal to the cost is enough, so 200 tokens buy an item priced at 200.
bool MenuSeasonalEvent::HasTokens(int cost) {
    if (Tokens() >= cost) return true;
    if (scrollRectEvents) scrollRectEvents->SetVerticalNormalizedPosition(0.0f);
    return false;
}

// Takes the cost without checking it, so HasTokens must have agreed first or the balance would go
// below zero.
void MenuSeasonalEvent::SpendTokens(int cost, const char* item) {
    SaveData::SetSeasonalEventTokensCollected(Tokens() - cost);
    SpendLog(item, cost);
}

void MenuSeasonalEvent::CharacterClick(int cost, int petId, Button* button, GameObject* label) {
    // Guards the PetNames lookup at the end as well as the save calls.
    if (petId < 0 || petId >= CharacterCount) return;
    // A second press (two in one frame, or a stale button) must not charge for a pet already owned.
    if (SaveData::IsPetUnlocked(petId)) {
        CheckPurchasedText(true, button, label);
        return;
    }
    if (!HasTokens(cost)) return;
    GameAudioController::PlayStandardUIClick();
    SpendTokens(cost, "PetUnlock");
    SaveData::UnlockPetById(petId);
    // A newly bought pet also becomes the one in use.
    SaveData::SetCurrentCharacter(petId);
    CheckPurchasedText(true, button, label);
    if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance())
        firebase->LogCharacterUnlockEvent(PetNames[petId], "Event", false);
}

void MenuSeasonalEvent::UnlockPose(int petId, int pose, Button* button, GameObject* label) {
    if (pose != 2 && pose != 3) return;
    // The cost and log names count from 1 while the poses for sale count from 2: pose 2 takes
    // EventPose1Cost and is logged as "PetPose1", and pose 3 takes EventPose2Cost and is logged as
    // "PetPose2".
    const int cost = pose == 2 ? EventData::EventPose1Cost() : EventData::EventPose2Cost();
    if (!HasTokens(cost) || PhotoboothPoses::IsOpen(petId, pose)) {
        // An open pose charges nothing; the list still goes to the token packs.
        if (scrollRectEvents) scrollRectEvents->SetVerticalNormalizedPosition(0.0f);
        return;
    }
    SpendTokens(cost, pose == 2 ? "PetPose1" : "PetPose2");
    PhotoboothPoses::SetPoseFlag(petId, pose);
    CheckPurchasedText(true, button, label);
}

// The common path for goods without an owned state. On true the tokens are already gone, so the
// caller must hand over the goods; on false nothing was taken. The click sounds either way.
bool MenuSeasonalEvent::BuyForTokens(int cost, const char* item) {
    GameAudioController::PlayStandardUIClick();
    if (!HasTokens(cost)) return false;
    SpendTokens(cost, item);
    return true;
}

void MenuSeasonalEvent::PremiumPinataClick() {
    if (!BuyForTokens(EventData::EventPinataCost(), "PremiumPinata")) return;
    if (NMenuManager* manager = NMenuManager::Manager.Get())
        if (MenuPinata* vault = manager->menuPinata.Get()) vault->PremiumPinataOpen();
    if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance())
        firebase->LogEvent("CrateOpened", std::vector<AnalyticsParameter>{{"Type", "Premium"}, {"Method", "EventTokens"}});
}

void MenuSeasonalEvent::SuperBoostClick() {
    if (BuyForTokens(EventData::EventSuperBoostCost(), "SuperBoost")) SaveData::SetSuperBoost(SaturatingInt::Add(SaveData::SuperBoost(), 1));
}

void MenuSeasonalEvent::StackCoinsClick() {
    if (BuyForTokens(EventData::EventStackOfCoinsCost(), "StackCoins"))
        SaveData::SetCoins(SaturatingInt::Add(SaveData::Coins(), EventData::EventStackOfCoinsEarned()));
}

void MenuSeasonalEvent::SmallCoinsClick() {
    if (BuyForTokens(EventData::EventSmallCoinsCost(), "SmallCoins"))
        SaveData::SetCoins(SaturatingInt::Add(SaveData::Coins(), EventData::EventSmallCoinsEarned()));
}

void MenuSeasonalEvent::StackCollectablesClick() {
    GameAudioController::PlayStandardUIClick();
    // Paid in gems, so the token check plays no part here; tokens are added only if the purchase
    // reports success.
    if (SaveData::AttemptToPurchase(EventData::EventStackOfCollectablesCost(), "StackOfCollectables", PurchaseType::Gems, true))
        AddTokens(EventData::EventStackOfCollectablesEarned());
}

void MenuSeasonalEvent::SmallCollectablesClick() {
    GameAudioController::PlayStandardUIClick();
    if (SaveData::AttemptToPurchase(EventData::EventSmallCollectablesCost(), "Small_Collectables", PurchaseType::Gems, true))
        AddTokens(EventData::EventSmallCollectablesEarned());
}

void MenuSeasonalEvent::WatchAdClick() {
    GameAudioController::PlayStandardUIClick();
    // Only starts the advert. The reward is paid in VideoComplete once the advert is reported as
    // finished.
    LoadingIndicator::Show(RewardedVideoType::EventCollectable, RewardedAdsBuy::Type::PetBuyAd);
}

void MenuSeasonalEvent::VideoComplete(RewardedVideoType type) {
    // The signal reports completed adverts of other kinds too; without this test, one watched
    // elsewhere would pay event tokens here.
    if (type != RewardedVideoType::EventCollectable) return;
    GameAudioController::PlayPowerup();
    AddTokens(amountEarnedRewardedAd);
}

// The claim is open when the player has a pass or subscription, the panel is on and the timer's
// end has been reached; an end equal to the cached time counts as reached.
bool MenuSeasonalEvent::PassClaimOpen() const {
    const PlayPassTimer* timer = playPassTimer.Get();
    return TempData::HasPlayPassOrSub && playPassPanel && playPassPanel->activeSelf() && timer &&
           timer->endDate <= TempData::cachedNow;
}

void MenuSeasonalEvent::PlayPassClick() {
    // Pays once per opening of the claim: a second press before the timer has run out does nothing.
    if (!PassClaimOpen()) return;
    // Needs no null check, because PassClaimOpen is false without a timer. Restarting it before
    // the payment closes the claim again. The amount is the same as for an advert.
    playPassTimer->StartTimer();
    GameAudioController::PlayPowerup();
    AddTokens(amountEarnedRewardedAd);
}

// Draws each pose picture by pointing the one camera at that picture's texture, posing the pet,
// and waiting before moving on. The waits matter: retargeting too early would leave a picture
// without its finished pose. The ordinary layout draws two pictures, the seasonal one four.
Routine MenuSeasonalEvent::SetUpPoses() {
    ++poseRenders;
    // Cleared at the start, so a request that arrives during the render is kept for the next
    // SetEvent.
    if (EventData* events = EventData::Instance.Get()) events->shouldResetPoses = false;
    co_await NextFrame();
    co_await NextFrame();
    Camera* camera = poseCam.Get();
    MenuPhotobooth* booth = Booth();
    // The camera is shared with whatever used it before, so its own target is held here and put
    // back at the end.
    std::shared_ptr<RenderTexture> remembered = camera ? camera->targetTexture : nullptr;
    const auto target = [camera](RawImage* picture) {
        if (camera && picture) camera->targetTexture = picture->texture;
    };
    const bool fixed = FixedDateLayout();
    target(bestPetPose2.Get());
    if (booth) booth->CreateCharacterModels(true, bestCharacterId, 2, camera);
    co_await Seconds{FirstPoseWait};
    target(bestPetPose3.Get());
    // The model made for pose 2 is still in place, so pose 3 needs only a change of animation.
    if (booth) booth->SetPetAnimation(3, camera);
    co_await Seconds{NextPoseWait};
    if (fixed) {
        target(secondPetPose2.Get());
        if (booth) booth->CreateCharacterModels(true, secondCharacterId, 2, camera);
    } else {
        // With no second pet on offer its pose panel is hidden, and ResetPanelsPos then closes the
        // gap.
        SetActive(secondCharacterPosePanel.Get(), false);
    }
    co_await Seconds{NextPoseWait};
    if (fixed) {
        target(secondPetPose3.Get());
        if (booth) booth->SetPetAnimation(3, camera);
        co_await Seconds{NextPoseWait};
    }
    // Must follow the branch above, because the layout depends on whether the second pose panel is
    // active.
    ResetPanelsPos();
    if (camera) {
        camera->targetTexture = remembered;
        camera->SetEnabled(true);
    }
    // Marks the routine as finished, so SetEvent does not try to stop it later.
    poseRoutine = 0;
}

// Closes the gaps left by hidden panels. A missing pass panel raises both groups, while a missing
// second pose panel raises only the lower one. With both gone, the lower group rises by the sum of
// the two shifts and the viewport grows by the same sum. A panel that does not exist counts as
// hidden.
void MenuSeasonalEvent::ResetPanelsPos() {
    RectTransform* view = scrollRectEvents ? scrollRectEvents->GetComponent<RectTransform>() : nullptr;
    Vector2 upper = upperStart, lower = lowerStart, size = viewportStart;
    if (!playPassPanel || !playPassPanel->activeSelf()) {
        upper.y += PassPanelShift;
        lower.y += PassPanelShift;
        size.y += PassPanelShift;
    }
    if (!secondCharacterPosePanel || !secondCharacterPosePanel->activeSelf()) {
        lower.y += SecondPoseShift;
        size.y += SecondPoseShift;
    }
    if (upperPanels) upperPanels->SetAnchoredPosition(upper);
    if (lowerPanels) lowerPanels->SetAnchoredPosition(lower);
    if (view) {
        // The viewport grows at its foot: its top, where the list starts, stays.
        view->sizeDelta = size;
        // Half of the growth is taken off the position because the view grows evenly about a
        // central pivot: 100 units more height would lift the top by 50, and moving the view down
        // 50 brings it back.
        view->SetAnchoredPosition({viewportPosition.x, viewportPosition.y - (size.y - viewportStart.y) / 2.0f});
    }
}
