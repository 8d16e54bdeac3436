/*
 * Tests the import dialog from the text it is given to the document it hands back. Opening parses
 * the text into entries, the toggles and search box decide which of them count, and Import passes
 * a new document and the overwrite flag to the callback. The last case goes through the controller
 * instead, from a file on disk to the merged tile list.
 */
#include "editor/ImportDialog.h"

#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/editor/ExplorerTestRig.h"

namespace {

using RovOziv::BaseWindow;
using RovOziv::ImportDialog;

// Two names contain "city" in different places and the third entry has no name, which gives the
// search and the refusal something to act on.
const char* const ThreeTiles = R"({"FileName":"TileDataFile","Tiles":[
  {"Name":"CityOne","Type":"Run"},{"Name":"ParkCity","Type":"Run"},{"Type":"Run"}]})";

class ImportDialogTest : public ExplorerTestRig {
protected:
    std::shared_ptr<ImportDialog> Opened() {
        auto dialog = BaseWindow::GetWindow<ImportDialog>();
        std::string error;
        EXPECT_TRUE(dialog->Open("Import Tiles", ThreeTiles, false,
                                 [this](const std::string& text, bool overwrite) {
                                     handedBack = text;
                                     overwritten = overwrite;
                                     ++calls;
                                 },
                                 error));
        // Opening alone draws nothing, so these frames are needed before a test looks up the
        // dialog's controls.
        Frame();
        return dialog;
    }
    // Parsing throws if the text handed back is not JSON or has no Tiles, so a malformed result
    // fails the test. A nameless entry would show up as an empty string.
    std::vector<std::string> HandedNames() const {
        std::vector<std::string> names;
        const nlohmann::json document = nlohmann::json::parse(handedBack);
        for (const auto& node : document.at("Tiles")) names.push_back(node.value("Name", ""));
        return names;
    }
    std::string handedBack;
    bool overwritten = false;
    int calls = 0;
};

TEST_F(ImportDialogTest, ToggleAllStartsOffAndOnlyListedTickedEntriesAreHandedBack) {
    auto dialog = Opened();
    EXPECT_EQ(gui().Find("Import Tiles/ToggleAll")->text, "Toggle All Off");
    // Entries start unticked while the button reads "Toggle All Off", so the first click leaves
    // them off and the second ticks them.
    Click("Import Tiles/ToggleAll");
    EXPECT_FALSE(dialog->jsonData[0]->shouldImport);
    EXPECT_EQ(gui().Find("Import Tiles/ToggleAll")->text, "Toggle All On");
    Click("Import Tiles/ToggleAll");
    EXPECT_TRUE(dialog->jsonData[0]->shouldImport);
    EXPECT_TRUE(dialog->jsonData[1]->shouldImport);
    // The nameless entry is shown refused and stays unticked.
    EXPECT_FALSE(dialog->jsonData[2]->shouldImport);
    EXPECT_FALSE(gui().Find("Import Tiles/list/2/Import")->enabled);

    // "city" is found anywhere in the name; then "one" hides ParkCity, ticked or not.
    Type("Import Tiles/Search", "city");
    EXPECT_EQ(dialog->importDataList.size(), 2u);
    // The capitals show that case is ignored. ParkCity is still ticked but no longer listed, so it
    // must be absent from the result.
    Type("Import Tiles/Search", "ONE");
    gui().Blur();
    ASSERT_EQ(dialog->importDataList.size(), 1u);
    Click("Import Tiles/Overwrite");
    Click("Import Tiles/Import");
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(overwritten);
    EXPECT_EQ(HandedNames(), std::vector<std::string>{"CityOne"});
    EXPECT_FALSE(dialog->isOpen);
}

TEST_F(ImportDialogTest, NothingTickedHandsBackAnEmptyList) {
    Opened();
    Click("Import Tiles/Import");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(handedBack, "{\"Tiles\": []}");
}

TEST_F(ImportDialogTest, ATextThatIsNotALevelDocumentKeepsTheDialogClosed) {
    auto dialog = BaseWindow::GetWindow<ImportDialog>();
    // In turn: JSON cut short, valid JSON whose root is not an object, and no text.
    for (const char* text : {"{\"Tiles\":", "[1,2]", ""}) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(dialog->Open("Import Tiles", text, false, {}, error));
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(dialog->isOpen);
    }
}

TEST_F(ImportDialogTest, ForceOverwriteReachesTheControllersMerge) {
    AddTile("CityOne");
    const std::string file = (user / "import.json").string();
    {
        // The stream is a temporary, so the file is written and closed before the controller reads
        // it.
        std::ofstream(file) << R"({"FileName":"TileDataFile","Tiles":[{"Name":"CityOne","Type":"CornerLeft","typeVariation":"0",
          "Powerups":[],"Obstacles":[],"CoinLocations":[],"CoinSetData":[],"CoinCurveData":[],"CameraEffect":""}]})";
    }
    main->OnFileSelected(file);
    auto dialog = BaseWindow::GetWindow<ImportDialog>();
    ASSERT_TRUE(dialog->isOpen);
    Frame();
    Click("Import Tiles/ToggleAll");
    // Two clicks are needed, as the first one only switches everything off.
    Click("Import Tiles/ToggleAll");
    Click("Import Tiles/Overwrite");
    Click("Import Tiles/Import");
    // One tile with the new type means the imported one replaced its namesake and was not added
    // beside it.
    ASSERT_EQ(main->masterTiles.size(), 1u);
    EXPECT_EQ(main->masterTiles[0]->Type(), EnCellType::CornerLeft);
}

}  // namespace
