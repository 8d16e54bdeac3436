/*
 * Checks the menu manager, which keeps the screens on a stack, shows the top one and connects them
 * to the run's callbacks. The tests push and pop screens, send keys and focus changes, and use the
 * manager's direct shortcuts, then read the name on top, the stack's size and the calls list. The
 * title normally lies at the bottom of the stack, with the play screen above it during a run and
 * the pause, revive or death screen on top of that.
 */
#include "editor/testplay/RENMenuManager.h"

#include <gtest/gtest.h>

#include "engine/Device.h"
#include "tests/editor/testplay/TestScreensWorld.h"

namespace {
// A screen that counts its showings.
class CountingMenu : public REIMenu {
public:
    int shows = 0;
    void Show() override {
        ++shows;
        // The base call is still needed, since it is what really shows the panel that the test
        // looks at later.
        REIMenu::Show();
    }
};
}  // namespace

class RENMenuManagerTest : public TestScreensWorld {};

TEST_F(RENMenuManagerTest, TheSceneStartMarksTheSevenTutorialsAndShowsTheTitle) {
    Build();
    EXPECT_EQ(TopName(), "REMenuMain2");
    EXPECT_TRUE(menus->shownMainMenu);
    EXPECT_TRUE(title->IsPanelShowing());
    for (bool flag : {SaveData::CompletedTutorial(), SaveData::CompletedResTutorial(), SaveData::CompletedFeedingTutorial(),
                      SaveData::CompletedPetSelectTutorial(), SaveData::CompletedPinataTutorial(),
                      SaveData::CompletedPinataTutorialHalf(), SaveData::CompletedPowerupTutorial()})
        EXPECT_TRUE(flag);
}

TEST_F(RENMenuManagerTest, PushingTheTopAgainDoesNotShowItTwiceAndPoppingTheLastShowsTheTitle) {
    Build();
    GameObject* root = GameObject::Create("Counting");
    CountingMenu* menu = root->AddComponent<CountingMenu>();
    menu->Panel = GameObject::Create("Panel", root);
    menus->PushMenu(menu);
    menus->PushMenu(menu);
    EXPECT_EQ(menu->shows, 1);
    // The title and one copy of the counting screen: the second push neither stacks nor shows it
    // again.
    EXPECT_EQ(menus->menuStack.size(), 2u);
    EXPECT_FALSE(title->IsPanelShowing());

    // The stack is rebuilt by hand so that the counting screen is the last one, without the title
    // beneath it.
    menus->menuStack.clear();
    menus->menuStack.emplace_back(menu);
    menus->PopMenu();
    EXPECT_FALSE(menu->IsPanelShowing());
    EXPECT_EQ(TopName(), "REMenuMain2");
    ASSERT_EQ(menus->menuStack.size(), 1u);

    // Passing false keeps the manager from bringing the title back, which is how the stack can
    // become empty.
    menus->PopMenu(false);
    EXPECT_EQ(TopName(), "none");
    menus->PopMenu();  // an empty stack: nothing happens
    EXPECT_EQ(TopName(), "none");
}

TEST_F(RENMenuManagerTest, BackKeysActOnTheTopScreenOnly) {
    Build();
    menus->menuStack.clear();
    Key(KeyCode::Escape);  // an empty stack
    EXPECT_EQ(TopName(), "none");
    EXPECT_FALSE(KVMsgBox::IsShowingDialog());

    // The stack was emptied by hand above, so the title has to be put back before its curtain can
    // be played.
    menus->DisplayMainMenu();
    PlayThroughCurtain();
    ASSERT_EQ(TopName(), "REMenuPlay");
    Key(KeyCode::P);
    EXPECT_EQ(TopName(), "REMenuPause");
    EXPECT_TRUE(TempData::isPaused);
    EXPECT_FALSE(play->IsPanelShowing());
    Key(KeyCode::Escape);
    EXPECT_EQ(TopName(), "REMenuPlay");
    EXPECT_EQ(play->countdownStep, 3);
    EXPECT_TRUE(TempData::isPaused);  // until the countdown ends
    Seconds(2.2f);
    EXPECT_FALSE(TempData::isPaused);
}

TEST_F(RENMenuManagerTest, LosingFocusPausesARunningTestAndRegainingItResumesNothing) {
    Build();
    Device::SetFocus(false);  // on the title: nothing to pause
    Step();
    EXPECT_EQ(TopName(), "REMenuMain2");
    Device::SetFocus(true);
    PlayThroughCurtain();
    Device::SetFocus(false);
    Step();
    EXPECT_EQ(TopName(), "REMenuPause");
    EXPECT_TRUE(TempData::isPaused);
    Device::SetFocus(true);
    // Three seconds is longer than the resume countdown of about 2.1 s, so a resume begun by the
    // returning focus would have finished and shown up here.
    Seconds(3.0f);
    EXPECT_EQ(TopName(), "REMenuPause");
    EXPECT_TRUE(TempData::isPaused);
}

TEST_F(RENMenuManagerTest, WithoutARunTheScreensStartAndEndTheStateAlone) {
    // Neither a run nor a way back to the editor is connected, so the manager has to change the
    // game state by itself.
    Build(false);
    menus->run.goBackToLevelEditor = nullptr;
    PlayThroughCurtain();
    EXPECT_EQ(TempData::gameState, GameState::Playing);
    menus->EndGame();
    EXPECT_EQ(TempData::gameState, GameState::MainMenu);
}

TEST_F(RENMenuManagerTest, ARefusedStartStaysOnTheTitleAndTheShortcutsFollowTheScreens) {
    Build();
    refuseStart = true;
    PlayThroughCurtain();
    EXPECT_EQ(calls, (std::vector<std::string>{"refused"}));
    EXPECT_EQ(menus->CurrentStep(), RENMenuManager::Step::Title);
    // The flag has to be cleared after a refusal, or the title would go on treating the curtain as
    // running and ignore later taps.
    EXPECT_FALSE(title->transitioningToGame);

    refuseStart = false;
    menus->PlayGame();
    EXPECT_EQ(menus->CurrentStep(), RENMenuManager::Step::Play);
    EXPECT_TRUE(menus->RunDisplayShowing());
    menus->OpenResurrectionMenu();
    EXPECT_EQ(menus->CurrentStep(), RENMenuManager::Step::Revive);
    // The shortcut does not wait for the pop-in, unlike a press on the offer's own screen.
    menus->DeclineRevive();  // at once, during the pop-in
    EXPECT_EQ(menus->CurrentStep(), RENMenuManager::Step::Death);
    menus->PlayGame();  // from the end of run: the run ends first and its screen goes
    EXPECT_EQ(calls, (std::vector<std::string>{"refused", "start", "death-wait", "end", "start"}));
    EXPECT_EQ(menus->CurrentStep(), RENMenuManager::Step::Play);
    // The death screen was removed before the new run began, which leaves the title and the play
    // screen and not a stack that grows with each run.
    ASSERT_EQ(menus->menuStack.size(), 2u);
    menus->OpenResurrectionMenu();
    menus->AcceptRevive();
    EXPECT_EQ(calls.back(), "resurrect");
    EXPECT_EQ(menus->CurrentStep(), RENMenuManager::Step::Play);
}
