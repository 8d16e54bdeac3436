/*
 * Tests the dialogs that create segments and tiles and rename them, along with the name rules. The
 * tests open a dialog, type into its box, press its button and then look at the controller's lists
 * or the dialog's conflict state. Names are refused when blank, when they hold control characters
 * or when they are in use.
 */
#include "editor/CreateSegmentDialog.h"

#include <gtest/gtest.h>

#include "editor/CreateTileDialog.h"
#include "editor/NameRules.h"
#include "editor/RenameDialog.h"
#include "tests/editor/ExplorerTestRig.h"

namespace {

using RovOziv::BaseWindow;

class NameDialogsTest : public ExplorerTestRig {};

TEST_F(NameDialogsTest, ProposedNameThatExistsConflictsOnCreateAndNothingIsMade) {
    AddSegment("New Segment 1");
    AddSegment("Other");
    main->DeleteSegment(main->masterSegments[1].get());  // one left: the proposal is "New Segment 1"
    auto dialog = BaseWindow::GetWindow<RovOziv::CreateSegmentDialog>();
    dialog->Open();
    // The proposed number follows the count of segments, not the names in use, so after a deletion
    // it can meet an existing name.
    EXPECT_EQ(dialog->newSegmentName, "New Segment 1");
    EXPECT_FALSE(dialog->isConflicting);  // Open runs no check
    Click("Create Segment/Create");
    EXPECT_TRUE(dialog->isConflicting);
    EXPECT_EQ(gui().Find("Create Segment/label0")->text, "Name already in use.");
    EXPECT_EQ(main->masterSegments.size(), 1u);
    EXPECT_TRUE(dialog->isOpen);
    Type("Create Segment/Name", "Fresh");
    gui().Blur();
    Click("Create Segment/Create");
    ASSERT_EQ(main->masterSegments.size(), 2u);
    EXPECT_EQ(main->masterSegments.back()->Name, "Fresh");
    Frame();
    EXPECT_FALSE(dialog->isOpen);
}

TEST_F(NameDialogsTest, EmptyBlankAndControlCharacterNamesAreRefused) {
    // The match is exact, which is why "taken" is accepted in the table below while "Taken" is
    // not.
    auto taken = [](const std::string& name) { return name == "Taken"; };
    struct Case {
        std::string name;
        const char* refusal;
    };
    // Spaces alone count as empty. Quotes and backslashes are allowed, and a null refusal marks a
    // name that must pass.
    const Case cases[] = {{"", NameRules::Empty},          {"   ", NameRules::Empty},
                          {"a\tb", NameRules::ControlCharacters}, {"line\nbreak", NameRules::ControlCharacters},
                          {"Taken", NameRules::InUse},     {"taken", nullptr},
                          {"Quote \"and\" \\", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<std::string> problem = NameRules::Problem(c.name, taken);
        if (c.refusal) EXPECT_EQ(problem, std::optional<std::string>(c.refusal));
        else EXPECT_FALSE(problem);
    }
    auto tiles = BaseWindow::GetWindow<RovOziv::CreateTileDialog>();
    tiles->Open();
    Type("Create Tile/Name", "  ");
    gui().Blur();
    Click("Create Tile/Create");
    EXPECT_TRUE(main->masterTiles.empty());
    // The dialog has to report the same refusal as the rule itself and leave the tile list alone.
    EXPECT_EQ(tiles->problem, NameRules::Empty);
}

TEST_F(NameDialogsTest, CreateTileGoesIntoTheSegmentItWasOpenedFor) {
    auto segment = AddSegment("Road");
    auto dialog = BaseWindow::GetWindow<RovOziv::CreateTileDialog>();
    // The dialog gets a raw pointer, so the segment must stay alive until Create has run. The new
    // tile then goes into both the master list and this segment.
    dialog->segmentToAddTo = segment.get();
    dialog->Open();
    EXPECT_EQ(dialog->newSegmentName, "New Tile 0");
    Click("Create Tile/Create");
    ASSERT_EQ(main->masterTiles.size(), 1u);
    ASSERT_EQ(segment->tiles.size(), 1u);
    EXPECT_EQ(segment->tiles[0]->Name, "New Tile 0");
}

TEST_F(NameDialogsTest, RenameRefusesTheUnchangedName) {
    AddTile("Grass");
    AddTile("Sand");
    std::string renamed;
    auto dialog = BaseWindow::GetWindow<RovOziv::RenameDialog>();
    dialog->isTile = true;
    dialog->originalName = "Grass";
    dialog->finishAction = [&renamed](const std::string& name) { renamed = name; };
    dialog->Open();
    // The box still holds "Grass", which is in use by the tile being renamed, so the unchanged
    // name counts as a conflict and finishAction is not run.
    Click("Rename/Rename");
    EXPECT_TRUE(dialog->isConflicting);
    EXPECT_TRUE(renamed.empty());
    Type("Rename/Name", "Sand");
    // Typing runs the check by itself here, with no press of the button.
    EXPECT_TRUE(dialog->isConflicting);
    Type("Rename/Name", "Meadow");
    gui().Blur();
    Click("Rename/Rename");
    // The new name arrives through finishAction, which in this test just records it.
    EXPECT_EQ(renamed, "Meadow");
}

}  // namespace
