/*
 * Runs the popup one GUI pass at a time to check how it opens, picks, closes and copes with a bad
 * index. The popup keeps its open state and index between passes, so a click changes the state in
 * one pass and the next pass draws the result.
 */
#include "editor/GUIPopup.h"

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/RecordingGui.h"

namespace {

const std::vector<std::string> Entries{"A", "B", "C"};

int Pass(RecordingGui& gui, GUIPopup& popup, const std::vector<std::string>& items = Entries) {
    gui.BeginPass();
    int index = popup.List(gui, "Theme", items);
    gui.EndPass();
    return index;
}

TEST(GUIPopupTest, OpensOnItsButtonPicksAnEntryAndClosesOnARelease) {
    RecordingGui gui;
    GUIPopup popup;
    popup.selectedItemIndex = 1;
    EXPECT_EQ(Pass(gui, popup), 1);
    ASSERT_NE(gui.Find("Theme"), nullptr);
    EXPECT_EQ(gui.Find("Theme")->text, "B");

    gui.Click("Theme");
    Pass(gui, popup);
    EXPECT_TRUE(popup.IsOpen());
    Pass(gui, popup);
    ASSERT_NE(gui.Find("Theme/list"), nullptr);
    // While open, the list takes the place of the button, so the button's path is gone.
    EXPECT_EQ(gui.Find("Theme"), nullptr);

    gui.Click("Theme/list/C");
    EXPECT_EQ(Pass(gui, popup), 2);
    EXPECT_FALSE(popup.IsOpen());

    // Opened again, a release elsewhere closes it unchanged.
    gui.Click("Theme");
    Pass(gui, popup);
    ASSERT_TRUE(popup.IsOpen());
    // This release hits no entry, so the index 2 picked earlier has to survive.
    gui.ReleaseMouse();
    EXPECT_EQ(Pass(gui, popup), 2);
    EXPECT_FALSE(popup.IsOpen());
}

TEST(GUIPopupTest, AnIndexOutsideTheEntriesShowsTheNearestAndLogsOnce) {
    struct Case {
        int index;
        const char* shown;
    };
    const Case cases[] = {{7, "C"}, {-2, "A"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        int warnings = 0;
        LogListener listener([&warnings](const LogEntry& e) { warnings += e.level == LogLevel::Warning; });
        RecordingGui gui;
        GUIPopup popup;
        popup.selectedItemIndex = c.index;
        // The bad index is returned as it was and just the shown text is clamped: 7 shows C, the
        // last of three. The second pass must not log again.
        EXPECT_EQ(Pass(gui, popup), c.index);
        Pass(gui, popup);
        EXPECT_EQ(gui.Find("Theme")->text, c.shown);
        EXPECT_EQ(warnings, 1);
    }
    RecordingGui gui;
    GUIPopup empty;
    EXPECT_EQ(Pass(gui, empty, {}), 0);
    EXPECT_EQ(gui.Find("Theme")->text, "");
}

}  // namespace
