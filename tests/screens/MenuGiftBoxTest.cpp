/*
 * Plays gift boxes and mega gift boxes from the tap to the close and checks what is paid, when,
 * and how often. The outcome of each draw is scripted before the tap, so the amounts are known;
 * Wait then carries the engine past the timers that make the tap, the double-up and the exit
 * available. Double-ups run through the local advert layer, whose answer comes back as a
 * completion event. The last fixture puts the run-end screen under the boxes in the menu stack, to
 * see it uncovered by closing them.
 */
#include "screens/MenuGiftBox.h"

#include "core/RemoteConfigData.h"
#include "engine/Label.h"
#include "screens/MenuDeath.h"

#include "petcare/MenuPetCare.h"
#include "screens/GiftBoxDraw.h"
#include "screens/MenuMegaGiftBox.h"
#include "screens/MenuOptions.h"
#include "platform/ServicesProfile.h"
#include "tests/frontend/MenuWorld.h"

namespace {
using Rarity = GiftBoxRarityType;
using Type = GiftBoxRewardType;

class MenuGiftBoxTest : public MenuWorld {
protected:
    void SetUp() override { Start(); }
    static MenuGiftBox& Box() { return *M().menuGiftBox.Get(); }
    static MenuMegaGiftBox& Mega() { return *M().menuMegaGiftBox.Get(); }
    // Adding a half rounds to the nearest whole frame. Cutting off alone could lose a frame when
    // the division lands just below a whole number.
    void Wait(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
    static bool Shown(const Ref<Button>& button) { return button && button->gameObject().activeSelf(); }
    // Opens the box on top once its tap is live, with the next draw fixed.
    void OpenBox(Rarity rarity, Type type, int amount, std::optional<TokenType> kind = std::nullopt) {
        // The draw is scripted before the tap because the tap uses it up. A failed ASSERT here
        // leaves just this helper and not the calling test, so the failures after it can be
        // consequences of the first. The kind matters for token rewards alone and is left empty
        // for the others.
        GiftBoxDraw::ScriptNext({rarity, type, amount, kind});
        Wait(1.0f);
        ASSERT_TRUE(Box().tapToOpenButton->interactable);
        Box().tapToOpenButton->onClick.Raise();
    }
    void OpenMega(std::initializer_list<GiftBoxDraw::Scripted> draws) {
        // A mega box takes three draws, in the order given, so callers pass three; its tap needs
        // slightly longer to become live than that of the single box.
        for (const auto& draw : draws) GiftBoxDraw::ScriptNext(draw);
        Wait(1.1f);
        ASSERT_TRUE(Mega().tapBtn->interactable);
        Mega().tapBtn->onClick.Raise();
    }
    // Watches the double-up advert to its end (the local advert layer answers after a few frames).
    void WatchDoubleUp(const Ref<Button>& button) {
        // The button must be showing before it is raised, since raising onClick directly would
        // also work on a hidden one.
        ASSERT_TRUE(Shown(button));
        button->onClick.Raise();
        Wait(0.5f);
    }
};

TEST_F(MenuGiftBoxTest, TheTwentyFifthCarrotUnlocksRabbitAtOnceAndTheDoubleUpAddsWithoutTheTest) {
    const int rabbit = static_cast<int>(Characters::Rabbit);
    struct Case {
        int carrotsBefore;
        bool unlockedAtGrant;
        int carrotsAfterDoubling;
    };
    // 24 + 1 reaches the threshold at the grant; 23 + 1 reaches it only through the double-up, which
    // adds tokens without unlocking.
    const Case cases[] = {{24, true, 26}, {23, false, 25}};
    // In the second case 23 + 1 + 1 is 25 as well, yet the pet stays locked, because that count is
    // reached by doubling and not by a grant.
    for (const Case& c : cases) {
        SaveData::SetRabbitUnlocked(false);
        SaveData::SetCarrots(c.carrotsBefore);
        M().DisplayGiftBoxMenu();
        OpenBox(Rarity::Common, Type::Token, 1, TokenType::Carrot);
        // Checked with no wait after the tap: the reward and the unlock belong to the tap itself,
        // not to the end of the opening animation.
        EXPECT_EQ(SaveData::IsPetUnlocked(rabbit), c.unlockedAtGrant) << c.carrotsBefore;
        // The double-up button comes up about two seconds after the tap.
        Wait(2.1f);
        WatchDoubleUp(Box().doubleUpButton);
        EXPECT_EQ(SaveData::Carrots(), c.carrotsAfterDoubling);
        EXPECT_EQ(SaveData::IsPetUnlocked(rabbit), c.unlockedAtGrant);
        EXPECT_TRUE(Box().doublePrizeText->activeSelf());
        Box().OnBackButtonPressed();
    }
}

TEST_F(MenuGiftBoxTest, OnlyTheAnswerToThisShowingsOwnRequestDoublesTheReward) {
    SaveData::SetShields(0);
    M().DisplayGiftBoxMenu();
    OpenBox(Rarity::Special, Type::Shield, 3);
    EXPECT_EQ(SaveData::Shields(), 3);
    LoadingIndicator& spinner = *LoadingIndicator::instance.Get();
    // A completion of the kind that this screen did not ask for.
    spinner.RewardedAdComplete.Raise(RewardedVideoType::StandardGiftBox);
    // The kind matches, so the refusal can rest only on there being no open request. The 3 shields
    // become 6 once the screen has asked for the advert itself.
    EXPECT_EQ(SaveData::Shields(), 3);
    Wait(2.1f);
    WatchDoubleUp(Box().doubleUpButton);
    EXPECT_EQ(SaveData::Shields(), 6);
    // A second completion broadcast after the answer: nothing more.
    spinner.RewardedAdComplete.Raise(RewardedVideoType::StandardGiftBox);
    EXPECT_EQ(SaveData::Shields(), 6);
}

TEST_F(MenuGiftBoxTest, APassHolderGetsEveryRewardTwiceWithoutAnAdvertButton) {
    TempData::HasPlayPassOrSub = true;
    M().DisplayGiftBoxMenu();
    SaveData::SetCoins(0);
    OpenBox(Rarity::Jackpot, Type::Coins, 100000);
    EXPECT_EQ(SaveData::Coins(), 100000);
    // OpenBox returns right after the tap, so the waits add up from there: 0.8 s for the jackpot
    // text, 1.6 s for the second payment and 2.6 s for the close button.
    Wait(0.8f);
    EXPECT_TRUE(Box().jackpotText->activeSelf()) << "0.7 s after the tap";
    Wait(0.8f);
    EXPECT_EQ(SaveData::Coins(), 200000) << "the jackpot too, 1.5 s after the tap";
    EXPECT_EQ(Box().playPassText->text, "+100000 Coins");
    Wait(1.0f);
    EXPECT_TRUE(Shown(Box().closeButton));
    EXPECT_FALSE(Shown(Box().doubleUpButton));
    Box().OnBackButtonPressed();

    // The mega box: no doubling for the pass, and no advert button either.
    M().DisplayMegaGiftBoxMenu();
    // Setting the coins to 0 makes the total readable as this box alone: 750 + 750 + 100000 is
    // 101500, each draw paid once.
    SaveData::SetCoins(0);
    OpenMega({{Rarity::Common, Type::Coins, 750, {}}, {Rarity::Common, Type::Coins, 750, {}}, {Rarity::Jackpot, Type::Coins, 100000, {}}});
    Wait(3.0f);
    EXPECT_EQ(SaveData::Coins(), 101500);
    EXPECT_TRUE(Shown(Mega().continueBtn));
    EXPECT_FALSE(Shown(Mega().doubleUpButton));
}

TEST_F(MenuGiftBoxTest, TheJackpotOffersNoDoubleUpToOthersButTheMegaBoxDoes) {
    M().DisplayGiftBoxMenu();
    OpenBox(Rarity::Jackpot, Type::Coins, 100000);
    // 2.6 s is well past the moment when a double-up button would have appeared, so its absence
    // here is final and not just early. The exit is already open by then.
    Wait(2.6f);
    EXPECT_TRUE(Box().canExit);
    EXPECT_FALSE(Shown(Box().doubleUpButton));
    Box().OnBackButtonPressed();
    M().DisplayMegaGiftBoxMenu();
    OpenMega({{Rarity::Jackpot, Type::Coins, 100000, {}}, {Rarity::Common, Type::Coins, 750, {}}, {Rarity::Common, Type::Coins, 750, {}}});
    Wait(2.1f);
    EXPECT_TRUE(Shown(Mega().doubleUpButton));
}

TEST_F(MenuGiftBoxTest, TheMegaBoxDoublesTokensPerKindAndUnlocksOnlyFromTheCountBefore) {
    // One bone short of 500. The box brings 2 and the total becomes 501, but the unlock looks at
    // the count from before the grant, so the pet has to wait for another bone reward.
    SaveData::SetBones(499);
    SaveData::SetCoins(0);
    M().DisplayMegaGiftBoxMenu();
    OpenMega({{Rarity::Common, Type::Token, 2, TokenType::Carrot},
              {Rarity::Common, Type::Token, 3, TokenType::Fish},
              {Rarity::Common, Type::Token, 2, TokenType::Bone}});
    EXPECT_EQ(SaveData::Bones(), 501);
    EXPECT_FALSE(SaveData::IsPetUnlocked(static_cast<int>(Characters::Husky))) << "499 before this reward";
    EXPECT_EQ(Mega().tokenAmounts.x, 1.0f);
    Wait(0.6f);
    // The three kinds are listed with their own amounts, and each doubles by itself: 2 carrots to
    // 4, 3 fish to 6, and the 2 bones once more from 501 to 503.
    EXPECT_EQ(Mega().prizeDescription->text, "2 Carrots\n3 Fish\n2 Bones");
    Wait(1.6f);
    WatchDoubleUp(Mega().doubleUpButton);
    EXPECT_EQ(SaveData::Carrots(), 4);
    EXPECT_EQ(SaveData::Fish(), 6);
    EXPECT_EQ(SaveData::Bones(), 503);
    EXPECT_EQ(Mega().tokenAmounts.x + Mega().tokenAmounts.y + Mega().tokenAmounts.z, 0.0f);
    Mega().OnBackButtonPressed();

    // The next bone grant finds the count over the threshold.
    M().DisplayMegaGiftBoxMenu();
    // The count before this grant is 503, so a single bone is enough to unlock. The coin draws
    // just fill the box.
    OpenMega({{Rarity::Common, Type::Token, 1, TokenType::Bone}, {Rarity::Common, Type::Coins, 750, {}}, {Rarity::Common, Type::Coins, 750, {}}});
    EXPECT_TRUE(SaveData::IsPetUnlocked(static_cast<int>(Characters::Husky)));
}

TEST_F(MenuGiftBoxTest, WaitingBoxesShowClosedOneAfterAnotherThenTheScreenBelow) {
    M().ClearToMainMenu();
    // The same screen object is placed on the stack three times, the last time with true. Closing
    // one entry uncovers the next, so the screen has to return to its closed state by itself each
    // time.
    M().PushGiftBoxMenu(false);
    M().PushGiftBoxMenu(false);
    M().PushGiftBoxMenu(true);
    const Type rewards[] = {Type::Coins, Type::Gems, Type::Boost};
    for (Type reward : rewards) {
        ASSERT_EQ(M().Top(), M().menuGiftBox.Get());
        // These checks stand before any wait. A flag or a live tap left over from the box before
        // would let one press open the next box too early, or skip it.
        EXPECT_FALSE(Box().doOnce);
        EXPECT_FALSE(Box().tapToOpenButton->interactable) << "closed, its tap not yet live";
        EXPECT_FALSE(M().canUseBackButton);
        OpenBox(Rarity::Common, reward, 7);
        EXPECT_EQ(Box().rewardContent.Item(), reward) << "a new draw for each box";
        // After 2.6 s the button that opened the box serves to continue, which is why it is raised
        // a second time below.
        Wait(2.6f);
        Box().tapToOpenButton->onClick.Raise();  // tap to continue
    }
    EXPECT_EQ(Stack(), "MenuPetCare");
    EXPECT_TRUE(M().menuPetCare->IsPanelShowing());
    EXPECT_EQ(SaveData::Gems(), 7 + 5);

    // Closed over the shop it was bought in (a freebie): back to the shop, shown.
    M().PushMenu(M().menuStoreNew.Get(), true);
    M().DisplayGiftBoxMenu();
    // Going back works on a box that was not opened, and the screen underneath decides where it
    // leads: the shop is kept and shown again.
    Box().OnBackButtonPressed();
    EXPECT_EQ(Stack(), "MenuPetCare > MenuStoreNew");
    EXPECT_TRUE(M().menuStoreNew->IsPanelShowing());

    // Over a screen no box comes from: back to the house.
    M().ClearToMainMenu();
    M().PushMenu(M().menuSettings.Get(), true);
    M().DisplayGiftBoxMenu();
    Box().OnBackButtonPressed();
    // The settings screen is gone from the stack as well, not just the gift box.
    EXPECT_EQ(Stack(), "MenuPetCare");
    EXPECT_TRUE(M().menuPetCare->IsPanelShowing());
}

TEST_F(MenuGiftBoxTest, ClosingBeforeTheTimersEndLeavesTheNextBoxClosed) {
    M().ClearToMainMenu();
    M().PushGiftBoxMenu(false);
    M().PushGiftBoxMenu(true);
    OpenBox(Rarity::Common, Type::Coins, 750);
    // At 2.1 s the close button is showing while the continue timer still has time to run. Closing
    // now and waiting another second passes the moment when that timer was due, so one left
    // running would open the exit of a box that nobody has tapped.
    Wait(2.1f);
    ASSERT_TRUE(Shown(Box().closeButton));
    Box().closeButton->onClick.Raise();
    Wait(1.0f);
    EXPECT_FALSE(Box().canExit) << "the last box's continue timer did not carry over";
    EXPECT_FALSE(Shown(Box().closeButton));
}

// Challenges switched on remotely, and the run's end placed under gift boxes as the post-run
// sequence leaves it when boxes were picked up.
class RunEndUnderGiftBoxesTest : public MenuGiftBoxTest {
protected:
    // Start is called here in place of the base set-up, because the remote value has to be given
    // when the world starts. The tutorials are marked as done since the run-end screen limits its
    // buttons while they are open.
    void SetUp() override {
        Start({{"UseChallenges", true}});
        SaveData::SetCompletedTutorial(true);
        SaveData::SetCompletedPinataTutorial(true);
        SaveData::SetCompletedPowerupTutorial(true);
        SaveData::SetCompletedPettingTutorial(true);
    }
    // The box on top opened and closed, uncovering the screen below.
    void OpenAndClose() {
        // The reward is a gem, so opening a box leaves the coins untouched and a change in them
        // can be put down to the challenge bonus. The final second gives the uncovered screen time
        // to come up.
        OpenBox(Rarity::Common, Type::Gems, 1);
        Wait(2.6f);
        Box().tapToOpenButton->onClick.Raise();
        Wait(1.0f);
    }
};

TEST_F(RunEndUnderGiftBoxesTest, TheChallengeBonusIsPaidOnceARunAlsoWhenTheRunEndShowsAgain) {
    // With challenges off there would be no bonus to count, so the test stops here if the remote
    // value did not arrive.
    ASSERT_TRUE(RemoteConfigData::UseChallenges());
    SaveData::SetCoins(100);
    TempData::gameState = GameState::Death;
    // Completed but not yet received is the state in which the bonus is owed.
    TempData::hasCompletedChallenge = true;
    TempData::hasRecievedChallenge = false;
    TempData::hasSeenDeathScreenThisRun = false;
    M().ClearToMainMenu();
    // The screen is put straight into the stack, which does not show it. Its first showing then
    // comes from closing the box above, and that showing must pay the bonus: 100 + 200 is 300.
    M().MenuStack.push_back(M().menuDeath.Get());
    M().PushGiftBoxMenu(true);
    OpenAndClose();
    ASSERT_EQ(M().Top(), static_cast<IMenu*>(M().menuDeath.Get()));
    EXPECT_EQ(SaveData::Coins(), 300);
    EXPECT_EQ(M().menuDeath->challengeText->text, "<sprite=6> +200 <sprite=2>");
    // Another box over it in the same run: shown again, no second bonus.
    M().PushGiftBoxMenu(true);
    OpenAndClose();
    ASSERT_EQ(M().Top(), static_cast<IMenu*>(M().menuDeath.Get()));
    // The test resets no run flag between the two showings, so the second belongs to the same run.
    // The bonus text still appears, though nothing more is paid.
    EXPECT_EQ(SaveData::Coins(), 300);
    EXPECT_TRUE(M().menuDeath->challengeText->gameObject().activeSelf());
}
}  // namespace
