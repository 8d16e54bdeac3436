/*
 * Drives the segment and tile explorer windows through the recording GUI and checks what they do
 * to the level's lists in REMain. A search narrows the rows shown, a click on a row sets the
 * window's selection, and the buttons act on that selection or, for the test toggle, on the whole
 * level. Typed text is followed by a blur, and a frame is run before the rows are read.
 */
#include "editor/SegmentExplorerWindow.h"

#include <gtest/gtest.h>

#include "editor/TileExplorerWindow.h"
#include "tests/editor/ExplorerTestRig.h"

namespace {

using RovOziv::BaseWindow;
using RovOziv::SegmentExplorerWindow;
using RovOziv::TileExplorerWindow;

// Adds nothing to the rig; the name just groups these tests.
class SegmentExplorerWindowTest : public ExplorerTestRig {};

TEST_F(SegmentExplorerWindowTest, SearchMatchesTheStartOfTheNameInAnyCase) {
    AddSegment("Alpha");
    AddSegment("alpine");
    AddSegment("Beta");
    AddSegment("CityOne");
    AddSegment("ParkCity");
    auto explorer = BaseWindow::GetWindow<SegmentExplorerWindow>();
    explorer->Open();
    Frame();
    EXPECT_EQ(RowsUnder("Segment Explorer/list/"), 5);
    Type("Segment Explorer/Search", "al");
    gui().Blur();
    Frame();
    ASSERT_EQ(explorer->Shown().size(), 2u);
    EXPECT_EQ(explorer->Shown()[0]->Name, "Alpha");
    EXPECT_EQ(explorer->Shown()[1]->Name, "alpine");
    EXPECT_EQ(RowsUnder("Segment Explorer/list/"), 2);
    // Only the start counts: "city" finds CityOne, not ParkCity.
    EXPECT_EQ(SegmentExplorerWindow::Search(main->masterSegments, "city").size(), 1u);
    // An empty search matches every name, so the five segments return.
    Type("Segment Explorer/Search", "");
    gui().Blur();
    Frame();
    EXPECT_EQ(explorer->Shown().size(), 5u);
}

// The search leaves only Alpha in view, yet Beta's flag must change too. The first click turns
// both on and the second turns both off.
TEST_F(SegmentExplorerWindowTest, ToggleTestAllCoversTheLevelNotOnlyTheSearch) {
    auto a = AddSegment("Alpha");
    auto b = AddSegment("Beta");
    auto explorer = BaseWindow::GetWindow<SegmentExplorerWindow>();
    explorer->Open();
    Type("Segment Explorer/Search", "al");
    gui().Blur();
    Click("Segment Explorer/ToggleAll");
    EXPECT_TRUE(a->ShouldTest);
    EXPECT_TRUE(b->ShouldTest);
    Click("Segment Explorer/ToggleAll");
    EXPECT_FALSE(a->ShouldTest);
    EXPECT_FALSE(b->ShouldTest);
    // One row's tick.
    Click("Segment Explorer/list/Alpha/Test");
    EXPECT_TRUE(a->ShouldTest);
    EXPECT_FALSE(b->ShouldTest);
}

TEST_F(SegmentExplorerWindowTest, AddAndDeleteActOnTheSelectionOnce) {
    AddSegment("Alpha");
    auto beta = AddSegment("Beta");
    auto explorer = BaseWindow::GetWindow<SegmentExplorerWindow>();
    explorer->Open();
    Frame();
    // Nothing selected: the buttons do nothing.
    Click("Segment Explorer/Delete");
    EXPECT_EQ(main->masterSegments.size(), 2u);
    Click("Segment Explorer/list/Beta/row");
    EXPECT_EQ(explorer->selectedSegment, beta);
    Click("Segment Explorer/Add");
    ASSERT_EQ(main->workspaceSegments.size(), 1u);
    EXPECT_EQ(main->workspaceSegments[0], beta);
    Click("Segment Explorer/Delete");
    ASSERT_EQ(main->masterSegments.size(), 1u);
    EXPECT_EQ(main->masterSegments[0]->Name, "Alpha");
    // Deleting also clears the window's selection. Without that, the second Delete below would act
    // on a segment that has already left the level.
    EXPECT_EQ(explorer->selectedSegment, nullptr);
    Click("Segment Explorer/Delete");
    EXPECT_EQ(main->masterSegments.size(), 1u);
}

TEST_F(SegmentExplorerWindowTest, TileExplorerAddsToTheSelectedSegmentAndForgetsADeletedTile) {
    auto segment = AddSegment("Road");
    auto grass = AddTile("Grass");
    AddTile("Gravel");
    AddTile("Sand");
    main->AddToWorkspace(segment);
    // The tile explorer adds to whatever segment is selected in the hierarchy, so the segment has
    // to be selected before AddToSegment is clicked.
    main->SetSelectedHeirarchyObject(segment.get());
    auto explorer = BaseWindow::GetWindow<TileExplorerWindow>();
    explorer->Open();
    Type("Tile Explorer/Search", "GR");
    gui().Blur();
    Frame();
    // "GR" matches Grass and Gravel regardless of case, but not Sand.
    EXPECT_EQ(RowsUnder("Tile Explorer/list/"), 2);
    Click("Tile Explorer/list/Grass");
    Click("Tile Explorer/AddToSegment");
    ASSERT_EQ(segment->tiles.size(), 1u);
    EXPECT_EQ(segment->tiles[0], grass);
    // A tile in use asks first; the selection is gone either way.
    Click("Tile Explorer/Delete");
    EXPECT_EQ(explorer->selectedTile, nullptr);
    ASSERT_FALSE(main->dialogs.empty());
    // The question names the segment that uses the tile, so the user can see what the delete would
    // affect.
    EXPECT_NE(main->dialogs.front().message.find("Road"), std::string::npos);
}

}  // namespace
