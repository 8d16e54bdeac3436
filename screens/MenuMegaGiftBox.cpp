/*
 * Opens a box that pays three rewards at one tap. Show empties the three slots and starts the
 * timer that enables the tap. The tap then draws, grants and names the rewards one slot after
 * another, and the routines reveal the joined names and the buttons. An answered advert pays the
 * three kept contents a second time. The reward tables, model reset, saved-entry count and closing
 * steps come from MenuGiftBox, so a change there affects this screen too.
 */
#include "screens/MenuMegaGiftBox.h"

#include <algorithm>

#include "core/SaturatingInt.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Localization.h"
#include "events/AwardsPanel.h"
#include "events/MenuMissions.h"
#include "frontend/GameAudioController.h"
#include "frontend/NMenuManager.h"
#include "screens/GiftBoxDraw.h"
#include "screens/MenuGiftBox.h"
#include "services/FirebaseManager.h"

namespace {
// The localised name with its amount, as the shared label variable shows it.
std::string Named(const char* key, int amount) {
    return std::to_string(amount) + " " + Localization::Format(key, {{"primaryArgument", std::to_string(amount)}});
}
}  // namespace

bool MenuMegaGiftBox::HasAvailableTokenPets() { return GiftBoxDraw::HasAvailableTokenPets(); }

void MenuMegaGiftBox::Start() {
    if (Button* b = tapBtn.Get()) b->onClick.Connect([this] { TapClick(); });
    if (Button* b = continueBtn.Get()) b->onClick.Connect([this] { OnBackButtonPressed(); });
    if (Button* b = doubleUpButton.Get()) b->onClick.Connect([this] { DoubleUpClick(); });
    doubleUpRequest.Listen([this](RewardedVideoType type) { VideoWatchedMegaBox(type); });
}

// Must run before a new routine is started in Show and before the screen is closed, since closing
// may show this object again with fresh timers.
void MenuMegaGiftBox::StopShowingRoutines() {
    for (RoutineHandle* handle : {&openRoutine, &continueRoutine, &youWonRoutine}) {
        if (*handle) StopRoutine(*handle);
        *handle = {};
    }
}

void MenuMegaGiftBox::Show() {
    if (NMenuManager* manager = NMenuManager::Manager.Get()) manager->canUseBackButton = false;
    canExit = false;
    StopShowingRoutines();
    doubleUpRequest.Forget();
    openRoutine = StartRoutine(SetOpenButtonActive());
    IMenu::Show();
    // Clears the first-tap flag for the new box; the exit path clears it too, so the flag is down
    // whichever way the screen was left.
    doOnce = false;
    if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance()) firebase->LogPageView("MegaGiftBox");
    if (reward1 || reward2 || reward3) {
        for (Ref<GameObject>* slot : {&reward1, &reward2, &reward3}) {
            if (GameObject* old = slot->Get()) GameObject::Destroy(old);
            slot->Reset();
        }
    }
    // Empties the last box's contents, names and token counts together, so that none of them can
    // be shown or doubled with this box.
    for (RewardContent* content : {&rewardContent1, &rewardContent2, &rewardContent3}) content->Reset();
    rewardName1.clear();
    rewardName2.clear();
    rewardName3.clear();
    tokenAmounts = Vector3{0, 0, 0};
    Refs::SetActive(boxAnim, true);
    // The same screen shows the next waiting mega box: closed again.
    MenuGiftBox::CloseBoxModel(boxAnim.Get());
    GameAudioController::PlayGiftBoxSlam();
    Refs::SetActive(prizeDescription, false);
    Refs::SetActive(continueBtn, false);
    Refs::SetActive(doubleUpButton, false);
    for (const Ref<GameObject>* object : {&doublePrizeText, &doublePrizeDescription, &tapToContinueText, &tapText, &starburst})
        Refs::SetActive(*object, false);
}

// Disables the button itself before waiting, unlike the single box, where Show does it.
Routine MenuMegaGiftBox::SetOpenButtonActive() {
    if (Button* b = tapBtn.Get()) b->interactable = false;
    co_await Seconds(OpenButtonDelay);
    Refs::SetActive(tapText, true);
    if (Button* b = tapBtn.Get()) b->interactable = true;
}

// The first tap pays out; later taps do nothing until canExit is set, and then leave once.
void MenuMegaGiftBox::TapClick() {
    if (doOnce) {
        if (canExit) {
            canExit = false;
            OnBackButtonPressed();
        }
        return;
    }
    // Stored before the award check below, so the total it is given includes this box. The add
    // stops at the integer limit.
    SaveData::SetTotalMegaGiftBoxesOpened(SaturatingInt::Add(SaveData::TotalMegaGiftBoxesOpened(), 1));
    NMenuManager* menus = NMenuManager::Manager.Get();
    if (menus && menus->menuMissions)
        menus->menuMissions->awardPanel.CheckCompletion(Awards::MegaMagicMysteries, static_cast<float>(SaveData::TotalMegaGiftBoxesOpened()));
    Refs::SetActive(starburst, true);
    Refs::SetActive(tapText, false);
    if (Animator* animator = boxAnim.Get()) {
        // The animator is enabled and put in its base state before the trigger further down asks
        // it to open.
        animator->SetEnabled(true);
        animator->Play("Base Stack");
    }
    GameAudioController::PlayOpenGiftBox();
    continueRoutine = StartRoutine(ShowContinue());
    if (Animator* animator = boxAnim.Get()) animator->SetTrigger("OpenBox");
    // The saved box leaves the save with the grants below, in the same write.
    if (MenuGiftBox::TakeSavedEntry(savedBoxesOnStack, this))
        SaveData::SetUnopenedMegaBoxes(std::max(0, SaturatingInt::Add(SaveData::UnopenedMegaBoxes(), -1)));
    // The slots are handled strictly in turn, because scriptedKind holds the result of a single
    // draw. Drawing three times first would leave the third draw's kind for every token reward.
    GenerateReward(reward1StartPos, reward1, rewardHolder1.Get(), rewardContent1, rewardName1);
    GenerateReward(reward2StartPos, reward2, rewardHolder2.Get(), rewardContent2, rewardName2);
    GenerateReward(reward3StartPos, reward3, rewardHolder3.Get(), rewardContent3, rewardName3);
    doOnce = true;
    youWonRoutine = StartRoutine(ShowYouWon());
}

// Brings the exit and the offer after ContinueDelay, then allows leaving by tap after
// TapToContinueDelay. No jackpot test is made here: the offer depends on NotPlayPassOrPcUser
// alone.
Routine MenuMegaGiftBox::ShowContinue() {
    co_await Seconds(ContinueDelay);
    Refs::SetActive(continueBtn, true);
    Refs::SetActive(doubleUpButton, TempData::NotPlayPassOrPcUser());
    co_await Seconds(TapToContinueDelay);
    Refs::SetActive(tapToContinueText, true);
    canExit = true;
}

Routine MenuMegaGiftBox::ShowYouWon() {
    co_await Seconds(YouWonDelay);
    if (Label* label = prizeDescription.Get()) {
        label->gameObject().SetActive(true);
        // Joins the three names with line breaks. They were filled during the tap, before this
        // routine was started.
        label->text = rewardName1 + "\n" + rewardName2 + "\n" + rewardName3;
    }
    co_await Seconds(StarburstTime);
    Refs::SetActive(starburst, false);
}

// Draws into content, then lets AddItems grant it and fill the two output slots. A draw of no
// known type leaves rewardSlot empty, and the placing step is skipped.
void MenuMegaGiftBox::GenerateReward(Vector3 startPos, Ref<GameObject>& rewardSlot, GameObject* holder, RewardContent& content,
                                     std::string& nameSlot) {
    scriptedKind = GiftBoxDraw::Draw(MenuGiftBox::giftBoxaData, content).scriptedKind;
    rewardSlot.Reset();
    AddItems(content, nameSlot, rewardSlot);
    if (GameObject* made = rewardSlot.Get()) {
        // The object is built without a parent, so it is attached first and positioned afterwards;
        // startPos is then relative to the holder.
        made->SetParent(holder, false);
        made->layer = GiftBoxLayer;
        made->GetTransform().localPosition = startPos;
    }
}

// Tokens leave early because TokenCheck makes their object, grant and name itself. For an unknown
// type look stays null, so nothing is granted, yet the name slot still gets the text of the
// default key.
void MenuMegaGiftBox::AddItems(RewardContent& content, std::string& nameSlot, Ref<GameObject>& rewardSlot) {
    const std::string* look = nullptr;
    const char* key = "DefaultEmptyReference";
    switch (content.IsKnownType() ? content.Item() : static_cast<GiftBoxRewardType>(-1)) {
        case GiftBoxRewardType::Token: TokenCheck(content, nameSlot, rewardSlot); return;
        case GiftBoxRewardType::Coins: look = &jackpotTemplate; key = "SinglewordCoins"; break;
        case GiftBoxRewardType::Shield: look = &shieldTemplate; key = "SinglewordShields"; break;
        case GiftBoxRewardType::Gems: look = &gemTemplate; key = "SinglewordGem/s"; break;
        case GiftBoxRewardType::Boost: look = &headStartTemplate; key = "SinglewordBoost/s"; break;
        default: break;
    }
    if (look) {
        rewardSlot = MenuGiftBox::MakeRewardObject(*look, nullptr, GiftBoxLayer, Vector3{0, 0, 0});
        SaveData::ApplyRewardGain(content.Item(), content.Amount(), TokenType::Carrot);
    }
    nameSlot = Named(key, content.Amount());
}

// Returns a reference so callers can add or subtract in place. The last return covers a value
// outside the three kinds, which falls to the first component.
float& MenuMegaGiftBox::TokenAmount(TokenType kind) {
    switch (kind) {
        case TokenType::Carrot: return tokenAmounts.x;
        case TokenType::Fish: return tokenAmounts.y;
        case TokenType::Bone: return tokenAmounts.z;
    }
    return tokenAmounts.x;
}

void MenuMegaGiftBox::TokenCheck(RewardContent& content, std::string& nameSlot, Ref<GameObject>& rewardSlot) {
    const TokenType kind = GiftBoxDraw::TokenCheck(scriptedKind);
    // Kept with the content so DoubleUpReward pays the same kind; scriptedKind may have been
    // overwritten by a later slot by then.
    content.tokenKind = kind;
    // Counts rewards, not tokens. Two Carrot rewards and one Fish give (2, 1, 0), whatever their
    // amounts.
    TokenAmount(kind) += 1.0f;
    const std::string& look = kind == TokenType::Carrot ? carrotTemplate : kind == TokenType::Fish ? fishTemplate : boneTemplate;
    rewardSlot = MenuGiftBox::MakeRewardObject(look, nullptr, GiftBoxLayer, Vector3{0, 0, 0});
    // The unlock test reads the count before this reward: a reward that crosses the threshold unlocks
    // the pet at the next grant of its kind (or in the pet carousel).
    GiftBoxDraw::UnlockIfReached(kind);
    SaveData::ApplyRewardGain(GiftBoxRewardType::Token, content.Amount(), kind);
    nameSlot = Named(GiftBoxDraw::TokenKey(kind), content.Amount());
}

// Repeats one slot's grant from its stored content, with the same amount and no unlock test. An
// unknown type was never granted, so it is passed over.
void MenuMegaGiftBox::DoubleUpReward(RewardContent& content) {
    if (!content.IsKnownType()) return;
    if (content.Item() != GiftBoxRewardType::Token) {
        SaveData::ApplyRewardGain(content.Item(), content.Amount(), TokenType::Carrot);
        return;
    }
    const TokenType kind = content.tokenKind.value_or(TokenType::Carrot);
    SaveData::ApplyRewardGain(GiftBoxRewardType::Token, content.Amount(), kind);
    // Takes back the one added in TokenCheck: (2, 1, 0) returns to (0, 0, 0) once the three slots
    // are doubled.
    TokenAmount(kind) -= 1.0f;
}

void MenuMegaGiftBox::DoubleUpClick() { doubleUpRequest.Ask(RewardedVideoType::MegaGiftBox); }

void MenuMegaGiftBox::VideoWatchedMegaBox(RewardedVideoType type) {
    // Another screen's advert type is turned away before the request is consulted.
    if (type != RewardedVideoType::MegaGiftBox || !doubleUpRequest.Answers(type)) return;
    Refs::SetActive(doubleUpButton, false);
    Refs::SetActive(prizeDescription, false);
    Refs::SetActive(tapToContinueText, true);
    Refs::SetActive(doublePrizeText, true);
    Refs::SetActive(doublePrizeDescription, true);
    canExit = true;
    // The three contents stay as drawn until the next Show resets them, which is what makes this
    // second payment possible.
    DoubleUpReward(rewardContent1);
    DoubleUpReward(rewardContent2);
    DoubleUpReward(rewardContent3);
}

// Shared by the continue button and the leaving tap. The state is cleared before CloseBoxScreen
// because that call may bring up this screen's next box.
void MenuMegaGiftBox::OnBackButtonPressed() {
    doOnce = false;
    StopShowingRoutines();
    doubleUpRequest.Forget();
    MenuGiftBox::CloseBoxScreen();
}
