/*
 * Copies a song's name and high score into a save entry, and puts the stored result back on a
 * song.
 */
#include "minigames/rhythm/SongSaveData.h"

#include "minigames/rhythm/BeatscrollAsset.h"

namespace Scoring {

void SongSaveData::SaveSong(const BeatscrollAsset& song) {
    m_SongName = song.FullName();
    m_ScoreData = song.m_HighScore;
}

void SongSaveData::Load(BeatscrollAsset& song) const {
    // Starts from an empty score so nothing derived from the previous one remains.
    song.m_HighScore = ScoreData();
    song.m_HighScore.m_NoteAccuracyIDHistogram = m_ScoreData.m_NoteAccuracyIDHistogram;
    song.m_HighScore.m_FullScore = m_ScoreData.m_FullScore;
    song.m_HighScore.m_MaxChain = m_ScoreData.m_MaxChain;
}

}  // namespace Scoring
