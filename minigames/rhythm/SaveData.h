#pragma once
#include <vector>

#include "minigames/rhythm/SongSaveData.h"

class BeatscrollAsset;

namespace Scoring {

// The saved song results of the high-score file (not the game's save store).
class SaveData {
public:
    std::vector<SongSaveData> m_SongSaveData;

    const std::vector<SongSaveData>& GetSongSaveData() const { return m_SongSaveData; }
    // Empties the list and adds one entry per present song.
    void SaveSongs(const std::vector<BeatscrollAsset*>& songs);
    // The first entry of the song's name takes its high score; a new entry is appended when none has it.
    void SaveSong(const BeatscrollAsset& song);
    void ClearSave() { m_SongSaveData.clear(); }
    // Each entry in order gives its score to the first song of its name; entries without one stay.
    void LoadSongSave(const std::vector<BeatscrollAsset*>& songs) const;
};

}  // namespace Scoring
