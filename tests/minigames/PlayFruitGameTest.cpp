/*
 * Checks the shine and the play button of the fruit game's console inside a launched house. The
 * fixture finds the console among the house's actions by dynamic type and hands it a material of
 * the test's own. The tests then trigger an action, advance time with Wait and read the result
 * back from that material or from the house.
 */
#include "minigames/PlayFruitGame.h"

#include "minigames/PhotoBooth.h"
#include "tests/petcare/HouseWorld.h"

class GamesConsole : public HouseWorld {
protected:
    void SetUp() override {
        Launch([] {
            SaveData::SetCompletedPettingTutorial(true);
            SaveData::SetCompletedPetCareTutorial(true);
        });
        for (PetCareAction* action : House().allPetCareActions)
            if (auto* game = dynamic_cast<PlayFruitGame*>(action)) console = game;
        // A fatal failure in SetUp keeps the test body from running, so the tests use the pointer
        // without checking it again.
        ASSERT_NE(console, nullptr);
        console->shineMaterial = {&material};
    }
    PlayFruitGame* console = nullptr;
    Material material;
};

TEST_F(GamesConsole, TheShineRisesAndRestsAtItsOwnValue) {
    console->ShineObject();
    Wait(1.0f);
    const float mid = material.GetFloat(PetCareAction::shineProperty);
    EXPECT_GT(mid, PlayFruitGame::ShineRest);
    EXPECT_LT(mid, PlayFruitGame::ShinePeak);
    // At 2.2 s in total the shine must be back at rest, while the reading at 1 s lay strictly
    // between rest and peak.
    Wait(1.2f);
    EXPECT_FLOAT_EQ(material.GetFloat(PetCareAction::shineProperty), PlayFruitGame::ShineRest);
}

// The photo booth beside it runs its highlight between its own values too.
TEST_F(GamesConsole, ThePhotoBoothsShineRisesAndRestsAtItsOwnValue) {
    PhotoBooth* booth = nullptr;
    for (PetCareAction* action : House().allPetCareActions)
        if (auto* found = dynamic_cast<PhotoBooth*>(action)) booth = found;
    ASSERT_NE(booth, nullptr);
    Material own;
    booth->shineMaterial = {&own};
    booth->ShineObject();
    Wait(1.0f);
    EXPECT_GT(own.GetFloat(PetCareAction::shineProperty), PhotoBooth::ShineRest);
    EXPECT_LT(own.GetFloat(PetCareAction::shineProperty), PhotoBooth::ShinePeak);
    Wait(1.2f);
    EXPECT_FLOAT_EQ(own.GetFloat(PetCareAction::shineProperty), -0.2f);
}

TEST_F(GamesConsole, ThePlayButtonStartsTheGameOnlyWhileNavigationIsAllowed) {
    House().StartRoomChange(PetCareRoom::RecRoom, "test");
    Wait(2.0f);
    ASSERT_TRUE(console->playGameBtn->gameObject().activeInHierarchy());
    // The refused click comes first, while no game has been started; the count is read anew on
    // each pass, so only the second click may raise it.
    for (bool navigate : {false, true}) {
        SCOPED_TRACE(navigate);
        M().canNavigate = navigate;
        const int started = House().actionsStarted;
        console->playGameBtn->onClick.Raise();
        EXPECT_EQ(House().actionsStarted, navigate ? started + 1 : started);
    }
    EXPECT_EQ(console->gameCam->Priority(), PlayFruitGame::CameraPriority);
}
