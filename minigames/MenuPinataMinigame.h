#pragma once
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Slider.h"
#include "engine/TestResets.h"
#include "engine/Vector3.h"
#include "frontend/IMenu.h"
#include "core/records/PinataData.h"
#include "minigames/PinataHitBurst.h"
#include "core/records/PinataType.h"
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
    // The bat's slide in at the showing and out after the burst; seconds of scaled time.
    static constexpr float BatEnterSeconds = 0.2f;
    static constexpr float BatLeaveSeconds = 1.0f / 3.0f;
    // The tutorial's hint masks: the wait before each darkens, the fade and its final alpha.
    static constexpr float SmashHintDelay = 0.5f;
    static constexpr float CardHintDelay = 2.0f;
    static constexpr float HintFadeSeconds = 1.0f;
    static constexpr float HintAlpha = 0.65f;
    // The cards' move into their final row; seconds.
    static constexpr float ArrangeSeconds = 0.5f;

    // Animator parameters.
    static constexpr const char* SwingLeft = "swingLeft";
    static constexpr const char* SwingRight = "swingRight";
    static constexpr const char* ShowCardTriggers[3] = {"showCard1", "showCard2", "showCard3"};
    static constexpr const char* FinishTrigger = "finish";

    // The reward tables, filled by the reward-configuration set-up.
    static inline std::map<PinataType, PinataData> allPinataData;
    // The menu of the scene, set when it starts.
    static inline Ref<MenuPinataMinigame> Manager;

    // Scene data.
    Ref<Button> bashButton, openCardsButton, x2Button, closeButton;
    Ref<GameObject> cards, doublePrizesText, youWonText, tap1Text, tap2Text, pinata, bat, pinataHealthBarFrame;
    std::array<Ref<GameObject>, 3> card;
    std::array<Ref<Label>, 3> cardEvent;
    // The sticker each sticker card shows.
    std::array<Ref<Image>, 3> cardImage;
    // Each card's picture: the back until it is turned, then its prize's face.
    std::array<Ref<Image>, 3> cardMaterial;
    // The card pictures (sprite ids): the back, the currencies' faces and the face under a sticker.
    std::string defaultTex = "PinataCardBack", coinsTex = "PinataCardCoins", gemsTex = "PinataCardGems",
                hammerTex = "PinataCardHammers", emptyTexture = "PinataCardSticker";
    // What the first tap text reads while the cards are turned one by one, and once all three are.
    std::string tapToOpenText = "Tap to open", tapToCollectText = "Tap to collect your prizes";
    Ref<PinataHitBurst> pinataParticles;
    Ref<Animator> batAnim, pinataAnim, cardAnim;
    Ref<Slider> pinataHealthbarFill;
    Ref<Image> pinataSmashTutMask, pinataCardTutMask;
    // Local positions, canvas units: the bat's place off the screen's right edge, and the final row
    // of the card holder and of the three cards.
    Vector3 batRightOffset{450.0f, -137.0f, -396.0f};
    Vector3 cardHolderEnd{0.1f, -441.0f, -376.0f};
    std::array<Vector3, 3> cardEnds{Vector3{-0.266f, -8.852f, -2.809f}, Vector3{-0.002f, -8.9f, -2.111f},
                                    Vector3{0.278f, -8.852f, -2.809f}};
    // Read when the menu starts.
    Vector3 batStart, cardHolderStart;
    std::array<Vector3, 3> cardStarts{};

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
    // This pinata is the tutorial's (set up before the tutorial was done).
    bool tutorialRun = false;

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
    // The picture a turned card shows.
    enum class CardFace { Gems, Hammers, Coins, Sticker };
    // Grants the card and returns its text; a sticker card writes the sticker's name, and `face` (when
    // given) gets the card's picture.
    static std::string GrantCard(const Card& card, bool doubled, std::string* sticker, CardFace* face);
    // Grants the cards still owed by a pinata opened in an earlier launch and not finished, once.
    static void FinishOpenedPinata();
    // From the card animator's last event: taps allowed, the close button and the second tap text shown.
    static void SetCloseActive();

protected:
    void Start() override;

private:
    Routine AllowBash(float seconds);
    Routine Burst();
    Routine AllowCardTaps(float seconds);
    Routine FirstCard();
    Routine FinalArrangement();
    Routine Close();
    Routine SlideBat(Vector3 from, Vector3 to, float seconds);
    Routine FadeHint(Ref<Image> mask, float delay, bool unlessCardOpened);
    void StopHint(RoutineHandle& handle, const Ref<Image>& mask);
    void ResetCards();
    void TurnCard(int index);
    void SetTapText(const std::string& text);
    void SpendTutorialPinata();
    // Saves this pinata as owed from card `granted` on; 3 clears it.
    void SaveOwed(int granted) const;
    bool wired = false;
    RoutineHandle smashHint = 0, cardHint = 0;
    RewardedRequest doubleRequest;
};
HOPLARK_TEST_RESET(Game, MenuPinataMinigame, [] {
    MenuPinataMinigame::allPinataData.clear();
    MenuPinataMinigame::Manager = nullptr;
});
