/*
 * Follows the house as it leaves, either for a run behind a moving curtain or for a minigame scene
 * after a delay. A departure for a run takes two latches, the menu's canNavigate and the house's
 * animating, and a refused one must leave both as it found them. The tests decide when the run
 * counts as ready: they add the course and the player first and fill them in later. Time passes
 * only through Frames and Wait, so the curtain's position can be checked at chosen moments.
 */
#include "petcare/HouseDeparture.h"

#include <memory>

#include "engine/Log.h"
#include "runner/CsDashmere.h"
#include "runner/GamePlayer.h"
#include "runner/stCell.h"
#include "screens/MenuPlay.h"
#include "tests/petcare/HouseWorld.h"

namespace {
class HouseDepartureTest : public HouseWorld {
protected:
    void SetUp() override {
        Launch([] {
            SaveData::SetCompletedPettingTutorial(true);
            SaveData::SetCompletedPetCareTutorial(true);
            TempData::cachedNow = Clock::UtcNow();
            // The last take equals the current time, so no daily reward is due and its panel
            // doesn't stand in the way of a departure.
            SaveData::SetLastOpenTime(TempData::cachedNow);
        });
    }
    GameObject* Curtain() { return House().departure.houseFrontTransition.Get(); }
    float CurtainX() { return Curtain()->GetTransform().localPosition.x; }
    // A runner whose course and pet are in place once `ready` is called.
    void AddRunner() {
        run = GameObject::Create("CsDashmere")->AddComponent<CsDashmere>();
        GameObject* playerObject = GameObject::Create("GamePlayer");
        player = playerObject->AddComponent<GamePlayer>();
        Frames(1);
    }
    // Gives the course its start tile and the player its transform. With neither in place the
    // curtain stays held.
    void MakeRunReady() {
        run->cells.push_back(std::make_shared<stCell>(Vector3{0.0f, 0.0f, 0.0f}, enCellDir::North, EnCellType::StartTile,
                                                      std::shared_ptr<stCell>()));
        player->playerTransform = &player->transform();
    }
    CsDashmere* run = nullptr;
    GamePlayer* player = nullptr;
};

TEST_F(HouseDepartureTest, GoIsDroppedWithoutTakingTheLatchesWhenTheHouseCannotLeave) {
    struct Case {
        const char* why;
        bool panelShown, latchFree, animating;
    };
    // Each row breaks just one condition for leaving and keeps the other two good, so a missing
    // check fails its own row.
    const Case cases[] = {
        {"panel hidden", false, true, false}, {"latch taken", true, false, false}, {"animating", true, true, true}};
    for (const Case& c : cases) {
        House().Panel->SetActive(c.panelShown);
        M().canNavigate = c.latchFree;
        House().animating = c.animating;
        House().OnPlayPress();
        // Two frames let a wrongly started departure show itself before the checks.
        Frames(2);
        EXPECT_EQ(M().canNavigate, c.latchFree) << c.why;
        EXPECT_EQ(House().animating, c.animating) << c.why;
        EXPECT_FALSE(Curtain()->activeSelf()) << c.why;
        EXPECT_EQ(Count("MainMenuButtons"), 0u) << c.why;
    }
}

TEST_F(HouseDepartureTest, TheCurtainHoldsOverTheScreenUntilTheRunIsBuilt) {
    AddRunner();
    House().OnPlayPress();
    EXPECT_TRUE(Curtain()->activeSelf());
    EXPECT_FALSE(M().canNavigate);
    EXPECT_TRUE(House().animating);
    EXPECT_EQ(Count("MainMenuButtons"), 1u);
    // About 0.33 of two seconds at 60 frames a second, then it waits just past x = -350.
    Frames(45);
    // A third of two seconds is about 40 frames, so after 45 the curtain has already stopped. The
    // window of 20 units allows for the last step, which carries it past -350 by an amount that
    // depends on the frame length.
    const float held = CurtainX();
    EXPECT_GT(held, -350.0f);
    EXPECT_LT(held, -330.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(CurtainX(), held);
    // The house must remain the top menu while the curtain waits, since there is no run to show
    // yet.
    EXPECT_EQ(M().Top(), M().menuPetCare.Get());
    MakeRunReady();
    Frames(6);
    EXPECT_EQ(M().Top(), static_cast<IMenu*>(M().menuPlay.Get()));
    EXPECT_FALSE(House().animating);
    EXPECT_GT(CurtainX(), held) << "moves on once the run has started";
    // Two seconds, more than the rest of the slide needs.
    Frames(120);
    EXPECT_FALSE(Curtain()->activeSelf());
    EXPECT_FLOAT_EQ(CurtainX(), House().departure.houseFrontTransitionEndPos.x);
}

TEST_F(HouseDepartureTest, GoingToTheRunFromThePetSelectionReturnsToTheLivingRoomWithoutAnEvent) {
    AddRunner();
    MakeRunReady();
    // Set directly, without a room change, so an event counted below could come only from the
    // departure.
    House().CurrentRoom = PetCareRoom::PetSelect;
    M().StartRoutine(House().HouseTransitionToGame());
    Frames(60);
    EXPECT_EQ(House().CurrentRoom, PetCareRoom::LivingRoom);
    EXPECT_EQ(Count("RoomChange"), 0u);
}

TEST_F(HouseDepartureTest, ACurtainWaitingForARunThatNeverComesGivesUpAfterTenSeconds) {
    LogCapture log;
    House().OnPlayPress();
    // The two waits bracket the limit: one second before it the curtain still holds, one second
    // after it everything is released. No runner was added, so the run can't become ready.
    Wait(HouseDeparture::RunWaitLimit - 1.0f);
    EXPECT_TRUE(Curtain()->activeSelf());
    EXPECT_TRUE(House().animating);
    Wait(2.0f);
    EXPECT_FALSE(Curtain()->activeSelf());
    EXPECT_FALSE(House().animating);
    EXPECT_TRUE(M().canNavigate);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1u);
    EXPECT_EQ(M().Top(), M().menuPetCare.Get());
    // The house can leave again.
    House().OnPlayPress();
    EXPECT_TRUE(Curtain()->activeSelf());
}

TEST_F(HouseDepartureTest, AMinigameClearsTheHouseAtOnceAndLoadsItsSceneAfterOneAndAHalfSeconds) {
    // Both statics are filled first, so that the checks below can see the departure clear them.
    RewardedAdsBuy::isPetsSetUp = true;
    RewardedAdsBuy::action = [] {};
    House().LoadMiniScene(SceneEnums::RhythmScene);
    House().LoadMiniScene(SceneEnums::FruitCutting);  // while animating: ignored
    EXPECT_FALSE(House().btnPlay->activeSelf());
    EXPECT_FALSE(House().btnShop->activeSelf());
    EXPECT_TRUE(House().animating);
    EXPECT_FALSE(RewardedAdsBuy::isPetsSetUp);
    EXPECT_FALSE(RewardedAdsBuy::action);
    // This world has no loading screen: the request shows as its refusal in the log.
    LogCapture log;
    // 1.4 seconds and then 0.2 more bracket the delay of one and a half seconds.
    Wait(1.4f);
    EXPECT_FALSE(log.Contains("RhythmScene"));
    EXPECT_TRUE(House().animating);
    Wait(0.2f);
    EXPECT_TRUE(log.Contains("cannot load RhythmScene"));
    // The second request must be dropped, not queued behind the first.
    EXPECT_FALSE(log.Contains("FruitCutting"));
    EXPECT_FALSE(House().animating);
}
}  // namespace
