#pragma once
#include <array>
#include <optional>
#include <string>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Signal.h"
#include "engine/Vector3.h"
#include "frontend/IMenu.h"
#include "screens/RewardContent.h"
#include "services/RewardedRequest.h"
#include "services/RewardedVideoType.h"

// The mega gift-box screen: one tap draws three rewards from the gift-box table, grants them at once
// and shows them side by side with one label; a rewarded advert grants all three again. No jackpot
// handling and no automatic doubling for the pass. The back key is off while it shows. Main thread.
class MenuMegaGiftBox : public IMenu {
public:
    static constexpr int GiftBoxLayer = 5;
    // Seconds of game time.
    static constexpr float OpenButtonDelay = 1.0f;
    static constexpr float ContinueDelay = 2.0f;
    static constexpr float TapToContinueDelay = 0.5f;
    static constexpr float YouWonDelay = 0.5f;
    static constexpr float StarburstTime = 0.5f;

    bool doOnce = false;
    bool canExit = false;
    // As MenuGiftBox::savedBoxesOnStack, for the mega boxes.
    int savedBoxesOnStack = 0;
    // Scene data.
    Ref<Button> tapBtn, continueBtn, doubleUpButton;
    Ref<Animator> boxAnim;
    Ref<GameObject> rewardHolder1, rewardHolder2, rewardHolder3;
    Ref<GameObject> reward1, reward2, reward3;
    Ref<GameObject> tapText, doublePrizeText, starburst, doublePrizeDescription, tapToContinueText;
    Ref<Label> prizeDescription;
    std::string carrotTemplate, boneTemplate, fishTemplate, jackpotTemplate, gemTemplate, shieldTemplate, headStartTemplate;
    std::string rewardName1, rewardName2, rewardName3;
    // Token rewards of each kind drawn in this opening and not yet doubled: x carrots, y fish, z bones.
    Vector3 tokenAmounts{0, 0, 0};
    Vector3 reward1StartPos{0.4f, 0.2f, 0.0f};
    Vector3 reward2StartPos{0.0f, 0.0f, 0.0f};
    Vector3 reward3StartPos{-0.4f, -0.2f, 0.0f};
    RewardContent rewardContent1, rewardContent2, rewardContent3;

    static bool HasAvailableTokenPets();

    void Show() override;
    void OnBackButtonPressed() override;
    void TapClick();
    void DoubleUpClick();
    void VideoWatchedMegaBox(RewardedVideoType type);
    void GenerateReward(Vector3 startPos, Ref<GameObject>& rewardSlot, GameObject* holder, RewardContent& content,
                        std::string& nameSlot);
    void AddItems(RewardContent& content, std::string& nameSlot, Ref<GameObject>& rewardSlot);
    void TokenCheck(RewardContent& content, std::string& nameSlot, Ref<GameObject>& rewardSlot);
    void DoubleUpReward(RewardContent& content);

protected:
    void Start() override;

private:
    Routine SetOpenButtonActive();
    Routine ShowContinue();
    Routine ShowYouWon();
    void StopShowingRoutines();
    float& TokenAmount(TokenType kind);

    RewardedRequest doubleUpRequest;
    std::optional<TokenType> scriptedKind;
    RoutineHandle openRoutine{}, continueRoutine{}, youWonRoutine{};
};
