#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Signal.h"
#include "minigames/rhythm/SaveData.h"

class BeatscrollAsset;
class RhythmDirector;

namespace Scoring {

class ScoreManager;

// Keeps the high scores of all songs in "<persistent folder>/<SaveFileName>.save", written whole
// (a temporary file renamed over the old one). A file that cannot be read is set aside as
// "<path>.corrupt-N" so the next save does not replace it. Registered in the toolbox under id 0.
// Main thread only. A new high score's write is handed to a worker (the file is fsynced, too slow
// for the song's last frame); the other operations read and write synchronously, after any such
// write has landed.
class SaveManager : public Component {
public:
    static constexpr std::string_view ToolboxName = "SaveManager";
    static constexpr std::size_t MaxFileBytes = (1u << 20) + 64;

    bool m_LoadOnStart = false;
    bool m_SaveOnNewHighScore = false;
    bool m_DebugJsonCopy = false;  // honoured in the in-house build only
    RhythmDirector* m_RhythmDirector = nullptr;
    ScoreManager* m_ScoreManager = nullptr;
    // The rhythm screen's song list (set by the screen); without it loading and the whole-list
    // operations do nothing.
    const std::vector<BeatscrollAsset*>* m_Songs = nullptr;

    SaveData& GetSaveData() { return m_SaveData; }
    const std::string& SaveFileName() const { return m_SaveFileName; }
    // Letters, digits, '_' and '-', 1 to 64 of them; anything else is refused (logged) for "Save".
    void SetSaveFileName(std::string_view name);
    static bool IsValidSaveFileName(std::string_view name);

    // Reads the file into the save data and gives the songs their saved high scores. False when the
    // file is missing or unreadable (set aside); the high scores then stay as they were.
    bool LoadSaveData();
    // Records the song's high score and writes the whole file; false when the write failed.
    bool SaveSong(const BeatscrollAsset& song);
    // Records the song's high score; the file is written on a worker, failures are logged.
    void SaveSongInBackground(const BeatscrollAsset& song);
    // Blocks until the high-score writes handed to workers have landed.
    static void WaitForBackgroundWrites();
    bool SaveAllSongsToFile();
    void ResetAllSongHighScores();
    void DeleteFromDisk();
    void PrintSaveFolderPath() const;

    virtual std::filesystem::path GetSaveFolderPath() const;
    virtual std::filesystem::path GetSaveFilePath() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    virtual bool LoadInternal();
    virtual std::optional<SaveData> GetSaveFromDisk(bool& present);
    virtual bool SaveToDiskInternal();

private:
    void SetAside(const std::filesystem::path& path, const std::string& reason) const;

    std::string m_SaveFileName = "Save";
    SaveData m_SaveData;
    Ref<ScoreManager> subscribedScores;
    SignalConnection highScoreConnection = 0;
};

}  // namespace Scoring
