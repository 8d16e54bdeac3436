#pragma once
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/TestResets.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "frontend/IMenu.h"
#include "minigames/PinataData.h"
#include "minigames/PinataType.h"
#include "services/RewardedRequest.h"

// The pinata bashing screen: 2, 4 or 6 bashes by kind burst the pinata, then three reward cards are
// turned one by one; an advert may grant the three prizes again. The back key is off while it shows.
// Main thread.
class MenuPinataMinigame : public IMenu {
public:
    using Card = std::pair<PinataRewardType, int>;
    // Seconds of real time.
    static constexpr float BashDelay = 0.41f;
    static constexpr float BashGap = 0.3f;
    static constexpr float CardWait = 0.8f;
    static constexpr float CardTapGap = 0.5f;
    // Coins a sticker card gives when no sticker is left to unlock.
    static constexpr int NoStickerCoins = 1000;

    // The reward tables, filled by the reward-configuration set-up.
    static inline std::map<PinataType, PinataData> allPinataData;

    // Scene data.
    Ref<Button> bashButton, openCardsButton, x2Button, closeButton;
    Ref<GameObject> cards, doublePrizesText, youWonText, tap1Text, tap2Text, pinata, bat;
    std::array<Ref<Label>, 3> cardEvent;

    PinataType pinataType = PinataType::Free;
    float pinataCurrentHealth = 0.0f, pinataStartHealth = 0.0f;
    int cardOpenIndex = 0;
    bool canBash = true, bashleft = true, canOpenCard = true, openedCard = false;
    // Bash taps that landed as hits since the last set-up.
    int hits = 0;
    std::array<Card, 3> cardData{};
    // What each card's showing granted, as the card label reads ("10 Hammers", "Sticker Hat_1").
    std::array<std::string, 3> cardShown;
    bool x2Offered = false, doubled = false, closing = false;

    static int HealthOf(PinataType type);
    // The first entry whose running chance reaches r; the list's last entry when none does.
    static Card PickReward(const std::vector<PinataData::PinataRewardData>& list, float r);
    // The list of that kind and card, or the built-in one when the tables lack it or it is empty.
    static const std::vector<PinataData::PinataRewardData>& RewardList(PinataType type, int card);

    void SetUpPinata(PinataType type);
    void PinataRewards();
    void Show() override;
    void OnBackButtonPressed() override;
    void BashPinata();
    void OpenCards();
    void AdOnClick();
    void VideoComplete(RewardedVideoType type);
    // Grants one card and returns its label text; doubled shows twice the value.
    std::string SetCard(int index, bool doubled);

protected:
    void Start() override;

private:
    Routine AllowBash(float seconds);
    Routine Burst();
    Routine AllowCardTaps(float seconds);
    Routine FirstCard();
    Routine FinalArrangement();
    Routine Close();
    void TurnCard(int index);
    bool wired = false;
    RewardedRequest doubleRequest;
};
HOPLARK_TEST_RESET(Game, MenuPinataMinigame, [] { MenuPinataMinigame::allPinataData.clear(); });
