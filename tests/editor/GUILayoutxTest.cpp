/*
 * Checks the selection list as a function from the old index to the new one: the caller keeps the
 * index and passes it in again on the next pass.
 */
#include "editor/GUILayoutx.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/RecordingGui.h"

namespace {

const std::vector<std::string> Files{"a.json", "b.json", "c.json", "d.json"};

TEST(GUILayoutxTest, ClickSelectsAndDoubleClickReportsOnce) {
    RecordingGui gui;
    std::vector<int> reported;
    auto callback = [&reported](int i) { reported.push_back(i); };
    auto pass = [&](int selected) {
        gui.BeginPass();
        int result = GUILayoutx::SelectionList(gui, "Files", selected, Files, callback);
        gui.EndPass();
        return result;
    };
    EXPECT_EQ(pass(-1), -1);
    gui.Click("Files/c.json");
    EXPECT_EQ(pass(-1), 2);
    // A double click on entry 3: its first press selects, its second reports.
    gui.Click("Files/d.json", 1);
    // The two presses of a double click arrive as separate clicks with counts 1 and 2. The single
    // click on c.json must not be reported either, so the list holds just 3.
    int selected = pass(2);
    EXPECT_EQ(selected, 3);
    gui.Click("Files/d.json", 2);
    EXPECT_EQ(pass(selected), 3);
    EXPECT_EQ(reported, std::vector<int>{3});
    EXPECT_TRUE(gui.Find("Files/d.json")->selected);
    EXPECT_FALSE(gui.Find("Files/c.json")->selected);

    // Without a callback a double click changes nothing.
    gui.Click("Files/a.json", 2);
    gui.BeginPass();
    EXPECT_EQ(GUILayoutx::SelectionList(gui, "Files", 3, Files), 3);
    gui.EndPass();
}

}  // namespace
