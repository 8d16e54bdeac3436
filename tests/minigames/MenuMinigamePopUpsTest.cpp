/*
 * Checks the pop-up that promotes a minigame in the house: which game it picks, what its try
 * button starts and what closing it leaves behind. The fixture launches the house with both
 * tutorials completed, then opens the pop-up and overrides its pick. The tests read the outcome
 * from the menu stack and from the house's count of started actions.
 */
#include <array>

#include "engine/Random.h"
#include "minigames/MenuMinigamePopUps.h"
#include "minigames/PlayFruitGame.h"
#include "tests/petcare/HouseWorld.h"

class MinigamePromotion : public HouseWorld {
protected:
    void SetUp() override {
        Launch([] {
            SaveData::SetCompletedPettingTutorial(true);
            SaveData::SetCompletedPetCareTutorial(true);
        });
        // A fixed seed repeats the same draws on each run, so the chance test cannot fail by luck.
        Random::Seed(9);
    }
    static MenuMinigamePopUps& PopUp() { return *M().menuMinigamePopUps.Get(); }
    void Open(MinigameType type) {
        M().DisplayMinigamePopUp();
        Frames(1);
        // Set after the display and its frame, so that it replaces whatever the pop-up picked for
        // itself.
        PopUp().currentType = type;
    }
};

TEST_F(MinigamePromotion, EachMinigameIsOfferedWithEqualChance) {
    std::array<int, MinigameTypeCount> seen{};
    constexpr int shows = 3000;
    for (int i = 0; i < shows; ++i) {
        PopUp().Show();
        ++seen[static_cast<std::size_t>(PopUp().currentType)];
        EXPECT_EQ(PopUp().titleImage->sprite, PopUp().titleSprites[static_cast<std::size_t>(PopUp().currentType)]);
    }
    // A third of 3000 is 1000, and the 0.03 band accepts counts from about 910 to 1090.
    for (int count : seen) EXPECT_NEAR(count / static_cast<double>(shows), 1.0 / 3, 0.03);
}

TEST_F(MinigamePromotion, TryNowStartsTheOfferedActivityUnlessAnotherRuns) {
    // The photo booth's slot holds a placeholder that never starts.
    for (MinigameType type : {MinigameType::Rindcutter, MinigameType::RhythmGame}) {
        SCOPED_TRACE(static_cast<int>(type));
        for (bool busy : {true, false}) {
            SCOPED_TRACE(busy ? "another activity runs" : "free");
            M().ClearToMainMenu();
            Frames(1);
            Open(type);
            ASSERT_EQ(M().Top(), &PopUp());
            // The first action in the list stands in for a running one; which one it is does not
            // matter here.
            House().ActiveAction = busy ? House().allPetCareActions.front() : nullptr;
            const int started = House().actionsStarted;
            PopUp().TryNowOnClick();
            // The pop-up closes in both cases; only the start depends on the house being free.
            EXPECT_NE(M().Top(), &PopUp());
            EXPECT_EQ(House().actionsStarted, busy ? started : started + 1);
            // Clears what this pass left in the house, so the next one does not begin with an
            // action active or awaited.
            House().ActiveAction = nullptr;
            House().waitingForAction = false;
        }
    }
}

TEST_F(MinigamePromotion, TryNowForTheFruitGameCutsToTheConsole) {
    PlayFruitGame* console = nullptr;
    // The console is found by its type, so the test does not depend on its place in the list.
    for (PetCareAction* action : House().allPetCareActions)
        if (auto* game = dynamic_cast<PlayFruitGame*>(action)) console = game;
    ASSERT_NE(console, nullptr);
    ASSERT_TRUE(console->gameCam);
    Open(MinigameType::Rindcutter);
    PopUp().tryNowButton->onClick.Raise();
    EXPECT_EQ(console->gameCam->Priority(), PlayFruitGame::CameraPriority);
    EXPECT_TRUE(House().animating);
}

TEST_F(MinigamePromotion, TheCloseButtonLeavesTheHouseAsItWas) {
    Open(MinigameType::Rindcutter);
    const int started = House().actionsStarted;
    PopUp().closeButton->onClick.Raise();
    EXPECT_EQ(M().Top(), &House());
    EXPECT_EQ(House().actionsStarted, started);
}
