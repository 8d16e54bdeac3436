/*
 * Covers the pinata game from the reward draw to the saved record of prizes still owed. The draw
 * tests call the static pick and list functions directly, while the others open the screen, bash
 * until the pinata bursts and turn the cards, waiting in game time between steps. Cards are drawn
 * when the pinata is set up, so tests that need known prizes overwrite them after opening and
 * before the burst. Prizes are paid card by card as they turn, and the record in the save keeps
 * count so that a stop loses or repeats none. The reward configuration is static and is cleared
 * around the tests that fill it.
 */
#include "minigames/MenuPinataMinigame.h"

#include "engine/RectTransform.h"
#include "minigames/MenuPinata.h"
#include "minigames/OpenedPinataRecord.h"
#include "minigames/PhotoBooth.h"
#include "petcare/MenuPetCare.h"
#include "tests/frontend/MenuWorld.h"

namespace {
using R = PinataRewardType;
using Entry = PinataData::PinataRewardData;
using Card = MenuPinataMinigame::Card;

TEST(MenuPinataRollTest, TheFirstEntryReachingTheRollWinsAndARollPastTheSumTakesTheLastEntry) {
    // The weights add up to 30, 80 and 95. A roll of 30 still belongs to the first entry, 30.5
    // goes to the second, and 100 lies past the sum and falls to the last.
    const std::vector<Entry> list = {{R::Coins, 30.0f, 250}, {R::Coins, 50.0f, 500}, {R::Gems, 15.0f, 1}};
    struct Case {
        float r;
        Card card;
    };
    const Case cases[] = {{0.0f, {R::Coins, 250}},  {30.0f, {R::Coins, 250}}, {30.5f, {R::Coins, 500}},
                          {80.0f, {R::Coins, 500}}, {95.0f, {R::Gems, 1}},    {100.0f, {R::Gems, 1}}};
    for (const Case& c : cases) EXPECT_EQ(MenuPinataMinigame::PickReward(list, c.r), c.card) << c.r;
    // An empty list gives a card worth nothing instead of failing.
    EXPECT_EQ(MenuPinataMinigame::PickReward({}, 50.0f), (Card{R::Coins, 0}));
}

TEST(MenuPinataRollTest, TheBuiltInPremiumFirstCardNeverGivesItsEntriesPastOneHundred) {
    MenuPinataMinigame::allPinataData.clear();  // every list then comes from the built-in text
    const auto& list = MenuPinataMinigame::RewardList(PinataType::Premium, 0);
    ASSERT_EQ(list.size(), 7u);
    // Steps of 0.5 are exact in binary, so the loop does reach 100. Entries that begin only after
    // the weights have passed 100 can never be drawn, and their values of 90 or more must not
    // appear.
    for (float r = 0.0f; r <= 100.0f; r += 0.5f) {
        const Card card = MenuPinataMinigame::PickReward(list, r);
        EXPECT_LT(card.second, 90) << r;
    }
    EXPECT_EQ(MenuPinataMinigame::PickReward(list, 100.0f), (Card{R::Hammer, 80}));
}

TEST(MenuPinataRollTest, AMissingOrEmptyListTakesTheBuiltInOne) {
    MenuPinataMinigame::allPinataData.clear();
    // Taken as a copy while nothing is configured, to compare with after the configuration has
    // been filled.
    const auto builtIn = MenuPinataMinigame::RewardList(PinataType::Regular, 3);
    ASSERT_FALSE(builtIn.empty());
    // A configuration with three cards and an empty second list.
    PinataData three;
    three.allCardsAndRewards[0] = {{R::Gems, 100.0f, 9}};
    three.allCardsAndRewards[1] = {};
    three.allCardsAndRewards[2] = {{R::Coins, 100.0f, 7}};
    MenuPinataMinigame::allPinataData[PinataType::Regular] = three;
    EXPECT_EQ(MenuPinataMinigame::RewardList(PinataType::Regular, 0).front().value, 9);
    // List 3 is absent from the configuration and list 1 is there but empty; both fall back, while
    // list 0 is used as configured.
    EXPECT_EQ(MenuPinataMinigame::RewardList(PinataType::Regular, 3), builtIn);
    EXPECT_FALSE(MenuPinataMinigame::RewardList(PinataType::Regular, 1).empty());
    MenuPinataMinigame::allPinataData.clear();
}

class MenuPinataMinigameTest : public MenuWorld {
protected:
    void SetUp() override { Start(); }
    static MenuPinataMinigame& Game() { return *M().menuPinataMinigame.Get(); }
    // Adding 0.5 rounds to the nearest frame, so a quotient just under a whole number does not
    // lose one.
    void Wait(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
    void Open(PinataType type) {
        // The kind is set up before the screen is shown. The half second lets the bat come in, as
        // hits count only after that.
        Game().SetUpPinata(type);
        M().DisplayPinataMinigame();
        Wait(0.5f);
    }
    // Bashes until the pinata bursts, 0.35 s apart, then waits for the first card.
    void BashOpen() {
        // Six is the largest health, that of the premium kind; the others leave the loop as soon
        // as their health is gone.
        for (int i = 0; i < 6 && Game().pinataCurrentHealth > 0.0f; ++i) {
            Game().BashPinata();
            Wait(0.35f);
        }
        Wait(1.0f);
    }
    // From the vault, with one pinata in stock, no coins and no hammers.
    void OpenTheTutorialPinata() {
        // The first half of the tutorial done and the second not, with one pinata in stock, is
        // what makes the next regular pinata the tutorial one.
        SaveData::SetCompletedPinataTutorialHalf(true);
        SaveData::SetCompletedPinataTutorial(false);
        SaveData::SetPinatas(1);
        SaveData::SetCoins(0);
        SaveData::SetHammers(0);
        M().DisplayPinataMenu();
        Frames(2);
        Open(PinataType::Regular);
    }
    // Turns cards 2 and 3 and the finish, leaving the final arrangement.
    void TurnTheRest() {
        // The third call has no card left to turn: it starts the finish, which brings the close
        // button.
        for (int i = 0; i < 3; ++i) {
            Game().OpenCards();
            Wait(0.6f);
        }
        Wait(1.2f);
    }
};

TEST_F(MenuPinataMinigameTest, EachKindTakesItsHitsAndTapsCloserThanTheGapAreIgnored) {
    SaveData::SetCompletedPinataTutorial(true);
    const std::pair<PinataType, int> kinds[] = {{PinataType::Free, 2}, {PinataType::Regular, 4}, {PinataType::Premium, 6}};
    for (const auto& [type, health] : kinds) {
        Open(type);
        EXPECT_EQ(Game().pinataStartHealth, static_cast<float>(health));
        Game().BashPinata();
        Game().BashPinata();  // at once: ignored
        Wait(0.1f);
        Game().BashPinata();  // 0.1 s later: ignored
        EXPECT_EQ(Game().hits, 1);
        // Together with the 0.1 s before it, this puts the next bash 0.35 s after the hit that
        // counted.
        Wait(0.25f);
        // Starts at 1 because one hit has already landed.
        for (int i = 1; i < health; ++i) {
            Game().BashPinata();
            Wait(0.35f);
        }
        EXPECT_EQ(Game().hits, health);
        EXPECT_EQ(Game().pinataCurrentHealth, 0.0f);
        // After the burst a bash no longer counts as a hit.
        Game().BashPinata();
        EXPECT_EQ(Game().hits, health);
        M().ClearToMainMenu();
        Frames(2);
    }
}

TEST_F(MenuPinataMinigameTest, TheTutorialPinataGivesFixedCardsNoDoublingAndEndsInTheHouse) {
    OpenTheTutorialPinata();
    // The tutorial's cards are fixed, not drawn, so their values can be checked exactly.
    EXPECT_EQ(Game().cardData[0], (Card{R::Hammer, 10}));
    EXPECT_EQ(Game().cardData[1], (Card{R::Coins, 1000}));
    EXPECT_EQ(Game().cardData[2], (Card{R::Cosmetics, 1}));
    BashOpen();
    TurnTheRest();
    EXPECT_EQ(SaveData::Hammers(), 10);
    EXPECT_EQ(SaveData::Coins(), 1000);
    EXPECT_FALSE(Game().x2Offered);
    EXPECT_TRUE(Game().closeButton->gameObject().activeSelf());
    Game().OnBackButtonPressed();
    Frames(3);
    // Closing after the tutorial leads to the house and not back to the vault, with the stock used
    // up.
    EXPECT_EQ(SaveData::Pinatas(), 0);
    EXPECT_TRUE(SaveData::CompletedPinataTutorial());
    EXPECT_TRUE(M().menuPinata->animatePinataHolders);
    EXPECT_EQ(M().Top(), static_cast<IMenu*>(M().menuPetCare.Get()));
}

TEST_F(MenuPinataMinigameTest, DoublingGrantsOnceAndNotAfterTheClose) {
    SaveData::SetCompletedPinataTutorial(true);
    SaveData::SetCoins(0);
    M().DisplayPinataMenu();
    Frames(2);
    Open(PinataType::Free);
    // Replaced before the burst, because the prizes are paid as the cards turn: 500 + 250 makes
    // the 750 below.
    Game().cardData = {Card{R::Coins, 500}, Card{R::Coins, 250}, Card{R::Gems, 0}};
    BashOpen();
    TurnTheRest();
    EXPECT_EQ(SaveData::Coins(), 750);
    ASSERT_TRUE(Game().x2Offered);
    Game().VideoComplete(RewardedVideoType::DoublePinataPrize);
    // Doubling pays the same amount once more, 750 on top of 750, and the captions change to the
    // doubled values.
    EXPECT_EQ(SaveData::Coins(), 1500);
    EXPECT_EQ(Game().cardShown[0], "1000 Coins");
    Game().VideoComplete(RewardedVideoType::DoublePinataPrize);  // a second completion
    EXPECT_EQ(SaveData::Coins(), 1500);
    Game().OnBackButtonPressed();
    Frames(3);

    // Closed before the advert answers: a late completion grants nothing.
    Open(PinataType::Regular);
    Game().cardData = {Card{R::Coins, 100}, Card{R::Coins, 100}, Card{R::Coins, 100}};
    BashOpen();
    TurnTheRest();
    ASSERT_TRUE(Game().x2Offered);
    // Read after the cards were paid, so that a later change could come only from the doubling.
    const int coins = SaveData::Coins();
    Game().OnBackButtonPressed();
    // Sent right after the close and before a frame runs, so the offer must already be withdrawn
    // by the close itself.
    Game().VideoComplete(RewardedVideoType::DoublePinataPrize);
    Frames(2);
    EXPECT_EQ(SaveData::Coins(), coins);
    EXPECT_EQ(M().Top(), static_cast<IMenu*>(M().menuPinata.Get()));
}

TEST_F(MenuPinataMinigameTest, AStickerCardWithNothingLockedGivesCoins) {
    PhotoBooth* booth = PhotoBooth::current.Get();
    ASSERT_NE(booth, nullptr);
    // Emptied before the set-up, since that is where the third card is drawn.
    for (auto& list : booth->locked) list.clear();
    SaveData::SetCompletedPinataTutorial(true);
    SaveData::SetCoins(0);
    Game().SetUpPinata(PinataType::Free);
    // The last card comes from list 3 when no sticker is left: coins or gems, never a sticker.
    EXPECT_NE(Game().cardData[2].first, R::Cosmetics);
    EXPECT_NE(Game().cardData[2].first, R::Background);
    Game().cardData = {Card{R::Cosmetics, 1}, Card{R::Background, 1}, Card{R::Coins, 0}};
    EXPECT_EQ(Game().SetCard(0, false), "1000 Coins");
    // A doubled card shows the full 2000 but pays only the extra 1000, as the single prize is paid
    // when the card first turns. The two calls therefore add up to 2000.
    EXPECT_EQ(Game().SetCard(1, true), "2000 Coins");
    EXPECT_EQ(SaveData::Coins(), 2000);
}
}  // namespace

namespace {
// Positions are compared axis by axis with a small tolerance, because they are the end points of
// animated moves.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 0.01f);
    EXPECT_NEAR(a.y, b.y, 0.01f);
    EXPECT_NEAR(a.z, b.z, 0.01f);
}

// A missing animator counts as not being in the state, so the check fails without a null access.
bool InState(const Ref<Animator>& animator, const char* state) {
    return animator.Get() && animator->GetCurrentAnimatorStateInfo().IsName(state);
}

std::string Face(const MenuPinataMinigame& game, std::size_t card) { return game.cardMaterial[card]->sprite; }

TEST_F(MenuPinataMinigameTest, EachCardShowsItsBackUntilTurnedThenItsPrizesFaceAndCaption) {
    SaveData::SetCompletedPinataTutorial(true);
    Open(PinataType::Regular);
    // Three different prizes, so that each turned card must show a face of its own.
    Game().cardData = {Card{R::Gems, 2}, Card{R::Hammer, 7}, Card{R::Coins, 500}};
    BashOpen();  // the first card turns by itself
    MenuPinataMinigame& game = Game();
    const Label& tap = *game.tap1Text->GetComponent<Label>();
    EXPECT_EQ(Face(game, 0), game.gemsTex);
    EXPECT_EQ(game.cardEvent[0]->text, "2 Gems");
    EXPECT_EQ(Face(game, 1), game.defaultTex);
    EXPECT_EQ(game.cardEvent[1]->text, "?");
    EXPECT_EQ(tap.text, game.tapToOpenText);
    // Each tap turns one card, and the ones after it must keep their backs until their own turn.
    game.OpenCards();
    Wait(0.6f);
    EXPECT_EQ(Face(game, 1), game.hammerTex);
    EXPECT_EQ(Face(game, 2), game.defaultTex);
    EXPECT_EQ(tap.text, game.tapToOpenText);
    game.OpenCards();
    Wait(0.6f);
    EXPECT_EQ(Face(game, 2), game.coinsTex);
    EXPECT_EQ(game.cardEvent[2]->text, "500 Coins");
    // Nothing more turns: the tap that brings Close is asked for.
    EXPECT_TRUE(game.tap1Text->activeSelf());
    EXPECT_EQ(tap.text, game.tapToCollectText);
    EXPECT_FALSE(game.closeButton->gameObject().activeSelf());
    // With all three cards turned, this tap does not open anything but brings the close button and
    // removes the prompt.
    game.OpenCards();
    Wait(1.5f);
    EXPECT_TRUE(game.closeButton->gameObject().activeSelf());
    EXPECT_FALSE(game.tap1Text->activeSelf());

    // The next pinata deals its cards face down again, the sticker picture gone.
    M().ClearToMainMenu();
    Frames(2);
    Open(PinataType::Free);
    Game().cardData = {Card{R::Cosmetics, 1}, Card{R::Coins, 250}, Card{R::Coins, 250}};
    BashOpen();
    // A sticker has no fixed face: the card turns blank and the sticker's own picture is shown on
    // top of it.
    EXPECT_EQ(Face(game, 0), game.emptyTexture);
    EXPECT_TRUE(game.cardImage[0]->gameObject().activeSelf());
    EXPECT_EQ(Face(game, 1), game.defaultTex);
    EXPECT_EQ(game.cardEvent[1]->text, "?");
    EXPECT_EQ(tap.text, game.tapToOpenText);
}

TEST_F(MenuPinataMinigameTest, EveryHitBurstsItsConfettiAfreshAndTheBurstFadesAway) {
    SaveData::SetCompletedPinataTutorial(true);
    Open(PinataType::Regular);
    PinataHitBurst& burst = *Game().pinataParticles.Get();
    ASSERT_FALSE(burst.pieces.empty());
    // Before the first hit the burst is idle and its pieces are hidden.
    EXPECT_FALSE(burst.IsPlaying());
    EXPECT_FALSE(burst.pieces[0]->gameObject().activeSelf());
    Game().BashPinata();
    EXPECT_TRUE(burst.IsPlaying());
    EXPECT_TRUE(burst.pieces[0]->gameObject().activeSelf());
    Wait(0.2f);
    // How far the first piece has flown after 0.2 s. After the second hit it must be closer to the
    // middle than this, which a burst that merely went on could not give.
    const Vector2 halfWay = burst.pieces[0]->gameObject().GetComponent<RectTransform>()->anchoredPosition();
    EXPECT_GT(halfWay.x, 0.0f);
    Wait(0.15f);
    Game().BashPinata();  // the second hit starts it again from the middle
    Frames(1);
    EXPECT_LT(burst.pieces[0]->gameObject().GetComponent<RectTransform>()->anchoredPosition().x, halfWay.x);
    // Counted from the second hit, the burst's whole duration has passed, so the pieces must be
    // hidden again.
    Wait(burst.duration + 0.1f);
    EXPECT_FALSE(burst.IsPlaying());
    for (const Ref<Image>& piece : burst.pieces) EXPECT_FALSE(piece->gameObject().activeSelf());
}

TEST_F(MenuPinataMinigameTest, TheBatsImpactsKnockThePinataEachWayAndTheLastSmashesIt) {
    SaveData::SetCompletedPinataTutorial(true);
    Open(PinataType::Regular);
    ASSERT_TRUE(Game().batAnim.Get() && Game().pinataAnim.Get());
    // One state for each of the regular pinata's four hits: the sides alternate and the fourth,
    // which empties the health, smashes instead.
    const char* knocked[] = {"HitLeft", "HitRight", "HitLeft", "Smash"};
    for (const char* state : knocked) {
        Game().BashPinata();
        Wait(0.2f);  // past the swing's impact
        EXPECT_TRUE(InState(Game().pinataAnim, state)) << state;
        // Completes the 0.35 s between hits, so the next bash is not ignored.
        Wait(0.15f);
    }
    EXPECT_FLOAT_EQ(Game().pinataHealthbarFill->value(), 0.0f);
}

TEST_F(MenuPinataMinigameTest, TheBatEntersAndLeavesAndTheCardsEndInTheirRow) {
    SaveData::SetCompletedPinataTutorial(true);
    // Opened by hand because the fixture's helper waits half a second, by which time the bat has
    // already arrived.
    Game().SetUpPinata(PinataType::Free);
    M().DisplayPinataMinigame();
    Frames(1);
    GameObject& bat = *Game().bat.Get();
    EXPECT_GT(bat.GetTransform().localPosition.x, Game().batStart.x);  // still coming in
    Wait(0.3f);
    // Compared exactly: the move has to end on the start position itself, not just near it.
    EXPECT_EQ(bat.GetTransform().localPosition, Game().batStart);
    Wait(0.15f);  // bashing allowed
    Game().BashPinata();
    Wait(0.35f);
    // The free kind takes two hits, so one leaves half the bar.
    EXPECT_FLOAT_EQ(Game().pinataHealthbarFill->value(), 0.5f);
    Game().BashPinata();
    Wait(1.0f);
    EXPECT_EQ(bat.GetTransform().localPosition, Game().batRightOffset);
    EXPECT_FALSE(Game().pinataHealthBarFrame->activeSelf());
    TurnTheRest();
    ExpectNear(Game().cards->GetTransform().localPosition, Game().cardHolderEnd);
    for (std::size_t i = 0; i < 3; ++i) ExpectNear(Game().card[i]->GetTransform().localPosition, Game().cardEnds[i]);
    // The animator is off in the final row, where it could otherwise move the cards away from the
    // places set for them.
    EXPECT_FALSE(Game().cardAnim->enabled());

    // The next pinata deals the cards from where they started.
    M().PopMenu(true);
    Frames(2);
    Open(PinataType::Free);
    BashOpen();
    EXPECT_EQ(Game().cards->GetTransform().localPosition, Game().cardHolderStart);
    // Back on for the new deal, after being switched off at the end of the last one.
    EXPECT_TRUE(Game().cardAnim->enabled());
}

TEST_F(MenuPinataMinigameTest, TheTutorialHintsDarkenUntilTheirStepIsTaken) {
    SaveData::SetCompletedPinataTutorialHalf(true);
    SaveData::SetCompletedPinataTutorial(false);
    SaveData::SetPinatas(1);
    Open(PinataType::Regular);
    Image& smash = *Game().pinataSmashTutMask.Get();
    Image& card = *Game().pinataCardTutMask.Get();
    // With the half second in the fixture's helper, the bash hint has had 1.7 s without a hit to
    // appear.
    Wait(1.2f);
    ASSERT_TRUE(smash.gameObject().activeSelf());
    EXPECT_NEAR(smash.color.a, MenuPinataMinigame::HintAlpha, 0.001f);
    Game().BashPinata();
    EXPECT_FALSE(smash.gameObject().activeSelf());
    Wait(0.35f);
    // Three more hits finish the four that the regular pinata takes.
    for (int i = 0; i < 3; ++i) {
        Game().BashPinata();
        Wait(0.35f);
    }
    // The first card turns by itself; the card hint comes 2 s after the burst.
    Wait(2.0f);
    ASSERT_TRUE(card.gameObject().activeSelf());
    Game().OpenCards();
    EXPECT_FALSE(card.gameObject().activeSelf());
    // Waits well past the hint's 2 s delay, to show that a hint once answered does not come back.
    Wait(4.0f);
    EXPECT_FALSE(card.gameObject().activeSelf());
}

// A stop is modelled by dropping the screen's state: what the next start sees is the save alone.
TEST_F(MenuPinataMinigameTest, TheTutorialPinataIsUsedUpAsItBurstsAndItsCardsAreGrantedOnceAcrossAStop) {
    OpenTheTutorialPinata();
    // Nothing is owed while it is still being bashed: a stop now gives the tutorial again.
    EXPECT_EQ(SaveData::OpenedPinata(), "");
    // Bashed here without the fixture's helper, whose last wait would already turn the first card
    // and pay it.
    for (int i = 0; i < 4 && Game().pinataCurrentHealth > 0.0f; ++i) {
        Game().BashPinata();
        Wait(0.35f);
    }
    // Burst, before its first card: the stock and the tutorial are spent and the three cards owed.
    EXPECT_EQ(SaveData::Pinatas(), 0);
    EXPECT_TRUE(SaveData::CompletedPinataTutorial());
    // The record holds the kind, the three cards with their amounts, and last the number already
    // paid.
    EXPECT_EQ(SaveData::OpenedPinata(), "Regular;Hammer 10;Coins 1000;Cosmetics 1;0");
    EXPECT_EQ(SaveData::Hammers(), 0);
    Wait(1.0f);
    // The first card turned by itself: one granted, two owed.
    EXPECT_EQ(SaveData::Hammers(), 10);
    EXPECT_EQ(SaveData::OpenedPinata(), "Regular;Hammer 10;Coins 1000;Cosmetics 1;1");
    // The stop; the next start grants the rest once.
    MenuPinataMinigame::FinishOpenedPinata();
    MenuPinataMinigame::FinishOpenedPinata();
    EXPECT_EQ(SaveData::Hammers(), 10);
    EXPECT_EQ(SaveData::Coins(), 1000);
    EXPECT_EQ(SaveData::OpenedPinata(), "");
    EXPECT_EQ(SaveData::Pinatas(), 0);
}

TEST_F(MenuPinataMinigameTest, ABoughtPinataIsOwedFromItsOpeningUntilItsThirdCard) {
    SaveData::SetCompletedPinataTutorial(true);
    MenuPinataMinigame::allPinataData.clear();
    PinataData fixed;
    // A single entry is drawn whatever the roll, so the three prizes are known in advance.
    fixed.allCardsAndRewards[0] = {{R::Gems, 100.0f, 3}};
    fixed.allCardsAndRewards[1] = {{R::Hammer, 100.0f, 5}};
    fixed.allCardsAndRewards[2] = {{R::Coins, 100.0f, 70}};
    MenuPinataMinigame::allPinataData[PinataType::Premium] = fixed;
    SaveData::SetGems(0);
    SaveData::SetHammers(0);
    SaveData::SetCoins(0);
    Open(PinataType::Premium);
    // Outside the tutorial the record is written at the opening, before the first hit, with none
    // of the cards paid.
    EXPECT_EQ(SaveData::OpenedPinata(), "Premium;Gems 3;Hammer 5;Coins 70;0");
    // Stopped mid-bash: the next start gives all three cards, once.
    MenuPinataMinigame::FinishOpenedPinata();
    MenuPinataMinigame::FinishOpenedPinata();
    EXPECT_EQ(SaveData::Gems(), 3);
    EXPECT_EQ(SaveData::Hammers(), 5);
    EXPECT_EQ(SaveData::Coins(), 70);
    EXPECT_EQ(SaveData::OpenedPinata(), "");

    // Played to the end, the record goes with the third card and nothing is granted twice.
    Open(PinataType::Premium);
    BashOpen();
    TurnTheRest();
    EXPECT_EQ(SaveData::OpenedPinata(), "");
    MenuPinataMinigame::FinishOpenedPinata();
    // The totals are twice the prizes: one set from the recovery above and one from this game.
    EXPECT_EQ(SaveData::Gems(), 6);
    EXPECT_EQ(SaveData::Hammers(), 10);
    EXPECT_EQ(SaveData::Coins(), 140);
    MenuPinataMinigame::allPinataData.clear();
}

TEST(OpenedPinataRecordTest, ARecordReadsBackAndAnythingElseIsNone) {
    OpenedPinataRecord record;
    record.type = PinataType::Free;
    // The large amount shows that nine zeros still fit, while the longer number among the rejected
    // texts does not.
    record.cards = {Card{R::Background, 1}, Card{R::Gems, 2}, Card{R::Coins, 1000000000}};
    record.granted = 2;
    const std::optional<OpenedPinataRecord> back = OpenedPinataRecord::Parse(record.Format());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->type, PinataType::Free);
    EXPECT_EQ(back->cards, record.cards);
    EXPECT_EQ(back->granted, 2);
    // Rejected are a missing part, an unknown kind or prize, a negative or overflowing amount,
    // text after a number and a separator too many. The paid count may be 0 to 2 only: with 3 paid
    // nothing is owed, so such a record is not valid.
    for (const char* text : {"", "Regular", "Regular;Gems 1;Gems 1;Gems 1", "Golden;Gems 1;Gems 1;Gems 1;0",
                             "Regular;Gems 1;Gems 1;Gems 1;3", "Regular;Gems 1;Gems 1;Gems 1;-1", "Regular;Gems -1;Gems 1;Gems 1;0",
                             "Regular;Stars 1;Gems 1;Gems 1;0", "Regular;Gems 1x;Gems 1;Gems 1;0", "Regular;Gems;Gems 1;Gems 1;0",
                             "Regular;Gems 99999999999;Gems 1;Gems 1;0", "Regular;Gems 1;Gems 1;Gems 1;0;"})
        EXPECT_FALSE(OpenedPinataRecord::Parse(text)) << text;
}
}  // namespace
