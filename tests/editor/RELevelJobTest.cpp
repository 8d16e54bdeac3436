/*
 * Checks that opening and saving a level on a worker gives the same records, files and dialogs as
 * doing it within the call. REMain::jobsInBackground picks the way, HoldForTests keeps a job out
 * for as long as a test needs to look at the editor meanwhile, and StepUntilDone runs frames until
 * the result has been taken. The tests write a level pair to disk, create an editor on it and then
 * edit, save, reload, close or destroy it. Both switches are static, so they have to be set before
 * the job they are meant for starts.
 */
#include "editor/RELevelJob.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "editor/REMain.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/TextResources.h"
#include "runner/KVSegmentLoader.h"
#include "runner/KVTileLoader.h"
#include "tests/editor/EditorSceneFixture.h"

namespace fs = std::filesystem;

namespace {

constexpr float Frame = 1.0f / 60;

// Each record as it would be saved, and the tile each segment slot points at, by index.
std::vector<std::string> Records(const REMain& main) {
    std::vector<std::string> out;
    for (const auto& tile : main.masterTiles) out.push_back(tile->ConstructJSONString());
    for (const auto& segment : main.masterSegments) {
        std::string slots;
        for (const auto& tile : segment->tiles) {
            // Tiles are matched by pointer, so two with equal contents are told apart, and the
            // index makes lists from different editors comparable. A slot whose tile is not in
            // masterTiles gets the list's size as its index.
            auto at = std::find(main.masterTiles.begin(), main.masterTiles.end(), tile);
            slots += std::to_string(at - main.masterTiles.begin()) + ",";
        }
        out.push_back(segment->ConstructJSONString() + " -> " + slots);
    }
    return out;
}

// Title and message are compared; the answers a dialog offers are not part of the text.
std::vector<std::string> Dialogs(const REMain& main) {
    std::vector<std::string> out;
    for (const REDialog& d : main.dialogs) out.push_back(d.title + ": " + d.message);
    return out;
}

class RELevelJobTest : public EditorSceneFixture {
protected:
    void TearDown() override {
        // A test that stops early at an ASSERT may leave the hold on. It is released before the
        // base tears down, so that a job still out can finish and the next test doesn't start with
        // it.
        RELevelJob::HoldForTests(false);
        EditorSceneFixture::TearDown();
    }

    fs::path Levels() const { return user / "levels"; }

    // The built-in course written as the pair <user>/levels/ServerData_*.json.
    void WriteCourse() {
        WriteFile(Levels() / "ServerData_tiles.json", *TextResources::Load("JSON/LevelData/ServerData_tiles"));
        WriteFile(Levels() / "ServerData_segments.json", *TextResources::Load("JSON/LevelData/ServerData_segments"));
    }

    // The level is selected before the component exists, so the editor's first open reads the pair
    // under Levels(). On return that open is finished, or still out when jobs run in the
    // background. The reference is good until Drop.
    REMain& Create() {
        REMain::SelectLevel(Levels().string(), "ServerData");
        REMain* main = GameObject::Create("Editor", nullptr)->AddComponent<REMain>();
        engine.Step(Frame);
        return *main;
    }

    void Drop(REMain& main) {
        GameObject::Destroy(&main.gameObject());
        engine.Step(Frame);
    }

    // Frames until the job out has been taken; false when it never was.
    bool StepUntilDone(REMain& main) {
        // The sleep gives the worker real time, as stepping frames alone may go by too fast. With
        // 3000 frames of at least 1 ms, a stuck job fails the test after some seconds rather than
        // hanging it.
        for (int frame = 0; frame < 3000; ++frame) {
            if (!main.JobRunning()) return true;
            engine.Step(Frame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return !main.JobRunning();
    }
};

// The first editor opens within the call and supplies the expected records and stamp. It is
// dropped before the second one opens the same files through the worker.
TEST_F(RELevelJobTest, AnOpenOnTheWorkerGivesTheRecordsOfTheOneWithinTheCall) {
    WriteCourse();
    REMain& within = Create();
    ASSERT_FALSE(within.JobRunning());
    const std::vector<std::string> expected = Records(within);
    const std::optional<std::string> stamp = within.RecordsStamp();
    // Guards the later comparison: two empty lists would also be equal.
    ASSERT_GT(expected.size(), 20u);
    Drop(within);

    REMain::jobsInBackground = true;
    // With the job held, the checks that it is out and that the lists are still empty don't depend
    // on how fast the worker is.
    RELevelJob::HoldForTests(true);
    REMain& background = Create();
    EXPECT_TRUE(background.JobRunning());
    EXPECT_TRUE(background.masterTiles.empty());
    RELevelJob::HoldForTests(false);
    ASSERT_TRUE(StepUntilDone(background));
    EXPECT_EQ(Records(background), expected);
    EXPECT_EQ(background.RecordsStamp(), stamp);
    EXPECT_FALSE(background.HasUnsavedChanges());
    EXPECT_TRUE(background.dialogs.empty());

    // A save on the worker writes what a save within the call writes.
    background.masterSegments.front()->MaxPolyCount += 5;
    ASSERT_TRUE(background.Save(false));
    ASSERT_TRUE(StepUntilDone(background));
    EXPECT_TRUE(background.lastSaveWritten);
    EXPECT_FALSE(background.HasUnsavedChanges());
    std::string error;
    // The documents are built from the records in memory after the save, so the files must match
    // what the editor now holds, including the 5 added above.
    std::optional<RELevelFile::Documents> documents = background.BuildCurrentDocuments(error);
    ASSERT_TRUE(documents);
    EXPECT_EQ(ReadFile(Levels() / "ServerData_segments.json"), documents->segments);
    EXPECT_EQ(ReadFile(Levels() / "ServerData_tiles.json"), documents->tiles);
}

TEST_F(RELevelJobTest, WhileAJobIsOutEditsWaitAndDialogsCannotBeAnswered) {
    WriteCourse();
    REMain::jobsInBackground = true;
    REMain& main = Create();
    ASSERT_TRUE(StepUntilDone(main));
    // The reference stays good through the test because a save leaves the record objects in place.
    RESegmentInstance& segment = *main.masterSegments.front();
    const int before = segment.MaxPolyCount;
    // Opened before the save, so the dialog is already waiting when the job goes out. It must
    // refuse an answer until the job is done and still be there afterwards.
    main.OpenDialog("Note", "Something", {"OK"});

    RELevelJob::HoldForTests(true);
    ASSERT_TRUE(main.Save(false));
    ASSERT_TRUE(main.JobRunning());
    // An edit the GUI queues while the save is out.
    main.PendingGUIOperations.push_back([&segment] { segment.MaxPolyCount = 77777; });
    for (int i = 0; i < 3; ++i) engine.Step(Frame);
    EXPECT_EQ(segment.MaxPolyCount, before);
    EXPECT_EQ(main.PendingGUIOperations.size(), 1u);
    EXPECT_FALSE(main.AnswerDialog("OK"));
    // The GUI shows the progress panel alone.
    const RecordingGui::Item* title = nullptr;
    for (const auto& item : main.recordingGui.Items())
        if (item.kind == "label" && item.text == "Saving level...") title = &item;
    EXPECT_NE(title, nullptr);
    EXPECT_EQ(main.recordingGui.Find("Toolbox/Save"), nullptr);

    RELevelJob::HoldForTests(false);
    ASSERT_TRUE(StepUntilDone(main));
    // One more frame, so that the queued edit has run even if the save's result was taken in the
    // last frame stepped.
    engine.Step(Frame);
    // Saved without the held edit, which then ran on the whole lists.
    EXPECT_EQ(segment.MaxPolyCount, 77777);
    EXPECT_TRUE(main.HasUnsavedChanges());
    EXPECT_EQ(ReadFile(Levels() / "ServerData_segments.json").find("77777"), std::string::npos);
    EXPECT_TRUE(main.AnswerDialog("OK"));
}

TEST_F(RELevelJobTest, AnotherOpenDropsTheOneOutAndClosingWaitsForTheSave) {
    WriteCourse();
    REMain::jobsInBackground = true;
    RELevelJob::HoldForTests(true);
    REMain& main = Create();
    ASSERT_TRUE(main.JobRunning());
    // A second open while the first is out: the first is dropped, one result is taken.
    ASSERT_TRUE(main.OpenLevel());
    RELevelJob::HoldForTests(false);
    ASSERT_TRUE(StepUntilDone(main));
    const std::size_t tiles = main.masterTiles.size();
    EXPECT_GT(tiles, 0u);
    // More frames give a late result of the dropped open the chance to show; added to the lists,
    // it would change the count.
    for (int i = 0; i < 3; ++i) engine.Step(Frame);
    EXPECT_EQ(main.masterTiles.size(), tiles);

    // The window closed while a save is out: the pair is written whole, then the editor quits.
    main.masterSegments.front()->MaxPolyCount = 4242;
    // The hold makes sure the save is still out when the window closes, so the quit has to be put
    // off and not merely come late.
    RELevelJob::HoldForTests(true);
    ASSERT_TRUE(main.Save(false));
    main.CloseWindow();
    EXPECT_FALSE(Device::QuitRequested());
    RELevelJob::HoldForTests(false);
    ASSERT_TRUE(StepUntilDone(main));
    EXPECT_TRUE(Device::QuitRequested());
    const std::string segmentsText = ReadFile(Levels() / "ServerData_segments.json");
    const std::string tilesText = ReadFile(Levels() / "ServerData_tiles.json");
    EXPECT_NE(segmentsText.find("4242"), std::string::npos);
    // Equal stamps show that both files come from the same save, not one new and one old.
    EXPECT_EQ(RELevelFile::StampOfText(segmentsText), RELevelFile::StampOfText(tilesText));
}

// LoadLevel runs in two stages when there are edits: a check that ends in a question, then the
// read once "Discard" is answered. Hence StepUntilDone is needed after the call and again after
// the answer.
TEST_F(RELevelJobTest, LoadChecksForUnsavedChangesOnTheWorkerBeforeReading) {
    WriteCourse();
    REMain::jobsInBackground = true;
    REMain& main = Create();
    ASSERT_TRUE(StepUntilDone(main));
    main.masterSegments.front()->MaxPolyCount = 999;
    const RESegmentInstance* edited = main.masterSegments.front().get();
    main.LoadLevel();
    ASSERT_TRUE(StepUntilDone(main));
    ASSERT_EQ(main.dialogs.size(), 1u);
    EXPECT_EQ(main.dialogs.front().title, "Load");
    // The same object, not just an equal one: asking the question must not have replaced the
    // records.
    EXPECT_EQ(main.masterSegments.front().get(), edited);
    ASSERT_TRUE(main.AnswerDialog("Discard"));
    ASSERT_TRUE(StepUntilDone(main));
    EXPECT_NE(main.masterSegments.front()->MaxPolyCount, 999);
    EXPECT_FALSE(main.HasUnsavedChanges());
    // Nothing unsaved: the level is read again without a question.
    main.LoadLevel();
    ASSERT_TRUE(StepUntilDone(main));
    EXPECT_TRUE(main.dialogs.empty());
}

TEST_F(RELevelJobTest, TheEditorGoingDuringASaveLeavesTheNewPairWhole) {
    WriteCourse();
    REMain::jobsInBackground = true;
    REMain& main = Create();
    ASSERT_TRUE(StepUntilDone(main));
    const std::string oldSegments = ReadFile(Levels() / "ServerData_segments.json");
    main.masterSegments.front()->MaxPolyCount = 31337;
    // No hold is set here, because destroying the editor waits for the save and a held one could
    // not finish.
    ASSERT_TRUE(main.Save(false));
    // The scene goes at once: the save out is finished before the editor is.
    Drop(main);
    const std::string segmentsText = ReadFile(Levels() / "ServerData_segments.json");
    const std::string tilesText = ReadFile(Levels() / "ServerData_tiles.json");
    EXPECT_NE(segmentsText, oldSegments);
    EXPECT_EQ(RELevelFile::StampOfText(segmentsText), RELevelFile::StampOfText(tilesText));
    // The runner reads the pair as a further check that neither file was cut short; the segments
    // need the tiles loaded first.
    KVTileParseResult tiles = KVTileLoader::LoadNonStatic(tilesText);
    ASSERT_FALSE(tiles.error);
    EXPECT_FALSE(KVSegmentLoader::LoadNonStatic(segmentsText, tiles.tiles, false).error);
    for (const auto& entry : fs::directory_iterator(Levels()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
}

TEST_F(RELevelJobTest, ABadPairThroughTheWorkerShowsTheSameDialogs) {
    const std::string tiles = *TextResources::Load("JSON/LevelData/ServerData_tiles");
    const std::string segments = *TextResources::Load("JSON/LevelData/ServerData_segments");
    struct Case {
        const char* name;
        std::string tilesText;
        std::string segmentsText;
    };
    // Puts a bare number in front of the first array's elements, so "[{" becomes "[42,{". The text
    // is still valid JSON, but one element is not a record.
    const std::string skippedTile = tiles.substr(0, tiles.find('[') + 1) + "42," + tiles.substr(tiles.find('[') + 1);
    // Each row spoils one of the two files and leaves the other as it is in the built-in course.
    // The oversized text is one byte over MaxFileBytes.
    const Case cases[] = {
        {"not JSON", "{\"Tiles\":[", segments},
        {"over 16 MiB", tiles, std::string(REMain::MaxFileBytes + 1, ' ')},
        {"list of another kind", "{\"FileName\":\"TileDataFile\",\"Tiles\":\"none\"}", segments},
        {"an element skipped", skippedTile, segments},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(Levels() / "ServerData_tiles.json", c.tilesText);
        WriteFile(Levels() / "ServerData_segments.json", c.segmentsText);
        REMain::jobsInBackground = false;
        REMain& within = Create();
        const std::vector<std::string> expected = Dialogs(within);
        const std::vector<std::string> records = Records(within);
        // Without a dialog from the open within the call, the comparison below could pass on two
        // empty lists.
        EXPECT_FALSE(expected.empty());
        Drop(within);
        // The session outlives the editor, so the flag set by the first one could keep the second
        // from making the same offer and the dialogs would differ.
        REMain::session.safetyCopyOffered = false;
        REMain::SelectLevel(Levels().string(), "ServerData");

        REMain::jobsInBackground = true;
        REMain& background = Create();
        ASSERT_TRUE(StepUntilDone(background));
        EXPECT_EQ(Dialogs(background), expected);
        EXPECT_EQ(Records(background), records);
        Drop(background);
    }
}

}  // namespace
