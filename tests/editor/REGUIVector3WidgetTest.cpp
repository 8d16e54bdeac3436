/*
 * Checks the row of three number boxes that edits a position. The row keeps its own position,
 * takes a new one from Position or from a committed box, and calls OnPositionChanged only for the
 * latter.
 */
#include "editor/REGUIVector3Widget.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/RecordingGui.h"

namespace {

void Pass(RecordingGui& gui, REGUIVector3Widget& row) {
    gui.BeginPass();
    gui.PushId("Position");
    row.OnDraw(gui);
    gui.PopId();
    gui.EndPass();
}

TEST(REGUIVector3WidgetTest, EachCommittedBoxGivesOneNoticeWithThePositionSoFar) {
    RecordingGui gui;
    REGUIVector3Widget row;
    row.Position(Vector3(1, 2, 3));
    std::vector<Vector3> notices;
    row.OnPositionChanged = [&notices](Vector3 p) { notices.push_back(p); };
    Pass(gui, row);
    EXPECT_TRUE(notices.empty());

    gui.Type("Position/Y", "5");
    gui.PressEnter();
    Pass(gui, row);
    // The second pass has nothing new to commit and must not repeat the notice.
    Pass(gui, row);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].x, 1.0f);
    EXPECT_EQ(notices[0].y, 5.0f);
    EXPECT_EQ(notices[0].z, 3.0f);

    // A refused text gives no notice.
    gui.Type("Position/Z", "abc");
    gui.PressEnter();
    Pass(gui, row);
    EXPECT_EQ(notices.size(), 1u);
    EXPECT_EQ(row.Position().z, 3.0f);
}

TEST(REGUIVector3WidgetTest, PositionIgnoresChangesBelowTheTolerance) {
    REGUIVector3Widget row;
    row.Position(Vector3(1, 1, 1));
    // The 9 is a marker that puts the box out of step with the row's position. It survives a
    // change of 0.000001, which shows that the boxes are left alone, and is overwritten once the
    // position really changes.
    row.xWidget.SetValue(9.0f);
    row.Position(Vector3(1.000001f, 1, 1));
    EXPECT_EQ(row.xWidget.GetValue(), 9.0f);
    row.Position(Vector3(2, 1, 1));
    EXPECT_EQ(row.xWidget.GetValue(), 2.0f);
    EXPECT_EQ(row.xWidget.TextString(), "2");
}

}  // namespace
