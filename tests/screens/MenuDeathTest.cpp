/*
 * Puts the death screen through staged run ends and checks what it displays, pays and offers.
 * EndRun writes the results of a run and brings the screen up through the menu manager; the tests
 * then move simulated time on, because the tally and the buttons need several seconds to settle.
 * Adverts are played by raising the ads object's completion and failure events by hand. The second
 * fixture builds the screen in an otherwise empty scene, with no menu manager, to check which pet
 * model ends up in the holder.
 */
#include "screens/MenuDeath.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Button.h"
#include "engine/TextResources.h"
#include "engine/Label.h"
#include "petcare/PetTitleCharacterManager.h"
#include "runner/PoolingManager.h"
#include "engine/Input.h"
#include "services/KVNativeManager.h"
#include "services/Rate1.h"
#include "services/RewardedAdsBuy.h"
#include "tests/support/TestDataDir.h"
#include "tests/screens/RunScreensWorld.h"

class MenuDeathTest : public RunScreensWorld {
protected:
    // The base set-up goes first because it supplies the death screen used below. CurrentIapPopup
    // and runsToday are static and would carry over from one test to the next, so each test starts
    // from the same offer position.
    void SetUp() override {
        RunScreensWorld::SetUp();
        RewardedAdsBuy::CurrentIapPopup = 2;
        MenuDeath::runsToday = 0;
        death->currentSelectedSkin = 0;
    }
    // The run's end as the runner leaves it, then the screen, until its tally has counted up.
    void EndRun(float score, int coins) {
        // The results have to be in place before DisplayLevelEndMenu, since the screen works from
        // them when it shows. Clearing hasSeenDeathScreenThisRun is what makes this a new run:
        // without it a second EndRun in one test would count as another showing of the old one.
        // The coins are not added to the saved total here, so a test can tell exactly what the
        // screen itself paid.
        TempData::scoreThisRun = score;
        TempData::coinsCollectedOnRun = coins;
        TempData::gameState = GameState::Death;
        SaveData::SetTotalRuns(SaveData::TotalRuns() + 1);
        TempData::hasSeenDeathScreenThisRun = false;
        manager->ClearToMainMenu();
        manager->DisplayLevelEndMenu();
    }
    // The score text after each frame, changes only.
    std::vector<std::string> ScoreSteps(int frames) {
        // The text is read after each step, so the first entry is what the first frame left.
        // Comparing with the last entry alone drops repeats but would still record a value that
        // came back later.
        std::vector<std::string> steps;
        for (int i = 0; i < frames; ++i) {
            engine.Step(1.0f / 60.0f);
            const std::string& text = death->scoreValue->text;
            if (steps.empty() || steps.back() != text) steps.push_back(text);
        }
        return steps;
    }
};

TEST_F(MenuDeathTest, TallyCountsSmallScoresPointByPointAndNoCoinsAtOnce) {
    EndRun(3.0f, 0);
    // 180 frames are three seconds. The comparison is exact, so a 2 shown between 1 and 3, or any
    // change after 3, would fail it.
    EXPECT_EQ(ScoreSteps(180), (std::vector<std::string>{"0", "1", "3"}));
    Seconds(0.5f);
    EXPECT_TRUE(death->TallyDone());
    EXPECT_EQ(death->coinsValue->text, "+0 <sprite=2>");
    EXPECT_TRUE(TempData::hasSeenDeathScreenThisRun);

    // A later showing in the same run writes the totals at once, the score rounded.
    TempData::scoreThisRun = 123.6f;
    // Hide and Show go round EndRun, so hasSeenDeathScreenThisRun stays true. The score 123.6
    // tells rounding (124) from cutting off the fraction (123).
    death->Hide();
    death->Show();
    Seconds(0.2f);
    EXPECT_EQ(death->scoreValue->text, "124");
}

TEST_F(MenuDeathTest, RunPointsOncePerRunAndNoOffersForThePass) {
    EndRun(10.0f, 5);
    Seconds(0.1f);
    EXPECT_EQ(SaveData::CurrentRunPoints(), 20);
    death->Hide();
    death->Show();  // shown again in the same run
    Seconds(0.1f);
    EXPECT_EQ(SaveData::CurrentRunPoints(), 20);

    TempData::HasPlayPassOrSub = true;
    // EndRun opens a new run here, so the unchanged 20 points come from the pass and not from the
    // once-a-run rule tested above.
    EndRun(10.0f, 5);
    Seconds(0.1f);
    EXPECT_EQ(SaveData::CurrentRunPoints(), 20);
    EXPECT_FALSE(death->doubleScoreButton->gameObject().activeSelf());
    EXPECT_FALSE(death->petXPWindow->activeSelf());
    EXPECT_FALSE(death->petWindowBuy->activeSelf());
    TempData::HasPlayPassOrSub = false;
}

// The payment is the 40 coins of the run once more: 100 saved becomes 140, while the label shows
// the run's doubled amount, 80. A completion counts just while a request from this screen is open,
// and the first one that pays closes it.
TEST_F(MenuDeathTest, DoubleCoinsPaysOnlyItsOwnAdvertAndOnceARun) {
    SaveData::SetCoins(100);
    EndRun(50.0f, 40);
    Seconds(5.0f);
    // An advert this screen did not ask for pays nothing.
    ads->RewardedAdComplete.Raise(RewardedVideoType::DoubleCoins);
    EXPECT_EQ(SaveData::Coins(), 100);
    ASSERT_TRUE(death->doubleScoreButton->Press());
    ads->RewardedAdComplete.Raise(RewardedVideoType::DoubleCoins);
    EXPECT_EQ(SaveData::Coins(), 140);
    EXPECT_EQ(death->coinsValue->text, "+80");
    ads->RewardedAdComplete.Raise(RewardedVideoType::DoubleCoins);
    EXPECT_EQ(SaveData::Coins(), 140);
    // Shown again in the same run: the button stays hidden.
    death->Hide();
    death->Show();
    Seconds(0.5f);
    EXPECT_FALSE(death->doubleScoreButton->gameObject().activeSelf());
    // Calling the method directly goes past the hidden button, so the once-a-run rule has to hold
    // in the method and not just in what the player can press.
    death->DoubleUpScore();
    ads->RewardedAdComplete.Raise(RewardedVideoType::DoubleCoins);
    EXPECT_EQ(SaveData::Coins(), 140);
}

TEST_F(MenuDeathTest, DoubleCoinsAsksAgainAfterAFailedAdvertAndPaysOnlyOnCompletion) {
    SaveData::SetCoins(100);
    EndRun(50.0f, 40);
    Seconds(5.0f);
    // A failure of the right kind closes the request, so the completion raised after it finds
    // nothing to pay. The run's doubling is not used up by this, which is why the second request
    // can still bring the total to 140.
    death->DoubleUpScore();
    // Closed early: nothing paid, and the button asks again.
    ads->RewardedAdFailed.Raise(RewardedVideoType::DoubleCoins);
    ads->RewardedAdComplete.Raise(RewardedVideoType::DoubleCoins);
    EXPECT_EQ(SaveData::Coins(), 100);
    EXPECT_TRUE(death->doubleScoreButton->gameObject().activeSelf());
    // Another kind's failure leaves this screen's request open.
    death->DoubleUpScore();
    ads->RewardedAdFailed.Raise(RewardedVideoType::Resurrection);
    ads->RewardedAdComplete.Raise(RewardedVideoType::DoubleCoins);
    EXPECT_EQ(SaveData::Coins(), 140);
    EXPECT_TRUE(death->CoinsDoubled());
}

TEST_F(MenuDeathTest, TwoExitsInOneFrameOnlyTheFirstActs) {
    EndRun(10.0f, 1);
    Seconds(5.0f);
    // Without this check the first exit might be refused as well, and the test would say nothing
    // about the second. Both handlers then run with no engine step between them, like two presses
    // within one frame.
    ASSERT_TRUE(manager->canNavigate);
    death->CharactersButtonOnClick();
    death->HomeButtonOnClick();
    Seconds(0.5f);
    EXPECT_EQ(manager->Top(), static_cast<IMenu*>(manager->menuCharacterSelect.Get()));
    EXPECT_EQ(TempData::gameState, GameState::MainMenu);
}

TEST_F(MenuDeathTest, BeforeThePinataTutorialWithNoPinataTheHomeButtonLetsThePlayerOut) {
    // With no pinata to open, a locked playButton would leave the player without a way on, so it
    // must work although the tutorial is unfinished. The second half changes just the number of
    // pinatas, from 0 to 1, and the lock comes back.
    SaveData::SetCompletedPinataTutorial(false);
    SaveData::SetCompletedPowerupTutorial(false);
    SaveData::SetPinatas(0);
    EndRun(10.0f, 1);
    Seconds(5.0f);
    EXPECT_TRUE(death->playButton->IsInteractable());
    EXPECT_FALSE(death->shopButton->gameObject().activeSelf());
    // With a pinata held the tutorial's way on is the pinata button: home waits.
    SaveData::SetPinatas(1);
    EndRun(10.0f, 1);
    Seconds(5.0f);
    EXPECT_FALSE(death->playButton->IsInteractable());
}

TEST_F(MenuDeathTest, RatingPromptOnceFromTheSecondBestScoreHoldsTheTally) {
    // Five stars opens one store page and a lower rating opens none; in both cases the answer ends
    // the prompt and lets the tally go on.
    struct Case {
        bool five;
        std::size_t storePages;
    };
    for (const Case& c : {Case{true, 1}, Case{false, 0}}) {
        SCOPED_TRACE(c.five ? "five stars" : "fewer");
        // The list of opened pages is emptied for each case, so the expected count is that of this
        // case alone. Not yet asked, with two high scores, is the state in which the prompt is
        // due.
        KVNativeManager::ResetForTests();
        SaveData::SetAskedToRate(false);
        SaveData::SetTotalHighscores(2);
        // The label would still read 100 from the case before. Emptied, it proves that three
        // seconds of prompt did not start the tally.
        death->scoreValue->text = "";
        EndRun(100.0f, 1);
        Seconds(3.0f);
        ASSERT_TRUE(death->ratePrompt);
        EXPECT_TRUE(death->rate1->activeSelf());
        EXPECT_TRUE(Rate1::IsActive());
        EXPECT_FALSE(death->mainPanelParent->activeSelf());
        EXPECT_EQ(death->scoreValue->text, "") << "the tally waits";
        // The back key does nothing while the prompt shows.
        Input::QueueKey(KeyCode::Escape, true);
        // Time has to pass between key down and key up, so that a frame sees the key pressed.
        Seconds(0.1f);
        Input::QueueKey(KeyCode::Escape, false);
        EXPECT_EQ(manager->Top(), static_cast<IMenu*>(death));
        ASSERT_TRUE((c.five ? death->ratePrompt->Stars5Btn : death->ratePrompt->Stars14Btn)->Press());
        EXPECT_FALSE(Rate1::IsActive());
        EXPECT_EQ(KVNativeManager::StorePagesOpened().size(), c.storePages);
        Seconds(4.0f);
        EXPECT_TRUE(death->mainPanelParent->activeSelf());
        EXPECT_EQ(death->scoreValue->text, "100");
        EXPECT_TRUE(SaveData::AskedToRate());
        // The saved AskedToRate is now true, so another run end with the same score goes by
        // without a prompt.
        EndRun(100.0f, 1);
        Seconds(0.2f);
        EXPECT_FALSE(death->rate1->activeSelf());
        Seconds(4.0f);  // that tally ends before the next case
    }
}

TEST_F(MenuDeathTest, WithEveryOfferPetOwnedTheWalksEndAndTheWordPanelShows) {
    // The run-points walk goes over the table once and the advert slot moves past the last pair: no
    // offer, and no endless walk over a table whose saved position wraps.
    for (int pet : {8, 10, 11, 12, 13, 14}) SaveData::UnlockPetById(pet);
    // ChooseOffer is called directly, with no run end around it. Several showings are needed
    // because the offer position is kept between calls: a wrong wrap could bring back an offer, or
    // loop, on a later call than the first.
    for (int showing = 0; showing < 4; ++showing) {
        death->ChooseOffer();
        EXPECT_FALSE(death->petXPWindow->activeSelf());
        EXPECT_FALSE(death->petWindowBuy->activeSelf());
        EXPECT_TRUE(death->dailyWordWindow->activeSelf());
    }
    EXPECT_GE(RewardedAdsBuy::CurrentIapPopup, 12);
}

TEST_F(MenuDeathTest, TheFirstRunPointsPetNotOwnedIsOffered) {
    SaveData::UnlockPetById(11);  // Piglet, first in the table
    // 40 points are short of the 120 that the next pet costs, so the window shows progress. The
    // owned pet at index 0 is passed over and the saved index moves to 1.
    SaveData::SetCurrentRunPoints(40);
    death->ChooseOffer();
    EXPECT_TRUE(death->petXPWindow->activeSelf());
    EXPECT_EQ(death->petXPText->text, "40/120");  // Lamb for 120
    EXPECT_EQ(SaveData::CurrentPointsPetIndex(), 1);
}

TEST_F(MenuDeathTest, GetCharacterIdRefusesIndexesOutsideTheTable) {
    // Indexes 0 to 5 are valid. The checks take both ends and the neighbour outside each; -1 is
    // the answer for no character, so callers must test for it before using the result as a pet
    // id.
    EXPECT_EQ(MenuDeath::GetCharacterId(0), 13);
    EXPECT_EQ(MenuDeath::GetCharacterId(5), 10);
    EXPECT_EQ(MenuDeath::GetCharacterId(6), -1);
    EXPECT_EQ(MenuDeath::GetCharacterId(-1), -1);
}

class MenuDeathModelTest : public ::testing::Test {
protected:
    // The memory store is installed before SaveData is reset, so the test starts from empty
    // preferences held in memory. The scene has to be loaded before objects are created in it. The
    // pet table and the holder are then set by hand, as there is no menu world here to connect
    // them.
    void SetUp() override {
        TextResources::SetDataDirectory(HOPLARK_TEST_DATA_DIR);
        Assets::ResetForTests();
        PlayerPrefs::SetStore(std::make_unique<MemoryPreferenceStore>());
        SaveData::ResetForTests();
        ASSERT_TRUE(LoadEmptyTestScene(engine));
        GameObject::Create("PoolingManager")->AddComponent<PoolingManager>();
        death = GameObject::Create("MenuDeath")->AddComponent<MenuDeath>();
        death->characterManager = &PetTitleCharacterManager::Standard();
        holder = GameObject::Create("PetHolder");
        death->petHolder = holder;
    }
    // These classes keep static state that would outlast the fixture. The engine is a member, so
    // it is still alive while they are reset.
    void TearDown() override {
        Assets::ResetForTests();
        TextResources::ResetForTests();
        SaveData::ResetForTests();
    }
    Engine engine;
    // Both pointers are borrowed from the scene; the fixture does not delete them.
    MenuDeath* death = nullptr;
    GameObject* holder = nullptr;
};

TEST_F(MenuDeathModelTest, TheCurrentPetsTitleModelStandsInTheHolder) {
    SaveData::SetCurrentCharacter(5);  // Pug
    death->CreateCharacterModels();
    // The model arrives some time after the request, so the engine runs until petObject is set, up
    // to a limit that turns a load that does not finish into a failure.
    ASSERT_TRUE(engine.RunUntil([&] { return death->petObject.Get() != nullptr; }, 30));
    EXPECT_NE(death->previousPath.find("TitleAnims/Pug"), std::string::npos);
    EXPECT_EQ(death->petObject->GetTransform().parent(), &holder->GetTransform());
    EXPECT_FLOAT_EQ(death->petObject->GetTransform().localScale.x, 120.0f);
}

TEST_F(MenuDeathModelTest, TwoQuickRequestsLeaveOneModel) {
    // The delay keeps the first load pending while the second request is made. The 20 frames that
    // follow leave time for both to arrive. The path must then name the later pet, and a child
    // count of 1 shows that the earlier model did not stay in the holder beside it.
    Assets::SetLoadLatencyFrames(3);
    SaveData::SetCurrentCharacter(5);
    death->CreateCharacterModels();
    SaveData::SetCurrentCharacter(13);  // a store grant changes the pet before the first arrives
    death->CreateCharacterModels();
    engine.Run(20);
    EXPECT_NE(death->previousPath.find("TitleAnims/Lamb"), std::string::npos);
    EXPECT_EQ(holder->GetTransform().childCount(), 1);
}
