/*
 * Takes one gift box from closed to paid out, and holds the helpers the mega box screen shares.
 * Show clears what the last box left and starts the timer that enables the tap; the first tap
 * draws, grants and displays the reward, while timed routines reveal the texts and buttons. A
 * second grant of the same reward comes from the pass or from an answered advert, both reading the
 * rewardContent kept since the draw. Leaving stops the timers before the stack is popped, because
 * the next entry may be this same object.
 */
#include "screens/MenuGiftBox.h"

#include <algorithm>

#include "core/KVDebug.h"
#include "core/SaturatingInt.h"
#include "core/SaveData.h"
#include "engine/AnimatorController.h"
#include "core/TempData.h"
#include "engine/Assets.h"
#include "engine/Localization.h"
#include "events/AwardsPanel.h"
#include "events/MenuMissions.h"
#include "frontend/GameAudioController.h"
#include "frontend/NMenuManager.h"
#include "screens/MenuDeath.h"
#include "screens/MenuDeveloperOptions.h"
#include "screens/MenuMegaGiftBox.h"
#include "screens/MenuStoreNew.h"
#include "services/FirebaseManager.h"

namespace {
void SetInteractable(const Ref<Button>& button, bool on) {
    if (Button* b = button.Get()) b->interactable = on;
}

// Null when there is no menu manager or no missions menu yet, so callers test it before reporting
// progress.
AwardsPanel* AwardTable() {
    NMenuManager* menus = NMenuManager::Manager.Get();
    return menus && menus->menuMissions ? &menus->menuMissions->awardPanel : nullptr;
}
}  // namespace

void MenuGiftBox::Start() {
    if (Button* b = tapToOpenButton.Get()) b->onClick.Connect([this] { TapClick(); });
    if (Button* b = closeButton.Get()) b->onClick.Connect([this] { OnBackButtonPressed(); });
    if (Button* b = doubleUpButton.Get()) b->onClick.Connect([this] { DoubleUpClick(); });
    doubleUpRequest.Listen([this](RewardedVideoType type) { VideoWatchedGiftBox(type); });
}

// Clears each handle after stopping its routine, so a second call finds nothing left to stop. Both
// Show and the exit path call it.
void MenuGiftBox::StopShowingRoutines() {
    for (RoutineHandle* handle : {&openRoutine, &continueRoutine, &youWonRoutine, &jackpotRoutine}) {
        if (*handle) StopRoutine(*handle);
        *handle = {};
    }
}

void MenuGiftBox::Show() {
    if (NMenuManager* manager = NMenuManager::Manager.Get()) manager->canUseBackButton = false;
    // A box closed early (or the next entry of this screen) must not inherit the last one's timers or advert.
    StopShowingRoutines();
    doubleUpRequest.Forget();
    drawnRarity.reset();
    SetInteractable(tapToOpenButton, false);
    Refs::SetActive(tapText, false);
    // Started after StopShowingRoutines above, which would otherwise stop this new timer as well.
    openRoutine = StartRoutine(SetOpenButtonActive());
    canExit = false;
    IMenu::Show();
    Refs::SetActive(jackpotParticles, false);
    Refs::SetActive(jackpotText, false);
    Refs::SetActive(boxAnim, true);
    // The same screen shows the next waiting box: closed again.
    CloseBoxModel(boxAnim.Get());
    GameAudioController::PlayGiftBoxSlam();
    if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance()) firebase->LogPageView("Giftbox");
    // TapClick drops its reference without destroying the object, so the previous box's reward has
    // to be destroyed here.
    if (GameObject* old = reward.Get()) GameObject::Destroy(old);
    reward.Reset();
    for (const Ref<GameObject>* object : {&doublePrizeText, &doublePrizeDescription, &prizeDescription, &tapToContinueText})
        Refs::SetActive(*object, false);
    Refs::SetActive(closeButton, false);
    Refs::SetActive(doubleUpButton, false);
}

// Counts frame times until they reach OpenButtonDelay. At 0.05 seconds a frame, the 0.8 seconds
// take about 16 frames, during which taps on the box are ignored.
Routine MenuGiftBox::SetOpenButtonActive() {
    float summed = 0.0f;
    while (summed < OpenButtonDelay) {
        co_await NextFrame();
        summed += TempData::deltaTime;
    }
    Refs::SetActive(tapText, true);
    SetInteractable(tapToOpenButton, true);
}

// Serves both taps. With doOnce clear it opens the box; with doOnce set it leaves, but not before
// canExit is true. Clearing canExit first keeps a further tap from leaving twice.
void MenuGiftBox::TapClick() {
    if (doOnce) {
        if (canExit) {
            canExit = false;
            OnBackButtonPressed();
        }
        return;
    }
    doOnce = true;
    // Set before GenerateReward, which turns it off again for a jackpot. ShowContinue reads it
    // after its two-second wait and so sees the final value.
    canDoubleUp = true;
    Refs::SetActive(boxAnim, true);
    // The saturating add holds the count at the integer limit instead of wrapping. The total is
    // stored before the award check, which therefore sees this box included.
    SaveData::SetTotalGiftBoxesOpened(SaturatingInt::Add(SaveData::TotalGiftBoxesOpened(), 1));
    if (AwardsPanel* awards = AwardTable()) awards->CheckCompletion(Awards::GiftBoxBonanza, static_cast<float>(SaveData::TotalGiftBoxesOpened()));
    Refs::SetActive(tapText, false);
    continueRoutine = StartRoutine(ShowContinue());
    GameAudioController::PlayOpenGiftBox();
    if (Animator* animator = boxAnim.Get()) animator->SetTrigger("OpenBox");
    reward.Reset();
    // The saved box leaves the save with the grant below, in the same write.
    if (TakeSavedEntry(savedBoxesOnStack, this))
        SaveData::SetUnopenedBoxes(std::max(0, SaturatingInt::Add(SaveData::UnopenedBoxes(), -1)));
    // The draw must come before AddItems, which reads rewardContent and scriptedKind. When
    // AddItems returns null nothing was granted, so neither the prize text nor the pass's second
    // grant is started.
    GenerateReward();
    if (GameObject* made = AddItems()) {
        reward = made;
        youWonRoutine = StartRoutine(ShowYouWon());
    }
}

// Counted from the tap, the close and double-up buttons come at 2.0 seconds, and the
// tap-to-continue text with canExit at 2.5. The close button does not look at canExit, so it can
// end the screen half a second before a tap can.
Routine MenuGiftBox::ShowContinue() {
    co_await Seconds(ContinueDelay);
    Refs::SetActive(closeButton, true);
    if (canDoubleUp) Refs::SetActive(doubleUpButton, TempData::NotPlayPassOrPcUser());
    co_await Seconds(TapToContinueDelay);
    Refs::SetActive(tapToContinueText, true);
    canExit = true;
}

Routine MenuGiftBox::ShowYouWon() {
    co_await Seconds(YouWonDelay);
    Refs::SetActive(prizeDescription, true);
    if (TempData::HasPlayPassOrSub) {
        if (Label* pass = playPassText.Get()) {
            pass->gameObject().SetActive(true);
            // Copies the reward label as SetLabel wrote it, which works because AddItems ran
            // before this routine was started.
            pass->text = "+" + (rewardNameEvent ? rewardNameEvent->text : std::string());
        }
        GenerateExtraRewards();
    }
}

Routine MenuGiftBox::SetJackpotParticles() {
    co_await Seconds(JackpotDelay);
    Refs::SetActive(jackpotParticles, true);
    Refs::SetActive(jackpotText, true);
}

// Keeps the draw's scripted token kind for TokenCheck and its rarity for outside readers. A
// jackpot gives up the advert offer and gets its own particles 0.7 seconds later.
void MenuGiftBox::GenerateReward() {
    const GiftBoxDraw::Result drawn = GiftBoxDraw::Draw(giftBoxaData, rewardContent);
    drawnRarity = drawn.rarity;
    scriptedKind = drawn.scriptedKind;
    if (drawn.rarity == GiftBoxRarityType::Jackpot) {
        canDoubleUp = false;
        jackpotRoutine = StartRoutine(SetJackpotParticles());
    }
}

TokenType MenuGiftBox::TokenCheck() { return GiftBoxDraw::TokenCheck(scriptedKind); }

// Stores key and amount even without a label. With a label and an amount of 50, the text is "50 "
// followed by the localised name, which also receives 50 as its argument.
void MenuGiftBox::SetLabel(const char* key, int amount) {
    rewardNameKey = key;
    rewardNameAmount = amount;
    if (Label* label = rewardNameEvent.Get())
        label->text = std::to_string(amount) + " " + Localization::Format(key, {{"primaryArgument", std::to_string(amount)}});
}

// Grants the drawn reward, sets its label and returns the display object, or null when nothing was
// granted. The grant comes first, so it does not depend on the template being found.
GameObject* MenuGiftBox::AddItems() {
    const int amount = rewardContent.Amount();
    const std::string* look = nullptr;
    const char* key = nullptr;
    // An unknown type becomes -1, which no case names, so it reaches the default branch without
    // Item() being called.
    switch (rewardContent.IsKnownType() ? rewardContent.Item() : static_cast<GiftBoxRewardType>(-1)) {
        case GiftBoxRewardType::Token: {
            const TokenType kind = TokenCheck();
            tokenType = kind;
            // Remembered with the reward so that a second grant pays the same kind of token
            // instead of choosing again.
            rewardContent.tokenKind = kind;
            SaveData::ApplyRewardGain(GiftBoxRewardType::Token, amount, kind);
            // Runs after the grant, so the unlock test counts the tokens just given. The mega box
            // uses the opposite order.
            GiftBoxDraw::UnlockIfReached(kind);
            key = GiftBoxDraw::TokenKey(kind);
            look = kind == TokenType::Carrot ? &carrotTemplate : kind == TokenType::Fish ? &fishTemplate : &boneTemplate;
            break;
        }
        case GiftBoxRewardType::Coins:
            SaveData::ApplyRewardGain(GiftBoxRewardType::Coins, amount, TokenType::Carrot);
            key = "SinglewordCoins";
            look = &jackpotTemplate;
            break;
        case GiftBoxRewardType::Shield:
            SaveData::ApplyRewardGain(GiftBoxRewardType::Shield, amount, TokenType::Carrot);
            key = "SinglewordShields";
            look = &shieldTemplate;
            break;
        case GiftBoxRewardType::Gems:
            SaveData::ApplyRewardGain(GiftBoxRewardType::Gems, amount, TokenType::Carrot);
            key = "SinglewordGem/s";
            look = &gemTemplate;
            break;
        case GiftBoxRewardType::Boost:
            SaveData::ApplyRewardGain(GiftBoxRewardType::Boost, amount, TokenType::Carrot);
            key = "SinglewordBoost/s";
            look = &headStartTemplate;
            break;
        default:
            // Nothing drawn or a type outside the table: no grant, no object, the label keeps its key.
            rewardNameAmount = amount;
            return nullptr;
    }
    // Every case that gets here has set both key and look; the default branch has already
    // returned.
    SetLabel(key, amount);
    return MakeRewardObject(*look, rewardHolder.Get(), layerForReward, Vector3{0, 0, 0});
}

// Plays the state only if the controller has it: FindState gives a negative index for a missing
// one. A null animator or controller is skipped.
void MenuGiftBox::CloseBoxModel(Animator* animator) {
    if (animator && animator->controller() && animator->controller()->FindState(Animator::StringToHash("Closed")) >= 0)
        animator->Play("Closed");
}

// Returns an object even when the address has no template; it is then an empty one, so callers
// still count the reward as made. The transform is written after Build, so these values are the
// ones that stand.
GameObject* MenuGiftBox::MakeRewardObject(const std::string& address, GameObject* holder, int layer, Vector3 localPosition) {
    GameObject* object = GameObject::Create("Reward", holder);
    if (auto look = Assets::Manifest().Find(address)) look->Build(*object);
    object->layer = layer;
    object->GetTransform().localPosition = localPosition;
    object->GetTransform().localScale = Vector3{1, 1, 1};
    object->GetTransform().localRotation = Quaternion::identity();
    return object;
}

// Pays the stored reward once more, unchanged: 50 coins at the tap become 100 in total. It makes
// no new draw and no unlock test.
void MenuGiftBox::GenerateExtraRewards() {
    if (!rewardContent.IsKnownType()) {
        KVDebug::LogError("Item Name Doesn't Exist!");
        return;
    }
    const GiftBoxRewardType type = rewardContent.Item();
    SaveData::ApplyRewardGain(type, rewardContent.Amount(), type == GiftBoxRewardType::Token ? rewardContent.tokenKind.value_or(tokenType)
                                                                                             : TokenType::Carrot);
}

void MenuGiftBox::DoubleUpClick() { doubleUpRequest.Ask(RewardedVideoType::StandardGiftBox); }

void MenuGiftBox::VideoWatchedGiftBox(RewardedVideoType type) {
    // The type is compared first, so an advert for another purpose returns before the request is
    // asked about it.
    if (type != RewardedVideoType::StandardGiftBox || !doubleUpRequest.Answers(type)) return;
    // Lets the player leave at once, without waiting for the rest of ShowContinue. The offer
    // appears at 2.0 seconds and the prize text at 1.5, so the text hidden below does not come
    // back.
    canExit = true;
    Refs::SetActive(doubleUpButton, false);
    Refs::SetActive(prizeDescription, false);
    Refs::SetActive(tapToContinueText, true);
    Refs::SetActive(doublePrizeText, true);
    Refs::SetActive(doublePrizeDescription, true);
    GenerateExtraRewards();
}

// Contains no wait: it hides, calls onFinish and ends in one go. animating is still true while
// onFinish runs.
Routine MenuGiftBox::AnimatedHide(std::function<void()> onFinish) {
    animating = true;
    IMenu::Hide();
    if (onFinish) onFinish();
    animating = false;
    co_return;
}

void MenuGiftBox::OnBackButtonPressed() {
    // Show does not clear doOnce, so without this the next box's first tap would count as a tap to
    // leave.
    doOnce = false;
    Refs::SetActive(playPassText, false);
    // Must come before CloseBoxScreen, which may show this same screen again; stopping afterwards
    // would end the new box's opening timer.
    StopShowingRoutines();
    doubleUpRequest.Forget();
    CloseBoxScreen();
}

void MenuGiftBox::CloseBoxScreen() {
    NMenuManager* manager = NMenuManager::Manager.Get();
    if (!manager) return;
    manager->PopMenu(false);
    IMenu* next = manager->Top();
    // Back to the next box, the run's end, or the shop or developer panel the box was opened from;
    // anything else below clears to the house.
    const bool sensible = next && (next == manager->menuGiftBox.Get() || next == manager->menuMegaGiftBox.Get() ||
                                   next == static_cast<IMenu*>(manager->menuDeath.Get()) ||
                                   next == static_cast<IMenu*>(manager->menuStoreNew.Get()) ||
                                   next == static_cast<IMenu*>(manager->menuDeveloperOptions.Get()));
    if (sensible) manager->ShowMenu(next);
    else manager->ClearToMainMenu();
}

// Call it while the opening entry is still on the stack. With 3 entries and 2 saved, the top box
// was won here and the result is false; after it is popped, 2 of 2 gives true and leaves 1.
bool MenuGiftBox::TakeSavedEntry(int& savedOnStack, const IMenu* screen) {
    const NMenuManager* manager = NMenuManager::Manager.Get();
    long entries = 0;
    if (manager) entries = std::count_if(manager->MenuStack.begin(), manager->MenuStack.end(), [screen](const Ref<IMenu>& menu) { return menu.Get() == screen; });
    // A count above the entries is cut down, for example 4 saved with 2 entries becomes 2. Without
    // a manager there are no entries, so it drops to 0.
    savedOnStack = static_cast<int>(std::clamp<long>(savedOnStack, 0, entries));
    // The saved entries are the screen's lowest; the one opening is its highest, above any box won here.
    if (entries == 0 || savedOnStack < entries) return false;
    --savedOnStack;
    return true;
}
