/*
 * Drives a live REMain component inside a stepping engine, with level files in the test's user
 * folder, and judges it by its lists, its dialogs and the bytes on disk. A typical test writes a
 * pair of files, selects the level, adds the component and steps one frame, then calls the
 * controller as the interface would. Work that the editor defers takes effect in the next
 * engine.Step, so the steps between calls and checks matter. REMain's static members and
 * RELevelFile::failWriteStep outlive a single editor: tests use the first to pass from one editor
 * to the next, and must reset the second after each forced failure. The later pair tests add
 * helpers for damaged, half-written and renamed pairs.
 */
#include "editor/REMain.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "core/GameConstants.h"
#include "editor/ImportDialog.h"
#include "core/TempData.h"
#include "editor/REDataStore.h"
#include "editor/REUtility.h"
#include "editor/testplay/AutoLoadInForBuild.h"
#include "engine/BoxCollider.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/TextResources.h"
#include "runner/KVSegmentLoader.h"
#include "runner/KVTileLoader.h"
#include "tests/EmptyTestScene.h"
#include "tests/editor/EditorSceneFixture.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestDataDir.h"

namespace fs = std::filesystem;

namespace {

// A workspace object that records what the controller asked of it.
class RecordingSegment : public RESegmentInstance {
public:
    // The overrides do not call the base class, so these counters and placedAt show the
    // controller's calls alone. gained minus lost is 1 for an object that has focus and 0 for one
    // that does not.
    int gained = 0;
    int lost = 0;
    int refreshed = 0;
    int updates = 0;
    // No workspace slot has a negative x, so -1 tells an object that was never placed from one
    // placed at the origin.
    Vector3 placedAt{-1, -1, -1};
    void OnGainedFocusInHeirarchy() override { ++gained; }
    void OnLostFocusInHeirarchy() override { ++lost; }
    // Both ways of placing an object write the same field, so a test does not depend on whether
    // the workspace added it or moved it.
    void SetPosition(Vector3 p) override { placedAt = p; }
    void AddToScene(Transform*, Vector3 p) override { placedAt = p; }
    void Refresh() override { ++refreshed; }
    void Update(float) override { ++updates; }
};

// Tests compare the tile file with this text byte for byte to show that nothing was written, so
// its layout matters as well as its values.
const char* const SmallTiles = R"({"FileName":"TileDataFile","Version":1,"Tiles":[
  {"Name":"A","Type":"Run","typeVariation":"0","Powerups":[],"Obstacles":[],"CoinLocations":[],"CoinSetData":[],"CoinCurveData":[],"CameraEffect":""},
  {"Name":"B","Type":"Run","typeVariation":"0","Powerups":[],"Obstacles":[],"CoinLocations":[],"CoinSetData":[],"CoinCurveData":[],"CameraEffect":""}]})";
// Segment "S" uses both tiles, in the order A, B; the tests on deleting, importing and skipping
// count on that. The text carries no save stamp.
const char* const SmallSegments = R"({"FileName":"SegmentDataFile","Version":1,"Level":"default","Segments":[
  {"Name":"S","ShouldTest":"False","EditorDev":"False","RandomTokenSpawning":"True","MaxPolyCount":0,"location":"City",
   "Tiles":["A","B"],"MinSpawnDistance":"0","MaxSpawnDistance":"0","TimeUntilNextAllowed":"0"}]})";

class REMainTest : public EditorSceneFixture {
protected:

    fs::path Levels() const { return user / "levels"; }

    // An editor on the small pair in <user>/levels (or the built-in course without it).
    REMain& OpenEditor(bool withPair = true) {
        // Without the pair, files already in the folder are left alone. OpenOn relies on this to
        // open files of its own.
        if (withPair) {
            WriteFile(Levels() / "ServerData_tiles.json", SmallTiles);
            WriteFile(Levels() / "ServerData_segments.json", SmallSegments);
        }
        // The level has to be selected before the component is created, since the choice is kept
        // in REMain's static session and not passed to the object.
        REMain::SelectLevel(Levels().string(), "ServerData");
        GameObject* go = GameObject::Create("Editor", nullptr);
        REMain* main = go->AddComponent<REMain>();
        // Callers read the loaded lists straight away, so the frame in which the editor opens its
        // level has to pass here. The scene owns the component; the returned reference ends with
        // it.
        engine.Step(1.0f / 60);
        return *main;
    }
};

TEST_F(REMainTest, OpensThePairOrTheBuiltInCourse) {
    {
        REMain& main = OpenEditor(false);
        EXPECT_GT(main.masterSegments.size(), 10u);
        // The built-in course counts as unchanged although no file holds it yet.
        EXPECT_FALSE(main.HasUnsavedChanges());
        // The first save creates the pair.
        ASSERT_TRUE(main.Save(false));
        EXPECT_TRUE(fs::exists(Levels() / "ServerData_segments.json"));
        main.gameObject().SetActive(false);
        GameObject::Destroy(&main.gameObject());
        // The step lets the destruction take effect before the folder is emptied and a second
        // editor is created.
        engine.Step(1.0f / 60);
    }
    // The save above made a pair of its own, which has to go before the small pair is tried.
    fs::remove_all(Levels());
    REMain& main = OpenEditor(true);
    ASSERT_EQ(main.masterSegments.size(), 1u);
    ASSERT_EQ(main.masterTiles.size(), 2u);
    // Compares pointers, not names: a segment refers to the very record in masterTiles, so an edit
    // to the tile shows in the segment too.
    EXPECT_EQ(main.masterSegments[0]->tiles[1], main.masterTiles[1]);
    EXPECT_EQ(REMain::Instance.Get(), &main);
}

TEST_F(REMainTest, TestingSettingsStartAtTheirValuesUntilAnEditorIsCreated) {
    // These statics are read before an editor exists, because creating one replaces the testing
    // speed, as the last check shows.
    EXPECT_FALSE(REMain::IsInTestingMode);
    EXPECT_FLOAT_EQ(REMain::TestingSpeed, 0.3f);
    EXPECT_EQ(REMain::startingTheme, enCellSubTheme::City1);
    EXPECT_FALSE(REMain::allowThemeSwitching);
    EXPECT_FALSE(REMain::IsIncrementingSpeed);
    OpenEditor();
    EXPECT_FLOAT_EQ(REMain::TestingSpeed, GameConstants::GameplayConstants::MinSpeed());
}

TEST_F(REMainTest, TestPlayGetsTheEditsAndTheEditorTakesThemBack) {
    REMain& main = OpenEditor();
    main.CreateNewSegmentInWorkspace("Fresh");
    main.masterSegments.back()->segmentLocation = SegmentSpawnLoc::Park;
    main.masterSegments.back()->tiles.push_back(main.masterTiles[1]);
    // No segment uses "Loose", so it comes back only if the hand-over carries the whole tile list
    // and not just the tiles in use.
    main.CreateNewTileInWorkspace("Loose");
    ASSERT_TRUE(main.StartTest());
    EXPECT_TRUE(REMain::IsInTestingMode);
    // The component still exists at this point, but it has already given up its place as the
    // current editor.
    EXPECT_FALSE(REMain::Instance.Get());
    EXPECT_EQ(TempData::currentSubTheme, REMain::startingTheme);
    EXPECT_TRUE(fs::exists(user / "editor" / "tempeditorfile_segments.json"));
    // The pair itself is untouched: test play saves nothing into it.
    EXPECT_EQ(ReadFile(Levels() / "ServerData_segments.json"), SmallSegments);
    // Plays the return from test play by hand. SelectLevel is left out on purpose: the new editor
    // has to find the level in the static session.
    REMain::IsInTestingMode = false;
    GameObject::Destroy(&main.gameObject());
    engine.Step(1.0f / 60);
    REMain& back = *GameObject::Create("Editor", nullptr)->AddComponent<REMain>();
    engine.Step(1.0f / 60);
    // "S" from the pair and "Fresh" from before the test.
    EXPECT_EQ(back.masterSegments.size(), 2u);
    EXPECT_TRUE(back.GetTileByName("Loose"));
    // The workspace comes back as well as the level: one segment and one loose tile were open in
    // it.
    ASSERT_EQ(back.workspaceSegments.size(), 1u);
    EXPECT_EQ(back.workspaceSegments[0]->Name, "Fresh");
    ASSERT_EQ(back.workspaceTiles.size(), 1u);
    // The pair was never written, so the edits must still count as unsaved after the return.
    EXPECT_TRUE(back.HasUnsavedChanges());
}

TEST_F(REMainTest, PendingOperationsRunNewestFirstAndOneThatThrowsIsDropped) {
    REMain& main = OpenEditor();
    std::vector<std::string> order;
    LogCapture log;
    main.PendingGUIOperations.push_back([&] { order.push_back("A"); });
    main.PendingGUIOperations.push_back([&] {
        order.push_back("B");
        // The exception must reach neither the engine nor the operations still waiting: "A" runs
        // after this one.
        throw std::runtime_error("broken widget");
    });
    main.PendingGUIOperations.push_back([&] {
        order.push_back("C");
        // Queued while the loop runs: waits for the next frame.
        main.PendingGUIOperations.push_back([&] { order.push_back("D"); });
    });
    engine.Step(1.0f / 60);
    // Newest first gives C, B, A. "D" was appended during this pass and is missing here, which
    // shows that the loop does not take up operations added while it runs.
    EXPECT_EQ(order, (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_TRUE(log.Contains("broken widget"));
    engine.Step(1.0f / 60);
    EXPECT_EQ(order.back(), "D");
    // The operation that threw is gone too; otherwise it would throw again in each following
    // frame.
    EXPECT_TRUE(main.PendingGUIOperations.empty());
}

TEST_F(REMainTest, SelectionRules) {
    REMain& main = OpenEditor();
    struct Case {
        const char* name;
        std::vector<int> selectedBefore;
        int clicked;
        bool control;
        std::vector<int> selectedAfter;
    };
    const Case cases[] = {
        {"click the only selected keeps it", {0}, 0, false, {0}},
        {"control-click a selected one unselects it", {0}, 0, true, {}},
        {"control-click another adds it", {0}, 1, true, {0, 1}},
        {"click another replaces the selection", {0, 1}, 2, false, {2}},
        {"click one of several selected keeps only it", {0, 1}, 1, false, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The controller keeps raw pointers to these stack objects, so the selection must be
        // emptied before they go out of scope at the end of the round.
        RecordingSegment objects[3];
        main.commandControlHeld = false;
        main.UnselectAllObjects();
        for (int i : c.selectedBefore) {
            // With control held each click adds to the selection, which is how several objects get
            // selected before the click under test.
            main.commandControlHeld = true;
            main.SetSelectedHeirarchyObject(&objects[i]);
        }
        main.commandControlHeld = c.control;
        main.SetSelectedHeirarchyObject(&objects[c.clicked]);
        std::vector<int> after;
        // Indices are collected in selection order, so {0, 1} also requires that object 0 was
        // selected first.
        for (REBaseInstance* o : main.selectedHierarchyObjects)
            for (int i = 0; i < 3; ++i)
                if (o == &objects[i]) after.push_back(i);
        EXPECT_EQ(after, c.selectedAfter);
        for (int i = 0; i < 3; ++i) {
            bool in = std::find(after.begin(), after.end(), i) != after.end();
            EXPECT_EQ(objects[i].selected, in);
            // Focus calls have to balance. In the case that replaces {0, 1} with 2, objects 0 and
            // 1 have gained and lost once each, giving 0, and object 2 has gained once, giving 1.
            EXPECT_EQ(objects[i].gained - objects[i].lost, in ? 1 : 0);
        }
        main.commandControlHeld = false;
        main.UnselectAllObjects();
    }
}

TEST_F(REMainTest, AClickInTheViewSelectsNextFrameUnlessTheGuiTookItOrTheObjectIsGone) {
    REMain& main = OpenEditor();
    // The pointer in the open view, away from the panels.
    Input::QueueMouseMove({Device::ScreenWidth() * 0.6f, Device::ScreenHeight() * 0.5f});
    engine.Step(1.0f / 60);
    GameObject* model = GameObject::Create("Model");
    model->AddComponent<BoxCollider>();
    auto segment = std::make_shared<RecordingSegment>();
    // Ties the model to the segment without keeping the segment alive: the test's own pointer
    // decides how long it lives, which the last part depends on.
    REUtility::ApplyMouseSelectors(model, segment);
    RESelectableObject& target = *model->GetComponent<RESelectableObject>();

    main.HasInteractedWithGUILastFrame = true;  // the click landed on a window
    main.ScheduleSelectHeirarchyObject(target);
    engine.Step(1.0f / 60);
    // The request is dropped, not put off: the flag belongs to the frame in which the click was
    // made.
    EXPECT_TRUE(main.selectedHierarchyObjects.empty());

    main.ScheduleSelectHeirarchyObject(target);
    EXPECT_TRUE(main.selectedHierarchyObjects.empty());  // not before the next frame
    engine.Step(1.0f / 60);
    ASSERT_EQ(main.selectedHierarchyObjects.size(), 1u);
    EXPECT_EQ(main.selectedHierarchyObjects[0], segment.get());
    // The list holds raw pointers, so the segment is unselected while it still exists.
    main.UnselectAllObjects();

    main.ScheduleSelectHeirarchyObject(target);
    segment.reset();  // dropped before the frame ran
    engine.Step(1.0f / 60);
    EXPECT_TRUE(main.selectedHierarchyObjects.empty());
    LogCapture log;
    // Here the object is gone before the click is even scheduled. Nothing may be selected, and
    // exactly one error is logged.
    main.ScheduleSelectHeirarchyObject(target);
    engine.Step(1.0f / 60);
    EXPECT_TRUE(main.selectedHierarchyObjects.empty());
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1u);
}

TEST_F(REMainTest, TheDataStoreNoticesAreHeardWhileTheEditorLivesAndClearedForTestPlay) {
    REDataStore& store = REDataStore::Instance();
    // The store is a singleton and may have listeners besides the editor, so this count is
    // compared with its starting value.
    const std::size_t before = store.OnDeleteResponse.ListenerCount();
    {
        REMain& main = OpenEditor();
        EXPECT_EQ(store.OnDeleteResponse.ListenerCount(), before + 1);
        EXPECT_EQ(store.OnRenameSuccess.ListenerCount(), 1u);
        GameObject::Destroy(&main.gameObject());
        // The listeners must go with the component; one left behind would be called on a destroyed
        // editor.
        engine.Step(1.0f / 60);
    }
    EXPECT_EQ(store.OnDeleteResponse.ListenerCount(), before);
    EXPECT_EQ(store.OnTileLoad.ListenerCount(), 0u);

    REMain& main = OpenEditor();
    // Test play removes the listeners at once, while the editor object still exists.
    ASSERT_TRUE(main.StartTest());
    EXPECT_EQ(store.OnSegmentLoad.ListenerCount(), 0u);
}

TEST_F(REMainTest, WorkspaceLaysSegmentsThenFreeTilesAndRefreshesThem) {
    REMain& main = OpenEditor();
    std::vector<std::shared_ptr<RecordingSegment>> segments;
    for (int i = 0; i < 3; ++i) {
        auto s = std::make_shared<RecordingSegment>();
        s->Name = "W" + std::to_string(i);
        main.masterSegments.push_back(s);
        // The segments go in before the tile, but the layout would be the same the other way
        // round, since free tiles are placed after the segments.
        main.AddToWorkspace(std::shared_ptr<RESegmentInstance>(s));
        segments.push_back(s);
    }
    main.AddToWorkspace(main.masterTiles[0]);
    LogCapture log;
    // Adding a segment twice is answered with a log line and leaves the list at three.
    main.AddToWorkspace(std::shared_ptr<RESegmentInstance>(segments[0]));
    EXPECT_TRUE(log.Contains("Workspace already contains this segment: W0"));
    ASSERT_EQ(main.workspaceSegments.size(), 3u);
    engine.Step(1.0f / 60);
    // Each segment here takes one slot of 79.98, so segment i stands at i * 79.98: 0, 79.98 and
    // 159.96. The free tile follows at 3 * 79.98 = 239.94.
    EXPECT_FLOAT_EQ(segments[0]->placedAt.x, 0.0f);
    EXPECT_FLOAT_EQ(segments[1]->placedAt.x, 79.98f);
    EXPECT_FLOAT_EQ(segments[2]->placedAt.x, 159.96f);
    EXPECT_FLOAT_EQ(main.workspaceTiles[0]->GetWorldPosition().x, 239.94f);
    // One refresh serves all four additions, and the flag is cleared afterwards so the next frame
    // does not lay out the workspace again.
    EXPECT_EQ(segments[1]->refreshed, 1);
    EXPECT_FALSE(main.requiresRefresh);
    // Removing the first moves the rest up on the next refresh.
    main.RemoveFromWorkspace(segments[0].get());
    engine.Step(1.0f / 60);
    EXPECT_FLOAT_EQ(segments[1]->placedAt.x, 0.0f);
    // Two segments remain, so the tile moves up to 2 * 79.98 = 159.96.
    EXPECT_FLOAT_EQ(main.workspaceTiles[0]->GetWorldPosition().x, 159.96f);
    // The selected object gets its per-frame update.
    main.SetSelectedHeirarchyObject(segments[2].get());
    engine.Step(1.0f / 60);
    EXPECT_EQ(segments[2]->updates, 1);
}

TEST_F(REMainTest, SegmentImportCountsEachFailureAndMergesTheRest) {
    REMain& main = OpenEditor();
    RESegmentInstance* existing = main.GetSegmentByName("S");
    LogCapture log;
    // Three of the four elements fail, each for a different reason: "Lost" names a tile that does
    // not exist, "S" is already there and overwrite is off, and the third has an empty name. "New"
    // must still get in.
    main.ImportSegments(R"({"FileName":"SegmentDataFile","Segments":[
        {"Name":"Lost","location":"Park","Tiles":["A","Missing"]},
        {"Name":"S","location":"Park","Tiles":["A"]},
        {"Name":"","Tiles":["A"]},
        {"Name":"New","location":"Park","Tiles":["B","A"]}]})",
                        false);
    EXPECT_TRUE(log.Contains("Import failed on 3 segments.\n1 segments failed due to not finding tiles in current tile list.\n"
                             "1 segments failed because overwrite was not enabled in import window\n"
                             "1 segments failed because they have no name"));
    ASSERT_FALSE(main.dialogs.empty());
    // The dialog gives the total alone; the count for each reason is in the log.
    EXPECT_EQ(main.dialogs.front().message, "Could not import 3 segments. Check \"LOGS\" for more details.");
    ASSERT_EQ(main.masterSegments.size(), 2u);
    EXPECT_EQ(main.masterSegments[1]->Name, "New");
    // The refused element asked for Park, so City shows that no part of it was applied.
    EXPECT_EQ(existing->segmentLocation, SegmentSpawnLoc::City);
    // With overwrite the same segment object takes every member the element gives.
    main.dialogs.clear();
    main.ImportSegments(R"({"Segments":[{"Name":"S","location":"Park","EditorDev":"True","RandomTokenSpawning":"False","Tiles":["B"]}]})",
                        true);
    EXPECT_TRUE(main.dialogs.empty());
    // Overwriting fills the existing object instead of replacing it, so pointers held elsewhere,
    // for example in the workspace, stay valid.
    EXPECT_EQ(main.GetSegmentByName("S"), existing);
    EXPECT_EQ(existing->segmentLocation, SegmentSpawnLoc::Park);
    EXPECT_TRUE(existing->isEditorDevVersion);
    EXPECT_FALSE(existing->shouldSpawnRandomTokens);
    ASSERT_EQ(existing->tiles.size(), 1u);
    // The merged lists stay (no reload) and the safety copy holds them.
    EXPECT_NE(ReadFile(user / "editor" / "tempeditorfile_segments.json").find("\"New\""), std::string::npos);
    // An import changes the lists in memory and the safety copy. The pair itself waits for a save.
    EXPECT_EQ(ReadFile(Levels() / "ServerData_segments.json"), SmallSegments);
}

TEST_F(REMainTest, TileImportRefusesExistingNamesUnlessOverwritingIntoTheSameRecord) {
    REMain& main = OpenEditor();
    // Holding the record itself lets the test tell an overwrite in place from a new record of the
    // same name.
    std::shared_ptr<RETileData> a = main.GetTileByName("A");
    const char* doc = R"({"Tiles":[{"Name":"A","Type":"CornerLeft"},{"Name":"B","Type":"Portal"}]})";
    main.ImportTiles(doc, false);
    ASSERT_EQ(main.dialogs.size(), 1u);
    // Both names exist already, so both elements are refused and neither tile changes.
    EXPECT_EQ(main.dialogs.front().message, "Could not import 2 tiles. Try enabling overwrite and try again.");
    EXPECT_EQ(a->Type(), EnCellType::Run);
    main.dialogs.clear();
    main.ImportTiles(doc, true);
    EXPECT_TRUE(main.dialogs.empty());
    EXPECT_EQ(main.GetTileByName("A"), a);
    EXPECT_EQ(a->Type(), EnCellType::CornerLeft);
    // The segment using the record sees the new values.
    EXPECT_EQ(main.masterSegments[0]->tiles[0]->Type(), EnCellType::CornerLeft);
    // Overwriting adds no second entry: there are still two tiles.
    EXPECT_EQ(main.masterTiles.size(), 2u);
}

TEST_F(REMainTest, ImportFileKindIsParsedNotGuessed) {
    REMain& main = OpenEditor();
    struct Case {
        const char* name;
        std::string text;
        const char* title;
    };
    // The top-level "FileName" decides the kind. The third text has "TileDataFile" only as a
    // tile's name, which would fool a plain text search. The last one has balanced brackets, but
    // its 40 nested arrays go deeper than the parser accepts.
    const Case cases[] = {
        {"tiles", R"({"FileName":"TileDataFile","Tiles":[]})", "Import Tiles"},
        {"segments", R"({"FileName":"SegmentDataFile","Segments":[]})", "Import Segments"},
        {"a name that only mentions a kind", R"({"FileName":"x","Tiles":[{"Name":"TileDataFile"}]})", "Import failed"},
        {"not JSON", "{\"FileName\":", "Import failed"},
        {"too deep", "{\"FileName\":\"TileDataFile\",\"Tiles\":" + std::string(40, '[') + std::string(40, ']') + "}", "Import failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(user / "import.json", c.text);
        main.dialogs.clear();
        auto importDialog = RovOziv::BaseWindow::GetWindow<RovOziv::ImportDialog>();
        // The window object is kept between calls, so its state from the previous case has to be
        // cleared or a refused file could seem to have opened it.
        importDialog->isOpen = false;
        main.OnFileSelected((user / "import.json").string());
        if (std::string(c.title) == "Import failed") {
            ASSERT_EQ(main.dialogs.size(), 1u);
            EXPECT_EQ(main.dialogs.front().title, c.title);
            EXPECT_FALSE(importDialog->isOpen);
        } else {
            // A level file opens the import dialog with its entries.
            EXPECT_TRUE(main.dialogs.empty());
            EXPECT_TRUE(importDialog->isOpen);
            EXPECT_EQ(importDialog->windowName, c.title);
        }
    }
    main.dialogs.clear();
    // A path that exists but cannot be read as a file has to end in the same dialog.
    main.OnFileSelected(user.path().string());  // a folder
    ASSERT_EQ(main.dialogs.size(), 1u);
    EXPECT_EQ(main.dialogs.front().title, "Import failed");
}

TEST_F(REMainTest, CapturedLogKeepsTheLastLinesAndOpensOnErrors) {
    REMain& main = OpenEditor();
    // The list is static and may still hold lines from earlier editors.
    REMain::DebugLogs.clear();
    for (int i = 0; i <= 5000; ++i) main.DebugLogCallback("line " + std::to_string(i), "", RELog::LType::Log);
    ASSERT_EQ(REMain::DebugLogs.size(), 5000u);
    EXPECT_EQ(REMain::DebugLogs.front().Message, "line 1");
    EXPECT_EQ(REMain::DebugLogs.front().ToString(), ">Log : line 1");
    Log::Warning("careful");
    // A warning is recorded but leaves the window closed; the error below opens it.
    EXPECT_FALSE(main.logWindowOpen);
    EXPECT_EQ(REMain::DebugLogs.back().ToString(), ">Warning : careful");
    Log::Error("broken");
    EXPECT_TRUE(main.logWindowOpen);
    // The hook ends with the scene.
    GameObject::Destroy(&main.gameObject());
    engine.Step(1.0f / 60);
    // Counted after the editor is gone. If the hook were still installed, the next warning would
    // add an entry and reach a destroyed object.
    std::size_t before = REMain::DebugLogs.size();
    EXPECT_EQ(REMain::DebugLogs.back().Message, "broken");
    Log::Warning("after the editor");
    EXPECT_EQ(REMain::DebugLogs.size(), before);
}

TEST_F(REMainTest, AFailedWriteStepLeavesTheOldPairAndSaysSo) {
    using Step = RELevelFile::WriteStep;
    // The last two steps matter most: when renaming the segments fails, the new tile file is
    // already in place and has to be taken back, or the two files would no longer belong together.
    for (Step step : {Step::TempWrite, Step::Sync, Step::Backup, Step::RenameTiles, Step::RenameSegments}) {
        SCOPED_TRACE(static_cast<int>(step));
        fs::remove_all(Levels());
        REMain& main = OpenEditor();
        ASSERT_TRUE(main.Save(false));  // a backup exists from here on
        const std::string oldSegments = ReadFile(Levels() / "ServerData_segments.json");
        const std::string oldTiles = ReadFile(Levels() / "ServerData_tiles.json");
        // Changes both files, so a half-finished write would show in at least one of the
        // comparisons below.
        main.CreateNewSegment("Extra")->tiles.push_back(main.masterTiles[0]);
        main.CreateNewTile("C");
        RELevelFile::failWriteStep = step;
        EXPECT_FALSE(main.Save(true));
        // The switch is global and stays set until it is reset; without this line the later save
        // would fail as well.
        RELevelFile::failWriteStep.reset();
        ASSERT_EQ(main.dialogs.size(), 1u);
        EXPECT_EQ(main.dialogs.front().title, "Save failed");
        EXPECT_EQ(ReadFile(Levels() / "ServerData_segments.json"), oldSegments);
        EXPECT_EQ(ReadFile(Levels() / "ServerData_tiles.json"), oldTiles);
        // A failed write also clears away its temporary files.
        for (const auto& entry : fs::directory_iterator(Levels()))
            EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
        EXPECT_TRUE(main.HasUnsavedChanges());
        // The next save goes through and writes the new pair.
        main.dialogs.clear();
        ASSERT_TRUE(main.Save(false));
        EXPECT_NE(ReadFile(Levels() / "ServerData_segments.json").find("Extra"), std::string::npos);
        // The backup holds the pair as it was just before the successful save, so the failed
        // attempt did not disturb it.
        EXPECT_EQ(ReadFile(Levels() / "ServerData_segments.json.bak"), oldSegments);
        GameObject::Destroy(&main.gameObject());
        engine.Step(1.0f / 60);
    }
}

TEST_F(REMainTest, AChangeOnDiskRefusesTheSaveAndKeepsEveryEdit) {
    struct Case {
        const char* name;
        bool pairAtOpen;
        const char* changed;
    };
    // A change to either file counts, and so does a file that appears where there was none: in the
    // third case the editor opened the built-in course and would otherwise write over another
    // person's new file.
    const Case cases[] = {
        {"tile file edited", true, "ServerData_tiles.json"},
        {"segment file edited", true, "ServerData_segments.json"},
        {"pair made since the editor opened", false, "ServerData_tiles.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Levels());
        fs::remove_all(user / "editor");  // no safety copy to offer
        REMain& main = OpenEditor(c.pairAtOpen);
        // Written after the editor has opened, so what it remembers of the disk no longer matches.
        WriteFile(Levels() / c.changed, "{\"someone\":\"else\"}");
        main.CreateNewTile("Mine");
        EXPECT_FALSE(main.Save(true));
        ASSERT_EQ(main.dialogs.size(), 1u);
        EXPECT_EQ(main.dialogs.front().title, "Level changed on disk");
        EXPECT_EQ(ReadFile(Levels() / c.changed), "{\"someone\":\"else\"}");
        EXPECT_TRUE(main.GetTileByName("Mine"));
        EXPECT_TRUE(main.HasUnsavedChanges());
        // Reload asks once more, then takes the files on disk.
        ASSERT_TRUE(main.AnswerDialog("Reload"));
        // The first answer closes its own dialog and opens the confirmation, so there is still
        // just one. Cancelling that keeps the edits.
        ASSERT_EQ(main.dialogs.size(), 1u);
        ASSERT_TRUE(main.AnswerDialog("Cancel"));
        EXPECT_TRUE(main.GetTileByName("Mine"));
        GameObject::Destroy(&main.gameObject());
        engine.Step(1.0f / 60);
    }
}

TEST_F(REMainTest, DeletingAUsedTileAsksThenTakesItOutOfItsSegments) {
    REMain& main = OpenEditor();
    std::shared_ptr<RETileData> a = main.GetTileByName("A");
    // A tile in use is not removed by this call; it only opens the question, and the answer does
    // the work.
    main.DeleteTile(a);
    ASSERT_EQ(main.dialogs.size(), 1u);
    EXPECT_NE(main.dialogs.front().message.find("used by the segments S"), std::string::npos);
    ASSERT_TRUE(main.AnswerDialog("Cancel"));
    EXPECT_TRUE(main.GetTileByName("A"));
    main.DeleteTile(a);
    ASSERT_TRUE(main.AnswerDialog("Delete"));
    EXPECT_FALSE(main.GetTileByName("A"));
    // "S" had A and B; losing A leaves one reference. Had the reference stayed, the save below
    // would be refused for naming a missing tile.
    ASSERT_EQ(main.masterSegments[0]->tiles.size(), 1u);
    ASSERT_TRUE(main.Save(false));
    // The runner loads what was saved.
    KVTileParseResult tiles = KVTileLoader::LoadNonStatic(ReadFile(Levels() / "ServerData_tiles.json"));
    ASSERT_FALSE(tiles.error);
    EXPECT_FALSE(KVSegmentLoader::LoadNonStatic(ReadFile(Levels() / "ServerData_segments.json"), tiles.tiles, false).error);
}

TEST_F(REMainTest, SaveAndTestRefuseASegmentNamingAMissingTile) {
    REMain& main = OpenEditor();
    // This tile hangs on the segment but is not in masterTiles, so the written segments would name
    // a tile that the tile file lacks.
    auto stray = std::make_shared<RETileData>();
    stray->Name = "Stray";
    main.masterSegments[0]->tiles.push_back(stray);
    EXPECT_FALSE(main.Save(false));
    EXPECT_NE(main.dialogs.back().message.find("\"Stray\""), std::string::npos);
    EXPECT_FALSE(main.StartTest());
    EXPECT_FALSE(REMain::IsInTestingMode);
    // The refusal must come before the editor gives up its place; otherwise no current editor
    // would be left to go on working in.
    EXPECT_EQ(REMain::Instance.Get(), &main);
    EXPECT_EQ(ReadFile(Levels() / "ServerData_segments.json"), SmallSegments);
}

TEST_F(REMainTest, ABuildThatOpensIntoTestPlayHandsTheLevelOverWithoutSavingOrChangingTheSubTheme) {
    REMain& main = OpenEditor();
    // Set to something other than the theme being handed over, so the check below can tell whether
    // the value was overwritten. StartTest called directly does overwrite it.
    TempData::currentSubTheme = enCellSubTheme::Park1;
    GameObject::Create("AutoLoadInForBuild", nullptr)->AddComponent<AutoLoadInForBuild>()->theme = enCellSubTheme::WildWest;
    // The component acts by itself during the frames that follow its creation, so the test steps
    // instead of calling it.
    for (int i = 0; i < 3; ++i) engine.Step(1.0f / 60);
    EXPECT_EQ(REMain::startingTheme, enCellSubTheme::WildWest);
    EXPECT_TRUE(REMain::IsInTestingMode);
    EXPECT_FALSE(REMain::Instance.Get());
    EXPECT_EQ(TempData::currentSubTheme, enCellSubTheme::Park1);
    // The level travels as text in the static session, which outlasts the editor that gave up its
    // place.
    ASSERT_TRUE(REMain::session.handOver);
    EXPECT_NE(REMain::session.handOver->segments.find("\"S\""), std::string::npos);
    EXPECT_FALSE(fs::exists(user / "editor" / "tempeditorfile_segments.json")) << "it saves nothing";
    (void)main;
}

TEST_F(REMainTest, ABuildThatOpensIntoTestPlayStaysInTheEditorWhenTheLevelIsRefused) {
    REMain& main = OpenEditor();
    auto stray = std::make_shared<RETileData>();
    stray->Name = "Stray";
    main.masterSegments[0]->tiles.push_back(stray);
    // The same stray tile that makes StartTest fail; the automatic start has to stop at it too and
    // show the dialog.
    GameObject::Create("AutoLoadInForBuild", nullptr)->AddComponent<AutoLoadInForBuild>();
    for (int i = 0; i < 3; ++i) engine.Step(1.0f / 60);
    EXPECT_FALSE(REMain::IsInTestingMode);
    EXPECT_EQ(REMain::Instance.Get(), &main);
    ASSERT_FALSE(main.dialogs.empty());
    EXPECT_EQ(main.dialogs.back().title, "Test failed");
}

TEST_F(REMainTest, AFailedSafetyCopyKeepsTheEditorOpen) {
    REMain& main = OpenEditor();
    // A file where the safety copy's folder should be.
    WriteFile(user / "editor", "not a folder");
    EXPECT_FALSE(main.StartTest());
    EXPECT_FALSE(REMain::IsInTestingMode);
    ASSERT_FALSE(main.dialogs.empty());
    EXPECT_EQ(main.dialogs.back().title, "Test failed");
}

TEST_F(REMainTest, ReadingSwapsOnlyWholeListsAndCountsSkippedTiles) {
    REMain& main = OpenEditor();
    // The segments text is fine and the tiles text breaks off. Neither list may change, because
    // new segments over old tiles would be a mixture.
    EXPECT_FALSE(main.LoadDocuments(SmallSegments, "{\"Tiles\":[", "test"));
    EXPECT_EQ(main.masterTiles.size(), 2u);
    EXPECT_EQ(main.masterSegments.size(), 1u);
    main.dialogs.clear();
    // "A" has a position that is no number and "C" has two coordinates instead of three, so both
    // tiles are left out and "B" remains.
    ASSERT_TRUE(main.LoadDocuments(SmallSegments,
                                   R"({"Tiles":[{"Name":"A","Type":"Run","CoinSetData":[{"Position":"x"}]},{"Name":"B","Type":"Run"},)"
                                   R"({"Name":"C","Type":"Run","CoinCurveData":[{"Position":"1,2"}]}]})",
                                   "test"));
    ASSERT_EQ(main.masterTiles.size(), 1u);
    EXPECT_EQ(main.masterTiles[0]->Name, "B");
    ASSERT_EQ(main.dialogs.size(), 1u);
    EXPECT_EQ(main.dialogs.front().title, "Elements skipped");
    // One dialog names every element left out: both tiles and the segment's reference to "A".
    EXPECT_NE(main.dialogs.front().message.find("3 elements"), std::string::npos) << main.dialogs.front().message;
    EXPECT_NE(main.dialogs.front().message.find("tile 0 \"A\""), std::string::npos);
    EXPECT_NE(main.dialogs.front().message.find("tile 2 \"C\""), std::string::npos);
    EXPECT_NE(main.dialogs.front().message.find("segment \"S\" tile \"A\""), std::string::npos);
}

TEST_F(REMainTest, UnsavedMeansTheDocumentsDifferFromTheLastReadOrWritten) {
    REMain& main = OpenEditor();
    EXPECT_FALSE(main.HasUnsavedChanges());
    struct Edit {
        const char* name;
        std::function<void()> apply;
        std::function<void()> undo;
    };
    // The edits write straight into the records without telling the controller, so a flag set by
    // its methods would miss them. Undoing an edit has to make the level clean again, which takes
    // a comparison of contents.
    const Edit edits[] = {
        {"rename", [&] { main.masterSegments[0]->Name = "S2"; }, [&] { main.masterSegments[0]->Name = "S"; }},
        {"toggle", [&] { main.masterSegments[0]->ShouldTest = true; }, [&] { main.masterSegments[0]->ShouldTest = false; }},
        {"move", [&] { main.masterTiles[0]->Powerups.push_back(std::make_unique<REPowerupData>()); },
         [&] { main.masterTiles[0]->Powerups.clear(); }},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.name);
        e.apply();
        EXPECT_TRUE(main.HasUnsavedChanges());
        e.undo();
        EXPECT_FALSE(main.HasUnsavedChanges());
    }
}

TEST_F(REMainTest, EscapeAsksWithUnsavedChanges) {
    REMain& main = OpenEditor();
    // While a text field has the focus, Escape belongs to the field and must not open the
    // question, even with unsaved changes.
    main.textFieldHasFocus = true;
    main.CreateNewTile("C");
    main.Escape();
    EXPECT_TRUE(main.dialogs.empty());
    main.textFieldHasFocus = false;
    main.Escape();
    ASSERT_EQ(main.dialogs.size(), 1u);
    EXPECT_EQ(main.dialogs.front().buttons, (std::vector<std::string>{"Save", "Discard", "Cancel"}));
    ASSERT_TRUE(main.AnswerDialog("Cancel"));
    // Cancel closes the dialog without quitting, so the next Escape asks again.
    EXPECT_FALSE(Device::QuitRequested());
    main.Escape();
    // This one answer does both: it writes the pair and then asks the application to quit.
    ASSERT_TRUE(main.AnswerDialog("Save"));
    EXPECT_FALSE(main.HasUnsavedChanges());
    EXPECT_TRUE(Device::QuitRequested());
}

// The level files in <user>/levels, for the pair tests.
struct PairBytes {
    // Read fills this struct by position, segments first, so swapping the two members would swap
    // the texts without an error.
    std::string segments;
    std::string tiles;
};

class REMainPairTest : public REMainTest {
protected:
    PairBytes Read(const std::string& suffix = "") const {
        // A suffix such as ".bak" selects the backup of the same pair.
        return {ReadFile(Levels() / ("ServerData_segments.json" + suffix)), ReadFile(Levels() / ("ServerData_tiles.json" + suffix))};
    }
    REMain& OpenOn(const std::string& segments, const std::string& tiles) {
        WriteFile(Levels() / "ServerData_tiles.json", tiles);
        WriteFile(Levels() / "ServerData_segments.json", segments);
        // Passing false keeps OpenEditor from writing the small pair over the files just made.
        return OpenEditor(false);
    }
    void Close(REMain& main) {
        main.gameObject().SetActive(false);
        GameObject::Destroy(&main.gameObject());
        // Once this frame has passed the reference handed in must not be used again.
        engine.Step(1.0f / 60);
    }
};

TEST_F(REMainPairTest, WrongTypedOrPartialFilesAreRefusedOrReportedAndSaveKeepsWhatTheFileHeld) {
    const std::string tilesAB = SmallTiles;
    struct Case {
        const char* name;
        std::string segments;
        std::string tiles;
        const char* dialog;  // the first dialog's title
        const char* named;   // a text the dialog holds
    };
    // There are two groups. A list of the wrong type makes the whole pair unreadable and gives
    // "Open failed". A single bad, duplicate or missing element is left out, the rest opens, and
    // the dialog is "Elements skipped".
    const Case cases[] = {
        {"tiles an object", SmallSegments, R"({"Tiles":{"Name":"A"}})", "Open failed", "member \"Tiles\""},
        {"segments a text", R"({"Segments":"x"})", tilesAB, "Open failed", "member \"Segments\""},
        {"a segment's tiles a number", R"({"Segments":[{"Name":"S","Tiles":5}]})", tilesAB, "Open failed", "member \"Tiles\""},
        {"a tile that fails", SmallSegments, R"({"Tiles":[{"Name":"A"},{"Name":"B","CoinSetData":[{"Position":"x"}]}]})",
         "Elements skipped", "tile 1 \"B\""},
        {"a duplicate tile", R"({"Segments":[{"Name":"S","Tiles":["A"]}]})", R"({"Tiles":[{"Name":"A"},{"Name":"A","Type":"Portal"}]})",
         "Elements skipped", "a second tile of this name"},
        {"a missing tile", R"({"Segments":[{"Name":"S","Tiles":["A","Gone"]}]})", tilesAB, "Elements skipped", "tile \"Gone\""},
        {"a malformed segment", R"({"Segments":[7,{"Name":"S","Tiles":["A"]}]})", tilesAB, "Elements skipped", "segment 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        REMain& main = OpenOn(c.segments, c.tiles);
        const PairBytes before = Read();
        ASSERT_FALSE(main.dialogs.empty());
        EXPECT_EQ(main.dialogs.front().title, c.dialog);
        EXPECT_NE(main.dialogs.front().message.find(c.named), std::string::npos) << main.dialogs.front().message;
        main.dialogs.clear();
        main.CreateNewTile("Edit");
        // Both groups stop the save at first: writing now would lose what could not be read. An
        // unreadable pair is refused outright, a partly read one asks for confirmation.
        EXPECT_FALSE(main.Save(false));
        ASSERT_EQ(main.dialogs.size(), 1u);
        const bool refused = std::string(c.dialog) == "Open failed";
        EXPECT_EQ(main.dialogs.front().title, refused ? "Save failed" : "Save drops elements");
        // The files are as the editor found them, so the refusal must not be explained by a change
        // on disk.
        EXPECT_EQ(main.dialogs.front().message.find("changed on disk"), std::string::npos);
        EXPECT_EQ(Read().segments, before.segments);
        EXPECT_EQ(Read().tiles, before.tiles);
        if (!refused) {
            // Confirmed, the save goes ahead and the old pair is the backup.
            ASSERT_TRUE(main.AnswerDialog("Save anyway"));
            EXPECT_FALSE(main.HasUnsavedChanges());
            EXPECT_EQ(Read(".bak").tiles, before.tiles);
            // The confirmed save wrote a pair that matches the editor's lists, so the next one
            // goes through without the question.
            EXPECT_TRUE(main.Save(false));
        }
        Close(main);
        fs::remove_all(Levels());
    }
}

TEST_F(REMainPairTest, AFailedOpenSaysWhatHappenedAndAnEmptyEditorQuitsWithoutAsking) {
    REMain& main = OpenOn(SmallSegments, "{\"Tiles\":[");
    ASSERT_EQ(main.dialogs.size(), 1u);
    EXPECT_EQ(main.dialogs.front().title, "Open failed");
    main.dialogs.clear();
    // Nothing was read and nothing edited, so the empty lists do not count as a change.
    EXPECT_FALSE(main.HasUnsavedChanges());
    EXPECT_FALSE(main.Save(false));
    ASSERT_EQ(main.dialogs.size(), 1u);
    // Even without edits a save is refused, because it would put an empty level over files that
    // may still be repaired.
    EXPECT_NE(main.dialogs.front().message.find("could not be opened"), std::string::npos) << main.dialogs.front().message;
    main.dialogs.clear();
    main.Escape();
    EXPECT_TRUE(main.dialogs.empty());
    EXPECT_TRUE(Device::QuitRequested());
}

TEST_F(REMainPairTest, AKillAtEachStepOfTheSaveNeverLeavesASilentMixedPair) {
    // After KillAfterTemps both real files are still the old ones. After KillAfterTiles the tile
    // file is new and the segment file old, which is the mixed pair.
    for (RELevelFile::WriteStep step : {RELevelFile::WriteStep::KillAfterTemps, RELevelFile::WriteStep::KillAfterTiles}) {
        SCOPED_TRACE(static_cast<int>(step));
        REMain& first = OpenEditor();
        ASSERT_TRUE(first.Save(false));  // the pair now carries its save stamp
        // Using the new tile in "S" changes the segment file too, so each save here alters both
        // files.
        first.masterSegments[0]->tiles.push_back(first.CreateNewTile("C")->data);
        ASSERT_TRUE(first.Save(false));  // and the backup is a whole stamped pair too
        first.masterSegments[0]->tiles.push_back(first.CreateNewTile("D")->data);
        RELevelFile::failWriteStep = step;
        EXPECT_FALSE(first.Save(false));
        RELevelFile::failWriteStep.reset();
        Close(first);
        // A newer safety copy would bring up a dialog of its own and upset the counts below.
        fs::remove_all(user / "editor");  // no safety copy to offer

        // The runner refuses a mixed pair by its stamps, before any tile lookup.
        const PairBytes onDisk = Read();
        KVTileParseResult tiles = KVTileLoader::LoadNonStatic(onDisk.tiles);
        ASSERT_FALSE(tiles.error);
        KVSegmentParseResult segments =
            KVSegmentLoader::LoadNonStatic(onDisk.segments, tiles.tiles, false, KVSegmentLoader::SegmentsFileName, tiles.saveStamp);
        EXPECT_EQ(segments.error.has_value(), step == RELevelFile::WriteStep::KillAfterTiles);
        if (segments.error) {
            EXPECT_EQ(segments.error->member, "SaveStamp");
        }

        // OpenEditor would write the small pair over the files under test, so the editor is
        // started by hand here.
        REMain::SelectLevel(Levels().string(), "ServerData");
        REMain& main = *GameObject::Create("Editor", nullptr)->AddComponent<REMain>();
        engine.Step(1.0f / 60);
        // Temporary files of the stopped save are gone.
        for (const auto& entry : fs::directory_iterator(Levels()))
            EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
        if (step == RELevelFile::WriteStep::KillAfterTemps) {
            EXPECT_TRUE(main.dialogs.empty());
            // The old pair is whole and opens without a question: A, B and C, while D was never
            // put in place.
            EXPECT_EQ(main.masterTiles.size(), 3u);
        } else {
            ASSERT_EQ(main.dialogs.size(), 1u);
            EXPECT_EQ(main.dialogs.front().title, "Level pair not whole");
            EXPECT_TRUE(main.dialogs.front().HasButton("Open backup"));
            EXPECT_FALSE(main.Save(false));  // nothing was read: nothing is saved over the pair
            // The refused save has put its own dialog behind the question; it is removed so that
            // the question alone is left to answer.
            main.dialogs.pop_back();
            ASSERT_TRUE(main.AnswerDialog("Open backup"));
            EXPECT_TRUE(main.dialogs.empty());
            // The backup: the last whole save, with "C" and without "D".
            EXPECT_TRUE(main.GetTileByName("C"));
            EXPECT_FALSE(main.GetTileByName("D"));
            // What is shown comes from the backup while the mixed pair is still on disk, so it
            // counts as unsaved until it is written.
            EXPECT_TRUE(main.HasUnsavedChanges());
            ASSERT_TRUE(main.Save(false));
            // The mixed pair never becomes the backup.
            EXPECT_NE(Read(".bak").tiles, onDisk.tiles);
            KVTileParseResult again = KVTileLoader::LoadNonStatic(Read().tiles);
            EXPECT_FALSE(KVSegmentLoader::LoadNonStatic(Read().segments, again.tiles, false, KVSegmentLoader::SegmentsFileName,
                                                        again.saveStamp)
                             .error);
        }
        Close(main);
        fs::remove_all(Levels());
    }
}

TEST_F(REMainPairTest, SaveRefusesAPairOverTheReadersCap) {
    REMain& main = OpenEditor();
    const PairBytes before = Read();
    // 17 MiB of text in one member takes the tile file past the cap of 16 MiB, which is 16 * 1024
    // * 1024 = 16777216 bytes. A larger file could be written but not opened again.
    main.masterTiles[0]->CameraEffect = std::string(17u * 1024u * 1024u, 'x');
    EXPECT_FALSE(main.Save(false));
    ASSERT_EQ(main.dialogs.size(), 1u);
    // The failure text is cut to 200 characters so that an overlong message does not flood the
    // test output.
    EXPECT_NE(main.dialogs.front().message.find("16 MiB"), std::string::npos) << main.dialogs.front().message.substr(0, 200);
    EXPECT_NE(main.dialogs.front().message.find("16777216"), std::string::npos);
    EXPECT_EQ(Read().tiles, before.tiles);
}

TEST_F(REMainPairTest, EscapeThenAFailedSaveKeepsTheEditorOpenWithTheWork) {
    REMain& main = OpenEditor();
    main.CreateNewTile("C");
    main.Escape();
    RELevelFile::failWriteStep = RELevelFile::WriteStep::RenameTiles;
    ASSERT_TRUE(main.AnswerDialog("Save"));
    RELevelFile::failWriteStep.reset();
    // Quitting depends on the save having succeeded, not on the button alone; otherwise the
    // unsaved tile would be lost.
    EXPECT_FALSE(Device::QuitRequested());
    ASSERT_EQ(main.dialogs.size(), 1u);
    EXPECT_EQ(main.dialogs.front().title, "Save failed");
    EXPECT_TRUE(main.GetTileByName("C"));
    EXPECT_TRUE(main.HasUnsavedChanges());
    EXPECT_EQ(Read().tiles, SmallTiles);
}

// Save As writes over whatever stands at the chosen name (kept as .bak), becomes the opened pair,
// and from then on guards that pair against changes on disk; a failed write puts the old name back.
TEST_F(REMainPairTest, SaveAsReplacesThePairAtTheNameAndThenGuardsIt) {
    struct Case {
        const char* name;
        bool targetThere;
        bool failWrite;
    };
    // The third case has files at the target as well, so it can check that they are put back after
    // the tile rename fails.
    const Case cases[] = {{"new name", false, false}, {"name taken", true, false}, {"write fails", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from empty folders, since the previous one may leave files and backups
        // under the target name.
        fs::remove_all(Levels());
        fs::remove_all(user / "editor");
        REMain& main = OpenEditor();
        if (c.targetThere) {
            WriteFile(Levels() / "Other_tiles.json", "{\"someone\":\"else\"}");
            WriteFile(Levels() / "Other_segments.json", "{\"someone\":\"else\"}");
        }
        main.CreateNewTile("Mine");
        if (c.failWrite) RELevelFile::failWriteStep = RELevelFile::WriteStep::RenameTiles;
        const bool written = main.SaveAs("Other");
        RELevelFile::failWriteStep.reset();
        EXPECT_EQ(written, !c.failWrite);
        EXPECT_EQ(Read().tiles, SmallTiles);  // the pair opened before is left as it was
        // Success and failure both report in exactly one dialog, so it can be read without knowing
        // the outcome.
        ASSERT_EQ(main.dialogs.size(), 1u);
        if (c.failWrite) {
            EXPECT_EQ(main.dialogs.front().title, "Save failed");
            // The session moves to the new name only after a successful write; a later plain save
            // would otherwise go to a pair that was never written.
            EXPECT_EQ(REMain::session.baseName, "ServerData");
            EXPECT_TRUE(main.HasUnsavedChanges());
            EXPECT_EQ(ReadFile(Levels() / "Other_tiles.json"), "{\"someone\":\"else\"}");
            Close(main);
            continue;
        }
        // The success message has to be dismissed, or the count after the refused save below would
        // be two.
        ASSERT_TRUE(main.AnswerDialog("Thanks mate :)"));
        EXPECT_EQ(REMain::session.baseName, "Other");
        EXPECT_FALSE(main.HasUnsavedChanges());
        EXPECT_NE(ReadFile(Levels() / "Other_tiles.json").find("\"Mine\""), std::string::npos);
        if (c.targetThere) {
            // The old content was no level at all and is still kept: the backup takes the bytes as
            // they are.
            EXPECT_EQ(ReadFile(Levels() / "Other_tiles.json.bak"), "{\"someone\":\"else\"}");
        }
        // A save after it goes to the new pair; someone else's change to that pair is then refused.
        main.CreateNewTile("More");
        EXPECT_TRUE(main.Save(false));
        EXPECT_NE(ReadFile(Levels() / "Other_tiles.json").find("\"More\""), std::string::npos);
        WriteFile(Levels() / "Other_segments.json", "{\"someone\":\"else\"}");
        main.CreateNewTile("Last");
        EXPECT_FALSE(main.Save(false));
        ASSERT_EQ(main.dialogs.size(), 1u);
        EXPECT_EQ(main.dialogs.front().title, "Level changed on disk");
        Close(main);
    }
}

TEST_F(REMainPairTest, TheWindowsCloseAsksAboutUnsavedEditsOnce) {
    REMain& main = OpenEditor();
    main.CreateNewTile("C");
    // A dialog that is already open must neither swallow the close request nor be replaced by it.
    main.OpenDialog("Other", "", {"OK"});
    main.CloseWindow();
    main.CloseWindow();
    ASSERT_EQ(main.dialogs.size(), 2u);  // behind the open one, and asked once
    EXPECT_EQ(main.dialogs.back().title, "Unsaved changes");
    EXPECT_FALSE(Device::QuitRequested());
    main.dialogs.clear();
    // Takes the new tile out again by hand. The documents then match the pair once more, so
    // closing quits without a question.
    main.masterTiles.pop_back();
    main.CloseWindow();
    EXPECT_TRUE(Device::QuitRequested());
}

TEST_F(REMainPairTest, TheSafetyCopyIsOfferedWhenNewerThanThePair) {
    {
        REMain& main = OpenEditor();
        main.CreateNewTile("C");  // writes the safety copy
        Close(main);
    }
    const fs::path copy = user / "editor";
    ASSERT_TRUE(fs::exists(copy / "tempeditorfile_tiles.json"));
    // The file times are set by hand, an hour to either side of the pair's, so the result does not
    // depend on how fast the test runs or how finely the disk records time.
    const auto pairTime = fs::last_write_time(Levels() / "ServerData_tiles.json");
    for (const char* suffix : {"_segments.json", "_tiles.json"}) {
        fs::last_write_time(copy / (std::string("tempeditorfile") + suffix), pairTime - std::chrono::hours(1));
    }
    {
        // OpenEditor would write the pair again and give it a new time, so the level is selected
        // and opened directly, here and below.
        REMain::SelectLevel(Levels().string(), "ServerData");
        REMain& main = *GameObject::Create("Editor", nullptr)->AddComponent<REMain>();
        engine.Step(1.0f / 60);
        EXPECT_TRUE(main.dialogs.empty()) << "older than the pair";
        Close(main);
    }
    for (const char* suffix : {"_segments.json", "_tiles.json"}) {
        fs::last_write_time(copy / (std::string("tempeditorfile") + suffix), pairTime + std::chrono::hours(1));
    }
    REMain::SelectLevel(Levels().string(), "ServerData");
    REMain& main = *GameObject::Create("Editor", nullptr)->AddComponent<REMain>();
    engine.Step(1.0f / 60);
    ASSERT_EQ(main.dialogs.size(), 1u);
    EXPECT_EQ(main.dialogs.front().title, "Restore safety copy");
    // The restored content replaces the lists in memory; the pair on disk is still without "C",
    // hence the unsaved state.
    ASSERT_TRUE(main.AnswerDialog("Restore"));
    EXPECT_TRUE(main.GetTileByName("C"));
    EXPECT_TRUE(main.HasUnsavedChanges());
    ASSERT_TRUE(main.Save(false));  // the opened pair's stamps still hold
}

TEST_F(REMainTest, ExportShowsTheFolder) {
    REMain& main = OpenEditor();
    ASSERT_TRUE(main.Export());
    EXPECT_TRUE(fs::exists(user / "EditorExportData" / "ServerData_tiles.json"));
    ASSERT_EQ(main.dialogs.size(), 1u);
    // The message must hold the full path, so that the user can find the exported files.
    EXPECT_NE(main.dialogs.front().message.find((user / "EditorExportData").string()), std::string::npos);
}

}  // namespace
