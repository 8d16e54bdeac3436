/*
 * Reads text files by relative path from a data folder and checks which file is chosen, which
 * paths are refused and how large a file may be. The folder and the size limit are static
 * settings, so each fixture test points them at a fresh temporary folder and resets them
 * afterwards. Failures return an empty optional and log a message, which a capture created
 * beforehand collects.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/TextResources.h"
#include "tests/support/TestDataDir.h"
#include "tests/support/TestFolder.h"

namespace {
class TextResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = TestFolder::NewPath("text");
        // Leftovers from an earlier run would change which suffix is found.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "JSON" / "LevelData");
        // Joining with an empty name ends the path in a separator.
        TextResources::SetDataDirectory(folder / "");
    }
    void TearDown() override {
        TextResources::ResetForTests();
        std::filesystem::remove_all(folder);
    }
    // Binary mode keeps the byte count equal to the text's length, which the size limit test
    // relies on. The parent folder must already exist.
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(folder / relative, std::ios::binary) << text;
    }
    std::filesystem::path folder;
};
}  // namespace

TEST_F(TextResourcesTest, FindsThePathAsGivenThenWithSuffixes) {
    Write("JSON/LevelData/ServerData_tiles.json", "tiles-json");
    Write("JSON/LevelData/ServerData_tiles.txt", "tiles-txt");
    Write("JSON/LevelData/ServerData_segments.txt", "segments-txt");
    Write("JSON/exact", "exact");
    Write("JSON/exact.json", "not this one");
    // Both suffixes exist for this name and .json wins; .txt is tried only when there is no .json,
    // as for the segments below.
    EXPECT_EQ(TextResources::Load("JSON/LevelData/ServerData_tiles"), "tiles-json");
    EXPECT_EQ(TextResources::Load("JSON/LevelData/ServerData_tiles.json"), "tiles-json");
    EXPECT_EQ(TextResources::Load("JSON/LevelData/ServerData_segments"), "segments-txt");
    EXPECT_EQ(TextResources::Load("JSON/exact"), "exact");
    Write("JSON/empty.json", "");
    EXPECT_EQ(TextResources::Load("JSON/empty"), "");  // an empty file is a file, not a missing one

    LogCapture log;
    EXPECT_FALSE(TextResources::Load("JSON/LevelData/missing"));
    EXPECT_FALSE(TextResources::Load("JSON/LevelData"));  // a folder is not a resource
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 2u);
}

TEST_F(TextResourcesTest, RefusesUnsafePaths) {
    Write("secret.json", "secret");
    // The last entry has no parent step, yet two dots in a row inside a name are enough to be
    // refused.
    const char* refused[] = {"", "/etc/passwd", "../secret", "JSON/../secret", "JSON/..", "JSON\\LevelData\\x",
                             "a..b"};
    for (const char* path : refused) {
        LogCapture log;
        EXPECT_FALSE(TextResources::Load(path)) << path;
        EXPECT_TRUE(log.Contains("refused")) << path;
    }
    LogCapture log;
    // The explicit length of 12 keeps the zero byte: 6 letters, the zero and 5 more. Read as a C
    // string the path would end at "secret", and secret.json exists.
    EXPECT_FALSE(TextResources::Load(std::string("secret\0.json", 12)));
    EXPECT_TRUE(log.Contains("refused"));
}

TEST_F(TextResourcesTest, RefusesFilesAboveTheMaximumSize) {
    Write("big.json", std::string(1000, 'x'));
    // The limit is inclusive: 1000 bytes load at a limit of 1000 and are refused at 999.
    TextResources::SetMaximumSize(1000);
    EXPECT_EQ(TextResources::Load("big")->size(), 1000u);
    TextResources::SetMaximumSize(999);
    LogCapture log;
    EXPECT_FALSE(TextResources::Load("big"));
    EXPECT_TRUE(log.Contains("larger than 999"));
}

TEST(TextResourcesShippedData, ReadsTheAssetManifestFromTheDataFolder) {
    TextResources::SetDataDirectory(HOPLARK_TEST_DATA_DIR);
    auto text = TextResources::Load("assets");
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("\"assets\""), std::string::npos);
    TextResources::ResetForTests();
}
