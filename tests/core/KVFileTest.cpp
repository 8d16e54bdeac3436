/*
 * Checks that file access works inside the data folder and the persistent user folder and is
 * refused elsewhere. The fixture builds a temporary tree with a game folder and an outside folder,
 * points the engine's two path settings at it, and undoes both afterwards.
 */
#include "core/KVFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/TextResources.h"
#include "tests/support/TestFolder.h"

namespace fs = std::filesystem;

namespace {
class KVFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = TestFolder::NewPath("kvfile");
        // Clears leftovers of an interrupted run, since a stale file would break the checks for
        // absence and for the number of directory entries.
        fs::remove_all(root);
        fs::create_directories(root / "game");
        fs::create_directories(root / "outside");
        TextResources::SetDataDirectory(root / "game");
        Device::SetPersistentDataPath(root / "user");
    }
    void TearDown() override {
        TextResources::ResetForTests();
        Device::ResetForTests();
        fs::remove_all(root);
    }
    fs::path root;
};
}  // namespace

TEST_F(KVFileTest, WritesWholeFilesInsideTheGameFolder) {
    fs::path levels = root / "game" / "Levels";
    ASSERT_TRUE(KVFile::CreateDirectory(levels));
    fs::path file = levels / "level1.json";
    EXPECT_FALSE(KVFile::Exists(file));
    ASSERT_TRUE(KVFile::WriteAllText(file, "first"));
    ASSERT_TRUE(KVFile::WriteAllText(file, "second"));
    EXPECT_TRUE(KVFile::Exists(file));
    EXPECT_EQ(KVFile::ReadAllText(file), "second");
    // Nothing but the file itself is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(levels), fs::directory_iterator()), 1);
}

TEST_F(KVFileTest, RefusesPathsOutsideTheGameFolders) {
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // refusals are tried.
    std::ofstream(root / "outside" / "secret.txt") << "keep";
    fs::create_directory_symlink(root / "outside", root / "game" / "link");
    // Four ways out are tried: a direct path, a climb through the parent, a symbolic link inside
    // the game folder, and a sibling whose name merely starts with "game", which a plain text
    // prefix test would accept.
    const fs::path refused[] = {
        root / "outside" / "secret.txt",
        root / "game" / ".." / "outside" / "secret.txt",
        root / "game" / "link" / "secret.txt",
        root / "gamelike.txt",
    };
    LogCapture capture;
    for (const fs::path& path : refused) {
        EXPECT_FALSE(KVFile::WriteAllText(path, "overwritten")) << path;
        EXPECT_FALSE(KVFile::ReadAllText(path).has_value()) << path;
        EXPECT_FALSE(KVFile::Exists(path)) << path;
        EXPECT_FALSE(KVFile::CreateDirectory(path / "sub")) << path;
    }
    EXPECT_GE(capture.Count("outside the game folders"), 4u);
    std::ifstream in(root / "outside" / "secret.txt");
    std::string text;
    in >> text;
    EXPECT_EQ(text, "keep");
    EXPECT_FALSE(fs::exists(root / "gamelike.txt"));
}

TEST_F(KVFileTest, TheUserFolderIsAGameFolderToo) {
    fs::path file = root / "user" / "Levels" / "mine.json";
    // The setup never creates the user folder, so this call has to make both missing levels.
    ASSERT_TRUE(KVFile::CreateDirectory(file.parent_path()));
    ASSERT_TRUE(KVFile::WriteAllText(file, "{}"));
    EXPECT_EQ(KVFile::ReadAllText(file), "{}");
}
