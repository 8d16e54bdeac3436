#pragma once
#include <string>

#include "minigames/rhythm/ScoreData.h"

class BeatscrollAsset;

namespace Scoring {

// One song's entry in the high-score file: the song's full name and its high score.
class SongSaveData {
public:
    std::string m_SongName;
    ScoreData m_ScoreData;

    SongSaveData() = default;
    explicit SongSaveData(const BeatscrollAsset& song) { SaveSong(song); }

    const std::string& SongName() const { return m_SongName; }
    const ScoreData& GetScoreData() const { return m_ScoreData; }
    // Takes the song's name and high score again.
    void SaveSong(const BeatscrollAsset& song);
    // Gives the song this high score (its derived counts, flag and rank are not restored).
    void Load(BeatscrollAsset& song) const;
};

}  // namespace Scoring
