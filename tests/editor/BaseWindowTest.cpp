/*
 * Checks the life of editor windows: one shared object per window type, drawing through a common
 * list, closing by way of the editor's queue, and being moved back on screen when opened. A
 * recording GUI stands in for the real one, so a test runs a pass, clicks a control by its path
 * and looks up what was drawn. The window list and the screen size are static and shared by the
 * tests, which is why they are set or dropped explicitly.
 */
#include "editor/BaseWindow.h"

#include <gtest/gtest.h>

#include "editor/REMain.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/RecordingGui.h"
#include "engine/TextResources.h"
#include "tests/editor/EditorSceneFixture.h"
#include "tests/support/TestFolder.h"

namespace {

// A window that counts its draws and refreshes. The close button is placed from windowRect, so
// UpdateCloseButtonRect has to come after the size is set: 300 wide puts the button at x 275, just
// where the drag area ends.
class SampleWindow : public RovOziv::BaseWindow {
public:
    SampleWindow() {
        windowName = "Sample";
        windowRect = Rect(100, 100, 300, 200);
        dragAreaRect = Rect(0, 0, windowRect.width - 25, 28);
        UpdateCloseButtonRect();
    }
    void OnDrawWindow(ImmediateGui& gui, int index) override {
        BaseWindow::OnDrawWindow(gui, index);
        ++draws;
    }
    void OnRequiresRefresh() override { ++refreshes; }
    int draws = 0;
    int refreshes = 0;
};

class OtherWindow : public RovOziv::BaseWindow {
public:
    OtherWindow() { windowName = "Other"; }
};

class BaseWindowTest : public EditorSceneFixture {
protected:
    void SetUp() override {
        EditorSceneFixture::SetUp();
        RovOziv::BaseWindow::screenSize = {1280, 800};
    }

    void Pass() {
        gui.BeginPass();
        RovOziv::BaseWindow::DrawAllWindows(gui);
        gui.EndPass();
    }

    RecordingGui gui;
};

TEST_F(BaseWindowTest, OneObjectPerTypeUntilTheListIsDropped) {
    auto first = RovOziv::BaseWindow::GetWindow<SampleWindow>();
    first->windowRect.x = 400;
    EXPECT_EQ(RovOziv::BaseWindow::GetWindow<SampleWindow>(), first);
    // The two pointers have unrelated types, so they are compared as plain addresses.
    EXPECT_NE(static_cast<void*>(RovOziv::BaseWindow::GetWindow<OtherWindow>().get()), first.get());
    // The window was moved to x 400 above, yet the button stays at 275: its rectangle is relative
    // to the window.
    EXPECT_EQ(first->closeButtonRect, Rect(275, 5, 20, 20));

    RovOziv::BaseWindow::ReportRefreshRequired();
    EXPECT_EQ(first->refreshes, 1);

    RovOziv::BaseWindow::DestroyAllWindows();
    EXPECT_FALSE(RovOziv::BaseWindow::HasList());
    auto fresh = RovOziv::BaseWindow::GetWindow<SampleWindow>();
    EXPECT_NE(fresh, first);
    // The constructor's 100, not the 400 given to the dropped window.
    EXPECT_EQ(fresh->windowRect.x, 100);
    // The dropped window is no longer drawn even though it is still held here.
    first->isOpen = true;
    Pass();
    EXPECT_EQ(first->draws, 0);
}

TEST_F(BaseWindowTest, CloseKeepsTheWindowForTheRestOfTheFrame) {
    // The editor component owns the queue that a close goes into; the engine's step empties it.
    REMain& editor = *GameObject::Create("Editor", nullptr)->AddComponent<REMain>();
    engine.Step(1.0f / 60);
    auto window = RovOziv::BaseWindow::GetWindow<SampleWindow>();
    window->Open();
    Pass();
    ASSERT_NE(gui.Find("Sample"), nullptr);
    gui.Click("Sample/X");
    Pass();
    EXPECT_TRUE(window->isOpen);
    Pass();
    // One draw when opened, one in the pass that takes the click, and one after it, since the
    // queued close has not run yet.
    EXPECT_EQ(window->draws, 3);
    ASSERT_FALSE(editor.PendingGUIOperations.empty());
    engine.Step(1.0f / 60);
    EXPECT_FALSE(window->isOpen);
    Pass();
    EXPECT_EQ(gui.Find("Sample"), nullptr);

    // A close queued before the list is dropped touches nothing afterwards.
    window->Open();
    window->Close();
    RovOziv::BaseWindow::DestroyAllWindows();
    // With the test's pointer gone too, the step meets a queued close whose window was dropped.
    // There is nothing to compare; the step just has to get through.
    window.reset();
    engine.Step(1.0f / 60);
}

TEST_F(BaseWindowTest, OpenPullsTheWindowBackOnScreenInGuiUnits) {
    struct Case {
        Rect before;
        Vector2 screen;
        Vector2 after;
    };
    // A window is moved only when it is wholly off the left edge or shows 10 units or less at the
    // right or bottom. At x -300 its right edge is exactly 0 and it stays, while -301 goes to 0.
    // At 1270 it goes to 1280 - 300 = 980, while 1269 stays. Any negative y becomes 0.
    const Case cases[] = {
        {Rect(-301, 50, 300, 200), {1280, 800}, {0, 50}},
        {Rect(-300, 50, 300, 200), {1280, 800}, {-300, 50}},
        {Rect(1270, 50, 300, 200), {1280, 800}, {980, 50}},
        {Rect(1269, 50, 300, 200), {1280, 800}, {1269, 50}},
        {Rect(10, -5, 300, 200), {1280, 800}, {10, 0}},
        {Rect(10, 790, 300, 200), {1280, 800}, {10, 600}},
        // A 2560 x 1600 screen at scale 2 is still 1280 x 800 units.
        {Rect(1275, 795, 300, 200), {1280, 800}, {980, 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before.x << "," << c.before.y);
        // Dropping the list gives each row a new, closed window instead of the one the row before
        // left open.
        RovOziv::BaseWindow::DestroyAllWindows();
        RovOziv::BaseWindow::screenSize = c.screen;
        auto window = RovOziv::BaseWindow::GetWindow<SampleWindow>();
        window->windowRect = c.before;
        window->Open();
        EXPECT_TRUE(window->isOpen);
        EXPECT_EQ(window->windowRect.x, c.after.x);
        EXPECT_EQ(window->windowRect.y, c.after.y);
        EXPECT_EQ(window->windowRect.width, c.before.width);
    }
}

}  // namespace
