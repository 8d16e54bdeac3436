/*
 * Checks what the house does when it is shown again after a run or a rebuild: which pop-up opens,
 * which room it picks and what happens to running tweens. Two static counters in MenuPetCare
 * decide when the clean-pet and minigame pop-ups are due. Being static, they outlive each house,
 * so the tests set them before they count on them. A return is always played as the same three
 * calls, in a fixed order.
 */
#include "petcare/HouseReturns.h"

#include <set>

#include "engine/Tweens.h"
#include "minigames/MenuMinigamePopUps.h"
#include "tests/petcare/HouseWorld.h"

namespace {
class HouseReturnsTest : public HouseWorld {
protected:
    void LaunchDone() {
        Launch([] {
            SaveData::SetCompletedPettingTutorial(true);
            SaveData::SetCompletedPetCareTutorial(true);
            TempData::cachedNow = Clock::UtcNow();
            SaveData::SetLastOpenTime(TempData::cachedNow);
        });
    }
    // One return from a run: the run's end, then the house shown again.
    void Return() {
        // Clearing first removes a pop-up left by the previous return, so PopUp reports only the
        // new one. The end of the run has to be marked before Show, which then acts on it.
        M().ClearToMainMenu();
        House().SetEndFromRun();
        House().Show();
    }
    // Names the pop-up on top of the menu stack, or gives a dash when neither is there.
    static const char* PopUp() {
        if (M().Top() == M().menuMinigamePopUps.Get()) return "minigame";
        if (M().Top() == M().menuPopUpManager.Get()) return "clean";
        return "-";
    }
};

TEST_F(HouseReturnsTest, PopUpsOnScheduleWithTheCleanPetFirst) {
    LaunchDone();
    // Each step: the dirt level before the return, then the pop-up and both counters after it.
    struct Step {
        // The scale runs downwards: 1.0 is a clean pet and values below 0.3 count as dirty.
        float dirt;
        const char* popUp;
        int dirty, minigame;
    };
    // Both pop-ups need three returns. With dirt at 0.2, return 8 brings the dirt counter to 2 and
    // nothing opens; return 9 brings it to 3, opens the clean-pet pop-up and sets it to 0. The
    // minigame pop-up that lost on return 6 is still due on return 7, where it opens and its
    // counter drops from 4 to 0.
    const Step steps[] = {
        {1.0f, "-", 1, 1},         {1.0f, "-", 2, 2},         {1.0f, "minigame", 3, 0},
        {1.0f, "-", 4, 1},         {1.0f, "-", 5, 2},
        // Dirty on a due minigame return: the clean-pet pop-up wins, the minigame counter keeps growing.
        {0.2f, "clean", 0, 3},     {0.2f, "minigame", 1, 0},
        {0.2f, "-", 2, 1},         {0.2f, "clean", 0, 2},
        {0.3f, "minigame", 1, 0},  // 0.3 is not below 0.3
    };
    MenuPetCare::petdirtyCheckTimer = 0;
    MenuPetCare::minigamePopupTimer = 0;
    int n = 0;
    for (const Step& s : steps) {
        ++n;
        SaveData::SetPetsDirtiness(s.dirt);
        Return();
        EXPECT_STREQ(PopUp(), s.popUp) << "return " << n;
        EXPECT_EQ(MenuPetCare::petdirtyCheckTimer, s.dirty) << "return " << n;
        EXPECT_EQ(MenuPetCare::minigamePopupTimer, s.minigame) << "return " << n;
    }
}

TEST_F(HouseReturnsTest, TheRemoteCountSetsTheMinigameInterval) {
    // With 2 as the remote value the pop-up comes on the second return instead of the third.
    Launch([] { SaveData::SetCompletedPettingTutorial(true); }, false, {{"MinigamePopup", 2}});
    MenuPetCare::minigamePopupTimer = 0;
    Return();
    EXPECT_STREQ(PopUp(), "-");
    Return();
    EXPECT_STREQ(PopUp(), "minigame");
}

TEST_F(HouseReturnsTest, ARandomLivingRoomAfterTheTutorialsAndTheLivingRoomBefore) {
    LaunchDone();
    std::set<PetCareRoom> seen;
    // Were the three rooms picked evenly, the chance of missing one in 60 returns would be below
    // one in a billion, so the full set can be demanded.
    for (int i = 0; i < 60; ++i) {
        Return();
        seen.insert(House().CurrentRoom);
        // Priority 10 marks the live room camera; the camera must change along with the room.
        EXPECT_EQ(House().roomCameras[static_cast<std::size_t>(House().CurrentRoom)]->Priority(), 10);
    }
    EXPECT_EQ(seen, (std::set<PetCareRoom>{PetCareRoom::LivingRoom, PetCareRoom::Bathroom, PetCareRoom::RecRoom}));

    Launch([] {});
    const int counted = MenuPetCare::minigamePopupTimer;
    for (int i = 0; i < 10; ++i) {
        Return();
        EXPECT_EQ(House().CurrentRoom, PetCareRoom::LivingRoom);
        EXPECT_TRUE(House().roomHitBoxes[static_cast<std::size_t>(PetCareRoom::LivingRoom)]->activeSelf());
    }
    EXPECT_EQ(MenuPetCare::minigamePopupTimer, counted) << "not counted before the petting tutorial";
}

TEST_F(HouseReturnsTest, ARebuildThroughTheLoadingScreenShowsTheRoomWithoutCounting) {
    MenuPetCare::petdirtyCheckTimer = 1;
    MenuPetCare::minigamePopupTimer = 1;
    // The launch goes through the loading screen, and both counters must stay at 1: a rebuild is
    // not a return from a run.
    Launch([] { SaveData::SetCompletedPettingTutorial(true); }, true);
    EXPECT_EQ(MenuPetCare::petdirtyCheckTimer, 1);
    EXPECT_EQ(MenuPetCare::minigamePopupTimer, 1);
    MenuPetCare::minigamePopupTimer = 3;  // due: the rebuild still lets it open
    Rebuild(true);
    EXPECT_STREQ(PopUp(), "minigame");
    // Built without the loading screen (the first build of a session's scene): nothing.
    Rebuild(false);
    // The pop-up above set the counter to 0, and the plain rebuild must leave it there.
    EXPECT_EQ(MenuPetCare::minigamePopupTimer, 0);
}

TEST_F(HouseReturnsTest, AReturnForgetsRunningTweensWithoutStoppingThem) {
    LaunchDone();
    GameObject* panel = House().Panel.Get();
    // Starts outside the tween's range of 0 to 1, so a value from the tween can't be mistaken for
    // it.
    float last = -1.0f;
    TweenArgs args;
    args.time = 0.5f;
    Tweens::Value(panel, 0.0f, 1.0f, std::move(args), [&last](float v) { last = v; });
    Frames(2);
    Return();
    // The tween leaves the registry, yet its updates go on: the wait of one second outlasts its
    // half second, and the last value must be 1.
    EXPECT_EQ(Tweens::RegisteredCount(), 0);
    Wait(1.0f);
    EXPECT_FLOAT_EQ(last, 1.0f) << "the slide-in ran to its end";
}

TEST_F(HouseReturnsTest, TheCleanPetPopUpMovesThePetToTheBathroom) {
    LaunchDone();
    House().CurrentRoom = PetCareRoom::RecRoom;
    // Raised by hand to match the room set above, so the drop to -1 is a real change.
    House().roomCameras[static_cast<std::size_t>(PetCareRoom::RecRoom)]->SetPriority(10);
    House().SetPetFromCleanPopUp();
    EXPECT_EQ(House().CurrentRoom, PetCareRoom::Bathroom);
    EXPECT_EQ(House().roomCameras[static_cast<std::size_t>(PetCareRoom::RecRoom)]->Priority(), -1);
    EXPECT_EQ(House().roomCameras[static_cast<std::size_t>(PetCareRoom::Bathroom)]->Priority(), 10);
}
}  // namespace
