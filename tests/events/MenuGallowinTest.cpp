/*
 * Checks who may start a Gallowin run, what a finished run pays, and how the end screen, the
 * cabinet camera and the adverts behave over time. The two rule tables are static functions tested
 * without a scene. The rest opens the real menus on the shared fixture, steps frames until an
 * animation is over, and then presses buttons or reports adverts by calling the handlers directly.
 * Payment is measured as a difference in SaveData coins, which shows a double payment whichever
 * call caused it.
 */
#include "events/MenuGallowinEOL.h"

#include "core/GameConstants.h"
#include "core/SaveData.h"
#include "engine/AssetManifest.h"
#include "engine/Assets.h"
#include "engine/VirtualCamera.h"
#include "events/MenuGallowinTrophy.h"
#include "petcare/PetTitleCharacterManager.h"
#include "runner/PoolingManager.h"
#include "tests/events/GallowinTestWorld.h"

namespace {

// All eight combinations are listed. A run is refused in just one: already ran today, the
// once-a-day rule is on, and there is no pass.
TEST(GallowinCanRun, RanTodayTimesOnceADayTimesPass) {
    struct Case {
        bool ranToday, onceADay, pass, canRun;
    };
    const Case cases[] = {
        {false, false, false, true}, {false, false, true, true}, {false, true, false, true}, {false, true, true, true},
        {true, false, false, true},  {true, false, true, true},  {true, true, false, false}, {true, true, true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MenuGallowinTrophy::CanRunWith(c.ranToday, c.onceADay, c.pass), c.canRun)
            << c.ranToday << c.onceADay << c.pass;
}

// Without a cup the reward is 100, and a negative rank counts as no cup; otherwise it is 250 per
// rank. The pass doubles the result, so a silver pays 500 without it and 1000 with it.
TEST(GallowinReward, ByCupAndPass) {
    struct Case {
        int rank;
        bool pass;
        int coins;
    };
    const Case cases[] = {{0, false, 100}, {-1, false, 100}, {1, false, 250}, {2, false, 500}, {3, false, 750},
                          {4, false, 1000}, {0, true, 200}, {2, true, 1000}, {4, true, 2000}};
    for (const Case& c : cases) EXPECT_EQ(MenuGallowinEOL::RewardFor(c.rank, c.pass), c.coins) << c.rank << c.pass;
}

class MenuGallowinTest : public GallowinTestWorld {
protected:
    // The end screen of a run of that rank, shown and past its opening animation.
    void OpenEndScreen(int rank, bool earned) {
        // The rank and the trophy have to be in place before Show, which picks the opening page
        // from them. Ninety frames are one and a half seconds, enough for the opening animation to
        // end.
        TempData::currentGallowinRank = rank;
        endScreen->CreateTrophy(earned, need->trophies[0].trophy.Get(), "Cup 1");
        endScreen->Show();
        Frames(90);
        ASSERT_FALSE(endScreen->animating);
    }
    // Moves on from the cup page and waits out the page change, so that the next press meets a
    // screen at rest.
    void ToMoneyBag() {
        endScreen->ContinueMenu();
        Frames(90);
        ASSERT_EQ(endScreen->CurrentPage(), MenuGallowinEOL::Page::MoneyBag);
    }
};

// A gold is worth 750, so one advert makes it 1500; the second report of the same advert must not
// make it 3000.
TEST_F(MenuGallowinTest, TheDoubleUpAdvertDoublesGoldAndIsPaidOnce) {
    OpenEndScreen(3, true);
    EXPECT_EQ(endScreen->CurrentPage(), MenuGallowinEOL::Page::Cup);
    ToMoneyBag();
    endScreen->OnAdComplete(RewardedVideoType::GallowinDoubleUpRewarded);
    endScreen->OnAdComplete(RewardedVideoType::GallowinDoubleUpRewarded);
    EXPECT_EQ(endScreen->reward, 1500);
    // Read after the adverts, because they only raise the pending reward. The coins are paid on
    // leaving, and the three presses that follow must pay them once between them.
    const int before = SaveData::Coins();
    endScreen->ContinueMenu();
    endScreen->ContinueMenu();
    endScreen->PlayAgain();
    EXPECT_EQ(SaveData::Coins() - before, 1500);
}

// The first PlayAgain pays the 100 coins of a run without a cup. A second press, a late revive
// advert and a Continue all arrive after that and must add nothing.
TEST_F(MenuGallowinTest, PlayAgainPaysOnceWhateverThePresses) {
    OpenEndScreen(0, false);
    EXPECT_EQ(endScreen->CurrentPage(), MenuGallowinEOL::Page::NoCup);
    const int before = SaveData::Coins();
    endScreen->PlayAgain();
    endScreen->PlayAgain();
    endScreen->OnAdComplete(RewardedVideoType::GallowinRevive);
    endScreen->ContinueMenu();
    EXPECT_EQ(SaveData::Coins() - before, 100);
    EXPECT_TRUE(endScreen->Paid());
}

// The same end screen object serves run after run. Leaving straight from the cup page skips the
// money bag, so the cup flag and the paid flag must be cleared on this path too; otherwise the
// next screen would show an old cup or refuse to pay.
TEST_F(MenuGallowinTest, AReplayFromTheCupPageLeavesNoCupForTheNextScreen) {
    OpenEndScreen(2, true);
    ASSERT_TRUE(endScreen->showCup);
    endScreen->PlayAgain();
    OpenEndScreen(0, false);
    EXPECT_FALSE(endScreen->showCup);
    EXPECT_EQ(endScreen->CurrentPage(), MenuGallowinEOL::Page::NoCup);
    EXPECT_FALSE(endScreen->Paid());
}

TEST_F(MenuGallowinTest, TheCameraGlidesHalfASecondBetweenLevels) {
    SaveData::SetHighestGallowinLevelUnlocked(4);
    cabinetMenu->trophyCamera = GameObject::Create("TrophyCamera")->AddComponent<VirtualCamera>();
    GameObject* down = GameObject::Create("Down");
    cabinetMenu->btnMoveDown = down;
    cabinetMenu->currentVisibleTrophy = 3;
    // The argument false moves down the cabinet, towards the higher level, from camera height 1 to
    // 0.
    cabinetMenu->StartRoutine(cabinetMenu->ChangeVisibleTrophy(false));
    Frames(15);  // a quarter second: half way from level 3 to level 4
    EXPECT_NEAR(cabinetMenu->CameraHeight(), 0.5f, 0.05f);
    EXPECT_TRUE(cabinetMenu->animating);
    // Thirty-five frames in all, about 0.58 seconds, so the half-second glide is over and the
    // camera must sit exactly on its target.
    Frames(20);
    EXPECT_EQ(cabinetMenu->currentVisibleTrophy, 4);
    EXPECT_FLOAT_EQ(cabinetMenu->CameraHeight(), 0.0f);
    EXPECT_FALSE(cabinetMenu->animating);
    EXPECT_FALSE(down->activeSelf());  // level 4 is the last
}

// The daily run is used up, which shows the locked panel. Only the skip advert may clear that
// flag; the double-up advert belongs to another screen and must leave it set.
TEST_F(MenuGallowinTest, TheSkipAdvertUnlocksTheDailyRun) {
    GameObject* locked = GameObject::Create("Locked");
    GameObject* unlocked = GameObject::Create("Unlocked");
    cabinetMenu->lockedPanel = locked;
    cabinetMenu->unlockedPanel = unlocked;
    SaveData::SetHasRunGallowinToday(true);
    cabinetMenu->SetTrophyInfo();
    EXPECT_TRUE(locked->activeSelf());
    EXPECT_FALSE(unlocked->activeSelf());
    cabinetMenu->OnAdComplete(RewardedVideoType::GallowinDoubleUpRewarded);  // not the cabinet's advert
    EXPECT_TRUE(SaveData::HasRunGallowinToday());
    cabinetMenu->OnAdComplete(RewardedVideoType::GallowinSkipRewarded);
    EXPECT_FALSE(SaveData::HasRunGallowinToday());
    EXPECT_FALSE(locked->activeSelf());
    EXPECT_TRUE(unlocked->activeSelf());
    // The cabinet itself has to be refreshed as well as the panels: with the daily flag cleared,
    // the next level to improve is outlined again.
    EXPECT_TRUE(need->trophies[0].OutlineOn());
}

// The end screen's pet without the house: the catalogue holds the reindeer's title model only.
class GallowinPetTest : public MenuGallowinTest {
protected:
    // The base fixture runs first because it loads the empty scene that the pool and the two
    // holders are created in. The manifest has a single entry, so any other title model is absent
    // from the catalogue.
    void SetUp() override {
        MenuGallowinTest::SetUp();
        const std::string title(GameConstants::VornBikeCharacterPrefabPaths::ReindeerTitle);
        Assets::SetManifest(AssetManifest::Parse(R"({"assets": {")" + title + R"(": {"shape": "capsule"}}})"));
        GameObject::Create("PoolingManager")->AddComponent<PoolingManager>();
        endScreen->characterBikeManager = &PetTitleCharacterManager::Standard();
        endScreen->petDanceHolder = GameObject::Create("Dance");
        endScreen->petSadHolder = GameObject::Create("Sad");
    }
    void TearDown() override {
        // The manifest is static and would otherwise stay in place for later tests.
        Assets::ResetForTests();
        MenuGallowinTest::TearDown();
    }
};

// The title model is used only when the pet has no house model and the catalogue holds its title
// model. Reindeer alone meets both here; Unicorn lacks the second, and the value 99 falls back to
// the house.
TEST_F(GallowinPetTest, DogsAndPetsWithAHouseModelDanceAsTheHouseShowsThem) {
    struct Case {
        Characters pet;
        bool house;
    };
    const Case cases[] = {
        {Characters::Labrador, true},  {Characters::Husky, true},    {Characters::WhiteKitten, true},
        {Characters::Reindeer, false},  // no house model, its title model is in the catalogue
        {Characters::Unicorn, true},    // no house model and no title model yet
        {static_cast<Characters>(99), true},
    };
    for (const Case& c : cases) EXPECT_EQ(endScreen->UsesHouseModel(c.pet), c.house) << static_cast<int>(c.pet);
    // Without a manager there is nothing to supply a title model, so even Reindeer falls back to
    // the house.
    endScreen->characterBikeManager = nullptr;
    EXPECT_TRUE(endScreen->UsesHouseModel(Characters::Reindeer));
}

// The loop goes through a lost run first and a won one second on the same screen, so the second
// round also shows that a new model is made after the first was given back.
TEST_F(GallowinPetTest, TheTitleModelStandsBesideTheCupOrAloneAndGoesBackToThePool) {
    SaveData::SetCurrentCharacter(static_cast<int>(Characters::Reindeer));
    for (const bool earned : {false, true}) {
        OpenEndScreen(earned ? 2 : 0, earned);
        GameObject* model = endScreen->petObject.Get();
        ASSERT_NE(model, nullptr) << earned;
        EXPECT_EQ(model->GetParent(), earned ? endScreen->petDanceHolder.Get() : endScreen->petSadHolder.Get());
        EXPECT_EQ(model->GetTransform().localScale, (Vector3{2.0f, 2.0f, 2.0f}));
        EXPECT_TRUE(endScreen->canSetAnim);
        // The Ref turns false once its object is destroyed, which the plain pointer could not
        // tell. The screen drops its own reference at once; the object is checked one frame later.
        Ref<GameObject> held(model);
        endScreen->PlayAgain();  // leaves the screen: the pool destroys the model
        EXPECT_EQ(endScreen->petObject.Get(), nullptr);
        Frames(1);
        EXPECT_FALSE(held) << earned;
    }
}

}  // namespace
