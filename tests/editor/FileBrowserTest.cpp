/*
 * Drives the file browser through a recording GUI against a small folder tree on disk. A click is
 * queued first, the next pass lets the browser act on it, and a further pass redraws the controls
 * from the new state, so checks on drawn items follow that redraw. Results reach the fixture
 * through the browser's callback. The cases cover listing and selection, moving between folders,
 * path and pattern rules, special and oversized files, and a folder that vanishes.
 */
#include "editor/FileBrowser.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "editor/REMain.h"
#include "engine/GameObject.h"
#include "engine/RecordingGui.h"
#include "tests/editor/EditorSceneFixture.h"
#include "tests/support/TestFolder.h"

namespace fs = std::filesystem;

namespace {

class FileBrowserTest : public EditorSceneFixture {
protected:
    void SetUp() override {
        EditorSceneFixture::SetUp();
        // Two levels below the temporary folder, so a test can go up from pack and still be inside
        // it.
        root = fs::path(folder.path()) / "levels" / "pack";
        fs::create_directories(root / "city");
        fs::create_directories(root / "park");
        // b.json is made before a.json, so sorted order differs from creation order. The temporary
        // stream closes at the end of its statement, which leaves the file complete before a
        // browser lists the folder.
        for (const char* name : {"b.json", "a.json", "notes.txt"}) std::ofstream(root / name) << "{}";
    }

    // The callback writes into this fixture, so the browser must not outlive the test object. A
    // cancel shows as calls going up while chosen is empty, which chosen alone could not tell from
    // no call.
    FileBrowser Browser() {
        FileBrowser browser(Rect(0, 0, 600, 500), "Choose JSON File", root.string(),
                            [this](const std::optional<std::string>& path) {
                                chosen = path;
                                ++calls;
                            });
        browser.SelectionPattern("*.json");
        return browser;
    }

    void Pass(FileBrowser& browser) {
        gui.BeginPass();
        browser.OnGUI(gui);
        gui.EndPass();
    }

    TestFolder folder{"file-browser"};
    fs::path root;
    RecordingGui gui;
    std::optional<std::string> chosen;
    int calls = 0;
};

TEST_F(FileBrowserTest, ListsMatchingFilesSelectableAndTheRestGreyedInAFixedOrder) {
    FileBrowser browser = Browser();
    // The pattern is set after construction, so this also shows that the split follows a later
    // change of pattern.
    EXPECT_EQ(browser.m_files, (std::vector<std::string>{"a.json", "b.json"}));
    EXPECT_EQ(browser.m_nonMatchingFiles, std::vector<std::string>{"notes.txt"});
    EXPECT_EQ(browser.m_directories, (std::vector<std::string>{"city", "park"}));
    Pass(browser);
    EXPECT_TRUE(gui.Find("Choose JSON File/files/a.json")->enabled);
    EXPECT_FALSE(gui.Find("Choose JSON File/other-files/notes.txt")->enabled);
    EXPECT_FALSE(gui.Find("Choose JSON File/Select")->enabled);

    // A file, then a folder: only the folder stays selected and Select waits for a file again.
    gui.Click("Choose JSON File/files/b.json");
    Pass(browser);
    // b.json is second in the sorted list, hence index 1.
    EXPECT_EQ(browser.m_selectedFile, 1);
    Pass(browser);
    EXPECT_TRUE(gui.Find("Choose JSON File/Select")->enabled);
    gui.Click("Choose JSON File/directories/park");
    Pass(browser);
    EXPECT_EQ(browser.m_selectedFile, -1);
    EXPECT_EQ(browser.m_selectedDirectory, 1);
    Pass(browser);
    EXPECT_FALSE(gui.Find("Choose JSON File/Select")->enabled);
    gui.Click("Choose JSON File/files/a.json");
    Pass(browser);
    gui.Click("Choose JSON File/Select");
    Pass(browser);
    EXPECT_EQ(chosen, (root / "a.json").string());
    gui.Click("Choose JSON File/Cancel");
    Pass(browser);
    // One call came from Select with a path and one from Cancel without.
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(chosen);
}

TEST_F(FileBrowserTest, PathBarAndDoubleClicksMoveBetweenFolders) {
    FileBrowser browser = Browser();
    const std::size_t parts = browser.m_currentDirectoryParts.size();
    ASSERT_GE(parts, 3u);
    EXPECT_EQ(browser.m_currentDirectoryParts.back(), "pack");
    gui.Click("Choose JSON File/directories/city");
    Pass(browser);
    gui.Click("Choose JSON File/directories/city", 2);
    Pass(browser);
    EXPECT_EQ(browser.CurrentDirectory(), (root / "city").string());
    // An index or scroll offset belongs to the folder just left, so the move has to drop both.
    EXPECT_EQ(browser.m_selectedDirectory, -1);
    EXPECT_EQ(browser.m_scrollPosition.y, 0.0f);
    EXPECT_EQ(browser.m_currentDirectoryParts.size(), parts + 1);
    // The part two before the last goes up two; the last is a label.
    Pass(browser);
    // With 5 parts at the start, pack has index 4 and city becomes 5. No button exists at 5, and
    // the one at 5 - 2 = 3 is levels, the parent of pack.
    EXPECT_EQ(gui.Find("Choose JSON File/path/" + std::to_string(parts)), nullptr);
    ASSERT_NE(gui.Find("Choose JSON File/path/label0"), nullptr);
    EXPECT_EQ(gui.Find("Choose JSON File/path/label0")->text, "city");
    gui.Click("Choose JSON File/path/" + std::to_string(parts - 2));
    Pass(browser);
    EXPECT_EQ(browser.CurrentDirectory(), root.parent_path().string());
    // A double click on a file hands it back at once.
    browser.CurrentDirectory(root.string());
    gui.Click("Choose JSON File/files/b.json", 2);
    Pass(browser);
    EXPECT_EQ(chosen, (root / "b.json").string());
}

TEST_F(FileBrowserTest, StartPathIsNormalisedAndPatternsMatchWholeNames) {
    // The path ends in city/../ and has to come out as root with no trailing separator, since the
    // comparison is on text.
    FileBrowser browser(Rect(), "Browse", (root / "city" / ".." / "").string(), {});
    EXPECT_EQ(browser.CurrentDirectory(), root.string());
    EXPECT_TRUE(FileBrowser::Matches("a.json", "*.json"));
    EXPECT_FALSE(FileBrowser::Matches("a.json.bak", "*.json"));
    EXPECT_TRUE(FileBrowser::Matches("ab.json", "a?.json"));
    EXPECT_FALSE(FileBrowser::Matches("a.json", "a?.json"));
    EXPECT_TRUE(FileBrowser::Matches("", "*"));
}

TEST_F(FileBrowserTest, OnlyRegularFilesAreSelectableAndTheImportRefusesOversizedOnes) {
    // Opening a FIFO for reading normally blocks until a writer comes, and /dev/zero has no end,
    // so reading either like a plain file would hang the test.
    ASSERT_EQ(mkfifo((root / "x.json").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", root / "z.json");
    {
        std::ofstream big(root / "y.json", std::ios::binary);
        // Seeking past the end and writing one byte gives a length of 17 * 1024 * 1024 + 1 without
        // writing the bytes between.
        big.seekp(17 * 1024 * 1024);
        big.put('}');
    }
    FileBrowser browser = Browser();
    // y.json stays selectable because its size is judged by the import, not by the listing. The
    // other two match the pattern but are greyed for their file type.
    EXPECT_EQ(browser.m_files, (std::vector<std::string>{"a.json", "b.json", "y.json"}));
    EXPECT_EQ(browser.m_nonMatchingFiles, (std::vector<std::string>{"notes.txt", "x.json", "z.json"}));
    // The import reads at most a level file's size, and no FIFO or device, with a message.
    REMain::SelectLevel((user / "levels").string(), "ServerData");
    REMain* main = GameObject::Create("Editor", nullptr)->AddComponent<REMain>();
    engine.Step(1.0f / 60);
    for (const char* name : {"y.json", "x.json", "z.json"}) {
        SCOPED_TRACE(name);
        main->dialogs.clear();
        main->OnFileSelected((root / name).string());
        ASSERT_EQ(main->dialogs.size(), 1u);
        EXPECT_EQ(main->dialogs.front().title, "Import failed");
    }
}

TEST_F(FileBrowserTest, AFolderThatCannotBeListedKeepsTheBrowserWhereItWas) {
    FileBrowser browser = Browser();
    gui.Click("Choose JSON File/directories/city");
    Pass(browser);
    // The browser has already listed city, so the double click still finds its row although the
    // folder behind it is gone.
    fs::remove(root / "city");
    gui.Click("Choose JSON File/directories/city", 2);
    Pass(browser);
    EXPECT_EQ(browser.CurrentDirectory(), root.string());
    EXPECT_FALSE(browser.error.empty());
    Pass(browser);
    EXPECT_EQ(gui.Find("Choose JSON File/label1")->text, browser.error);
}

}  // namespace
