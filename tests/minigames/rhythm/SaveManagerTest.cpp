/*
 * Checks that high scores survive the way from the songs to the save file and back, and that a
 * damaged file, a failed write or a dropped task loses no other score. The fixture shares three
 * songs between the save managers it makes, so a second manager can load what the first one wrote.
 * Saves made in the background have to be waited for before the file is read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/WholeFile.h"
#include "minigames/rhythm/BeatscrollAsset.h"
#include "minigames/rhythm/HighScoreFile.h"
#include "minigames/rhythm/SaveManager.h"
#include "minigames/rhythm/ScoreManager.h"
#include "minigames/rhythm/ScoreSettings.h"
#include "minigames/rhythm/Toolbox.h"
#include "tests/EmptyTestScene.h"
#include "tests/support/TestFolder.h"

using Scoring::SaveManager;

namespace {

class SaveManagerTest : public ::testing::Test {
protected:
    // The songs are owned by one vector and listed as raw pointers in another. The pointers stay
    // good while the owning vector grows, because each song has its own allocation.
    void SetUp() override {
        ASSERT_TRUE(LoadEmptyTestScene(engine));
        Device::SetPersistentDataPath(folder.path());
        for (const char* name : {"Easy", "Medium", "Hard"}) {
            auto song = std::make_unique<BeatscrollAsset>();
            song->m_FullName = name;
            songList.push_back(song.get());
            songs.push_back(std::move(song));
        }
        saves = Make();
    }
    void TearDown() override { Toolbox::Clear(); }

    // Each manager starts with save data of its own but works on the same song list, much like a
    // new run of the game.
    SaveManager* Make() {
        auto* made = GameObject::Create("Save")->AddComponent<SaveManager>();
        made->m_Songs = &songList;
        return made;
    }
    void Score(int song, float score) { songs[static_cast<std::size_t>(song)]->m_HighScore.m_FullScore = score; }
    std::filesystem::path File() const { return folder / "Save.save"; }

    Engine engine;
    TestFolder folder;
    std::vector<std::unique_ptr<BeatscrollAsset>> songs;
    std::vector<BeatscrollAsset*> songList;
    SaveManager* saves = nullptr;
};

TEST_F(SaveManagerTest, HighScoresComeBackFromTheFileAndUnknownSongsAreKept) {
    Score(0, 1500.0f);
    songs[0]->m_HighScore.m_MaxChain = 12;
    ASSERT_TRUE(saves->SaveSong(*songs[0]));
    Score(2, 80.0f);
    ASSERT_TRUE(saves->SaveSong(*songs[2]));
    // Easy is saved a second time and must replace its first entry. With Hard and the added
    // "Retired" the file then holds three entries, not four.
    Score(0, 1600.0f);
    ASSERT_TRUE(saves->SaveSong(*songs[0]));
    saves->GetSaveData().m_SongSaveData.push_back({});
    saves->GetSaveData().m_SongSaveData.back().m_SongName = "Retired";
    // Saving one song writes the whole save data, which is how the entry without a matching song
    // gets into the file.
    ASSERT_TRUE(saves->SaveSong(*songs[2]));

    // Clears the scores held by the songs but not the file, so the values checked below can only
    // come from loading.
    saves->ResetAllSongHighScores();
    EXPECT_FLOAT_EQ(songs[0]->m_HighScore.FullScore(), 0.0f);
    SaveManager* again = Make();
    ASSERT_TRUE(again->LoadSaveData());
    EXPECT_FLOAT_EQ(songs[0]->m_HighScore.FullScore(), 1600.0f);
    EXPECT_EQ(songs[0]->m_HighScore.MaxChain(), 12);
    EXPECT_FLOAT_EQ(songs[1]->m_HighScore.FullScore(), 0.0f);
    EXPECT_FLOAT_EQ(songs[2]->m_HighScore.FullScore(), 80.0f);
    ASSERT_EQ(again->GetSaveData().GetSongSaveData().size(), 3u);
    EXPECT_EQ(again->GetSaveData().GetSongSaveData()[2].SongName(), "Retired");
    EXPECT_FALSE(std::filesystem::exists(folder / "Save.save.json"));
}

TEST_F(SaveManagerTest, AnUnreadableFileIsSetAsideAndTheNextSaveKeepsTheOtherSongs) {
    Score(0, 10.0f);
    Score(1, 20.0f);
    ASSERT_TRUE(saves->SaveAllSongsToFile());
    const std::string good = *WholeFile::Read(File(), 1 << 20);
    // One file cut to 10 bytes and two with a single byte changed. Each is made from a copy, so
    // the good contents stay as they were.
    const std::vector<std::string> bad = {good.substr(0, 10), std::string(good).replace(17, 1, "\x07"),
                                          std::string(good).replace(22, 1, "\x7F")};
    for (std::size_t i = 0; i < bad.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(WholeFile::Write(File(), bad[i]));
        // A score that is in no file: finding it unchanged shows that the failed load did not
        // touch the songs.
        Score(0, 5.0f);
        LogCapture log;
        EXPECT_FALSE(saves->LoadSaveData());
        EXPECT_TRUE(log.Contains("set aside"));
        EXPECT_FLOAT_EQ(songs[0]->m_HighScore.FullScore(), 5.0f);
        // The number rises with each bad file (1, 2, 3), so an earlier one set aside is never
        // overwritten.
        const auto aside = folder / ("Save.save.corrupt-" + std::to_string(i + 1));
        ASSERT_TRUE(std::filesystem::exists(aside));
        EXPECT_EQ(*WholeFile::Read(aside, 1 << 20), bad[i]);
        // The bad file is moved and not copied, which leaves the name free for the next save.
        EXPECT_FALSE(std::filesystem::exists(File()));
        // The same manager still holds the scores it saved at the start. Saving only Hard
        // therefore writes Medium's 20 back as well, checked as entry 1 below.
        Score(2, 30.0f + static_cast<float>(i));
        ASSERT_TRUE(saves->SaveSong(*songs[2]));
        std::string error;
        const auto written = Scoring::HighScoreFile::Decode(*WholeFile::Read(File(), 1 << 20), error);
        ASSERT_TRUE(written) << error;
        ASSERT_EQ(written->GetSongSaveData().size(), 3u);
        EXPECT_FLOAT_EQ(written->GetSongSaveData()[1].GetScoreData().FullScore(), 20.0f);
    }
}

TEST_F(SaveManagerTest, AFailedWriteLeavesTheOldFile) {
    Score(0, 10.0f);
    ASSERT_TRUE(saves->SaveSong(*songs[0]));
    const std::string before = *WholeFile::Read(File(), 1 << 20);
    // The folder turned into a file: nothing can be written beside the save.
    const auto blocked = folder / "blocked";
    std::ofstream(blocked) << "x";
    // A regular file now stands where a folder is needed, so creating anything under it fails.
    Device::SetPersistentDataPath(blocked);
    Score(0, 99.0f);
    EXPECT_FALSE(saves->SaveSong(*songs[0]));
    Device::SetPersistentDataPath(folder.path());
    // File() goes by the test folder and not by the device path, so this is the save written
    // before the failure.
    EXPECT_EQ(*WholeFile::Read(File(), 1 << 20), before);
}

TEST_F(SaveManagerTest, OnlyPlainFileNamesAreAccepted) {
    struct Case {
        std::string name;
        bool accepted;
    } cases[] = {{"Save", true}, {"Rhythm_2-b", true}, {std::string(64, 'a'), true}, {std::string(65, 'a'), false},
                 {"", false}, {"../x", false}, {"a/b", false}, {"a.b", false}, {"\xC3\xA9", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Another valid name is set first, which shows that a refused name falls back to "Save"
        // and does not just keep the last one.
        saves->SetSaveFileName("Other");
        saves->SetSaveFileName(c.name);
        EXPECT_EQ(saves->SaveFileName(), c.accepted ? c.name : "Save");
        // Checked for refused names too: "../x" must not lead out of the folder.
        EXPECT_EQ(saves->GetSaveFilePath().parent_path(), folder.path());
    }
}

TEST_F(SaveManagerTest, ANewHighScoreIsSavedAndTheFileLoadsOnStart) {
    auto* scores = GameObject::Create("Score")->AddComponent<Scoring::ScoreManager>();
    Scoring::ScoreSettings settings = Scoring::ScoreSettings::Standard();
    scores->m_ScoreSettings = &settings;
    saves->m_SaveOnNewHighScore = true;
    engine.Step(1.0f / 60);
    scores->SetSong(songs[1].get());
    scores->AddScore(250.0f);
    // 250 beats the song's untouched best of 0, so the end of the song counts as a new high score
    // and starts the save.
    scores->OnSongEnd(songs[1].get());
    // The write is a worker's; a later load waits for it.
    SaveManager::WaitForBackgroundWrites();
    ASSERT_TRUE(std::filesystem::exists(File()));

    // Wiped in memory, so the 250 read at the end has to come from the file.
    songs[1]->m_HighScore = {};
    SaveManager* loader = Make();
    // Set before the step, because the component's start, where the flag is read, happens in that
    // frame.
    loader->m_LoadOnStart = true;
    engine.Step(1.0f / 60);
    EXPECT_FLOAT_EQ(songs[1]->m_HighScore.FullScore(), 250.0f);
}

// Writes handed to workers land in the order asked, the last one whole, also when a task is dropped
// (its work failing before it runs) and when no engine runs to take it.
TEST_F(SaveManagerTest, BackgroundHighScoreWritesLandInOrder) {
    Score(0, 100.0f);
    // Makes the first write's task fail before its work runs. The writes asked for after it must
    // still land.
    engine.Workers().FailNextTasksForTests(1);
    saves->SaveSongInBackground(*songs[0]);
    Score(0, 200.0f);
    saves->SaveSongInBackground(*songs[0]);
    Score(2, 300.0f);
    saves->SaveSongInBackground(*songs[2]);
    // No engine step comes before this, so the wait itself has to see the writes finished.
    SaveManager::WaitForBackgroundWrites();
    std::optional<std::string> bytes = WholeFile::Read(File(), SaveManager::MaxFileBytes);
    ASSERT_TRUE(bytes.has_value());
    std::string error;
    std::optional<Scoring::SaveData> written = Scoring::HighScoreFile::Decode(*bytes, error);
    ASSERT_TRUE(written.has_value()) << error;
    // Medium was never saved and has no entry. Easy appears once, with its later score.
    ASSERT_EQ(written->GetSongSaveData().size(), 2u);
    EXPECT_FLOAT_EQ(written->GetSongSaveData()[0].GetScoreData().FullScore(), 200.0f);
    EXPECT_FLOAT_EQ(written->GetSongSaveData()[1].GetScoreData().FullScore(), 300.0f);
}

}  // namespace
