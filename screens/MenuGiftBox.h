#pragma once
#include <functional>
#include <optional>
#include <string>
#include "engine/TestResets.h"
#include "frontend/IMenu.h"
#include "core/records/GiftBoxaData.h"

#include "core/TokenType.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Signal.h"
#include "frontend/IMenu.h"
#include "screens/GiftBoxDraw.h"
#include "core/records/GiftBoxaData.h"
#include "screens/RewardContent.h"
#include "services/RewardedRequest.h"
#include "services/RewardedVideoType.h"

// The gift-box screen: one box per showing. The first tap draws a reward, grants it at once and shows
// it; a rewarded advert (or the pass, at once) grants it a second time, except for the jackpot's advert.
// Several waiting boxes are several entries of this one screen on the menu stack. The back key is off
// while it shows. Main thread.
class MenuGiftBox : public IMenu {
public:
    // The reward tables, created empty; filled by the reward-configuration set-up.
    static inline GiftBoxaData giftBoxaData;
    // Seconds of game time.
    static constexpr float OpenButtonDelay = 0.8f;
    static constexpr float ContinueDelay = 2.0f;
    static constexpr float TapToContinueDelay = 0.5f;
    static constexpr float YouWonDelay = 1.5f;
    static constexpr float JackpotDelay = 0.7f;

    TokenType tokenType = TokenType::Carrot;
    Ref<GameObject> reward;
    RewardContent rewardContent;
    bool doOnce = false;
    bool canExit = false;
    bool canDoubleUp = false;
    bool animating = false;
    int layerForReward = 5;
    // Entries of this screen on the menu stack that stand for a box still held in the save: such a box
    // leaves the save when its reward is granted, so an exit with the screens up loses none.
    int savedBoxesOnStack = 0;

    // Scene data.
    Ref<Button> tapToOpenButton, closeButton, doubleUpButton;
    Ref<Animator> boxAnim;
    Ref<GameObject> rewardHolder;
    Ref<GameObject> tapText, tapToContinueText, prizeDescription, doublePrizeText, doublePrizeDescription, jackpotParticles,
        jackpotText;
    Ref<Label> playPassText;
    // The reward's localised label; its amount is the "primaryArgument" variable.
    Ref<Label> rewardNameEvent;
    int rewardNameAmount = 0;
    std::string rewardNameKey;
    // Display templates (asset addresses) per reward kind.
    std::string carrotTemplate, fishTemplate, boneTemplate, jackpotTemplate, shieldTemplate, gemTemplate, headStartTemplate;

    void Show() override;
    void OnBackButtonPressed() override;
    void TapClick();
    void DoubleUpClick();
    void VideoWatchedGiftBox(RewardedVideoType type);
    void GenerateReward();
    GameObject* AddItems();
    void GenerateExtraRewards();
    TokenType TokenCheck();
    Routine AnimatedHide(std::function<void()> onFinish = {});
    // The rarity of this showing's draw; empty before the tap or when nothing was drawn.
    std::optional<GiftBoxRarityType> drawnRarity;

    // Builds a reward object from a template under the holder (shared with the mega box).
    static GameObject* MakeRewardObject(const std::string& address, GameObject* holder, int layer, Vector3 localPosition);
    // Puts a box model back in its closed state (one screen shows every waiting box in turn).
    static void CloseBoxModel(Animator* animator);
    // Closes a box screen: pops it and shows the next box, or the run-end screen below it; over any
    // other screen the stack goes back to the house.
    static void CloseBoxScreen();
    // Takes one of the screen's saved entries for the opening now granted: false when the box was won
    // here (not saved). Held to the screen's entries still on the stack.
    static bool TakeSavedEntry(int& savedOnStack, const IMenu* screen);

protected:
    void Start() override;

private:
    Routine SetOpenButtonActive();
    Routine ShowContinue();
    Routine ShowYouWon();
    Routine SetJackpotParticles();
    void StopShowingRoutines();
    void SetLabel(const char* key, int amount);

    RewardedRequest doubleUpRequest;
    std::optional<TokenType> scriptedKind;
    RoutineHandle openRoutine{}, continueRoutine{}, youWonRoutine{}, jackpotRoutine{};
};
HOPLARK_TEST_RESET(Game, MenuGiftBox, [] { MenuGiftBox::giftBoxaData = {}; });
