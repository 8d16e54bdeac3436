/*
 * Checks where rows of controls land inside a fixed panel, with a GUI that runs without a window.
 * Each test draws one frame: the setup opens it, the test lays out controls and reads back their
 * rectangles, and the teardown renders it.
 */
#include "desktop/WindowGui.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The layout of controls in a fixed panel, one frame without a window.
class WindowGuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gui.InitHeadless());
        gui.BeginFrame(1280, 800);
    }
    void TearDown() override { gui.Render(); }

    // A labelled number box as the editor's vector rows draw it, each in a row of its own.
    Rect Box(const std::string& name) {
        gui.BeginHorizontal();
        gui.Label(name + ":");
        gui.TextArea(name, "0", 40);
        // Read before the row is closed, while the text box is still the last control laid out.
        const Rect box = gui.LastRect();
        gui.EndHorizontal();
        return box;
    }

    WindowGui gui;
};

TEST_F(WindowGuiTest, AVectorsThreeBoxesStandOnOneRowAndTheOuterRowEndsAfterThem) {
    gui.BeginArea("Inspector", {700, 100, 400, 300}, true);
    gui.BeginHorizontal();
    gui.Label("Position");
    // The three calls run left to right as declared, so the boxes are laid out in the order X, Y,
    // Z.
    const Rect x = Box("X"), y = Box("Y"), z = Box("Z");
    gui.EndHorizontal();
    gui.Label("Next");
    const Rect next = gui.LastRect();
    gui.EndArea();
    EXPECT_FLOAT_EQ(y.y, x.y);
    EXPECT_FLOAT_EQ(z.y, x.y);
    EXPECT_GT(y.x, x.x + x.width);
    EXPECT_GT(z.x, y.x + y.width);
    EXPECT_GT(next.y, x.y + x.height - 0.5f) << "the label after the row starts a new line";
}

TEST_F(WindowGuiTest, ARowWiderThanTheColumnWrapsInsideIt) {
    const float width = 270;
    gui.BeginArea("Segment Inspector", {740, 100, width, 300}, true);
    gui.BeginHorizontal();
    gui.Label("Min Spawn:");
    gui.TextArea("Min Spawn", "0", 40);
    const Rect first = gui.LastRect();
    gui.Space(40);
    gui.Label("Max Spawn:");
    gui.TextArea("Max Spawn", "0", 40);
    const Rect second = gui.LastRect();
    gui.Label("Editor Use Only:");
    gui.Toggle("Editor Use Only", "", false);
    gui.Label("Spawn Random Tokens:");
    gui.Toggle("Spawn Random Tokens", "", false);
    const Rect last = gui.LastRect();
    gui.EndHorizontal();
    gui.EndArea();
    // Rectangles are relative to the area, so the right edge is held against 270 and not against
    // 740 + 270.
    for (const Rect& r : {first, second, last}) EXPECT_LE(r.x + r.width, width) << r.x;
    EXPECT_GT(last.y, first.y);
}

}  // namespace
