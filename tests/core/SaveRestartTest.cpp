/*
 * Writes values through SaveData, throws away the in-memory state and reads them back from the
 * same SQLite preference file, to pin down what a restart keeps and what it changes. Tests call
 * Quit to save and then Launch, which clears the static stores before opening the file again.
 * Because that state is static, a value read without a Launch in between comes from the running
 * process and proves nothing about the file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include <unistd.h>

#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Clock.h"
#include "engine/PlayerPrefs.h"
#include "engine/SqlitePreferenceStore.h"
#include "tests/support/TestFolder.h"

namespace fs = std::filesystem;

namespace {
// Each Launch is a new process over the same preference file, with no cloud service.
class SaveRestartTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = TestFolder::NewPath("save-restart");
        fs::remove_all(folder);
        fs::create_directories(folder);
        Clock::ResetForTests();
        Launch();
    }
    void TearDown() override {
        PlayerPrefs::ResetForTests();
        fs::remove_all(folder);
    }
    void Launch() {
        PlayerPrefs::ResetForTests();  // the previous process's store is closed first
        TempData::ResetForTests();
        SaveData::ResetForTests();
        PlayerPrefs::SetStore(std::make_unique<SqlitePreferenceStore>(SqlitePreferenceStore::FileIn(folder)));
        TempData::loadedCloudSave = true;
    }
    void Quit() { SaveData::SaveAll(); }

    fs::path folder;
};

TEST_F(SaveRestartTest, ValuesSurviveWithTheirKinds) {
    SaveData::SetCoins(250);
    // The fraction lasts only until the restart: 12.9 reads back as 12.9 in this launch and as
    // 12.0 in the next, while the run time of 81.5 keeps its half.
    SaveData::SetBestScore(12.9f);
    SaveData::SetTotalRunTime(81.5f);
    SaveData::SetRegularPinataStart("x");
    SaveData::SetLionUnlocked(true);
    EXPECT_FLOAT_EQ(SaveData::BestScore(), 12.9f);
    Quit();
    Launch();
    EXPECT_EQ(SaveData::Coins(), 250);
    EXPECT_FLOAT_EQ(SaveData::BestScore(), 12.0f);
    EXPECT_FLOAT_EQ(SaveData::TotalRunTime(), 81.5f);
    EXPECT_EQ(SaveData::RegularPinataStart(), "x");
    EXPECT_TRUE(SaveData::LionUnlocked());
    EXPECT_EQ(SaveData::TotalPetsUnlocked(), 1);
}

TEST_F(SaveRestartTest, DatesStayTheSameInstantAcrossUtcOffsets) {
    Clock::SetUtcOffset(std::chrono::hours{2});
    const Clock::Instant when = Clock::UtcNow() + std::chrono::seconds{3661};
    SaveData::SetPooTimer(when);
    SaveData::SetLastOpenTime(Clock::FromLocal(Clock::LocalNow()));
    EXPECT_EQ(SaveData::PooTimer(), when);
    Quit();
    Clock::SetUtcOffset(std::chrono::hours{-5});
    Launch();
    EXPECT_EQ(SaveData::PooTimer(), when);
    // Holds only while the test clock stands still between the two launches. Mixing up the +2 and
    // -5 offsets would put the instants seven hours apart.
    EXPECT_EQ(SaveData::LastOpenTime(), Clock::UtcNow());
    EXPECT_EQ(SaveData::GetString(SaveKeys::PooTimer, ""), std::to_string(when.time_since_epoch().count()));
}

TEST_F(SaveRestartTest, CustomNamesKeepTheirLengthOverRestarts) {
    for (int launch = 0; launch < 3; ++launch) {
        std::vector<std::string> names = SaveData::CustomNames();
        ASSERT_EQ(names.size(), 25u) << "launch " << launch;
        names[launch] = "Pet" + std::to_string(launch);
        SaveData::SetCustomNames(names);
        Quit();
        Launch();
    }
    const std::vector<std::string> names = SaveData::CustomNames();
    ASSERT_EQ(names.size(), 25u);
    EXPECT_EQ(names[0], "Pet0");
    EXPECT_EQ(names[2], "Pet2");
    const std::string text = SaveData::GetString(SaveKeys::CustomNames, "");
    // Separators between 25 names would make 24 commas. The extra one must not read back as a 26th
    // name, or the list would grow with each launch.
    EXPECT_EQ(std::count(text.begin(), text.end(), ','), 25);
}

TEST_F(SaveRestartTest, DeviceFlagsStayOnTheDevice) {
    EXPECT_TRUE(SaveData::FirstOpen());
    SaveData::SetFirstOpen(false);
    SaveData::SetConnectedToCloudOnce(true);
    TempData::saveDataHasChanged = false;
    SaveData::SetOpenedButDidntChoose(true);
    EXPECT_FALSE(TempData::saveDataHasChanged);
    EXPECT_FALSE(SaveData::cloudSaveData.Data.contains(SaveKeys::OpenedButDidntChoose));
    // No Quit comes first, so these flags must reach the next launch without SaveAll.
    Launch();
    EXPECT_FALSE(SaveData::FirstOpen());
    EXPECT_TRUE(SaveData::ConnectedToCloudOnce());
    EXPECT_TRUE(SaveData::OpenedButDidntChoose());
}
}  // namespace
