/*
 * Matches saved results to songs by full name, in both directions: song results go into the entry
 * list for writing, and entries go back onto the songs after a read. Null songs are skipped.
 */
#include "minigames/rhythm/SaveData.h"

#include "minigames/rhythm/BeatscrollAsset.h"

namespace Scoring {

void SaveData::SaveSongs(const std::vector<BeatscrollAsset*>& songs) {
    // Clearing first also drops the entries of songs that are not in this list.
    m_SongSaveData.clear();
    for (const BeatscrollAsset* song : songs)
        if (song) m_SongSaveData.emplace_back(*song);
}

void SaveData::SaveSong(const BeatscrollAsset& song) {
    for (SongSaveData& entry : m_SongSaveData) {
        if (entry.SongName() == song.FullName()) {
            entry.SaveSong(song);
            return;
        }
    }
    m_SongSaveData.emplace_back(song);
}

void SaveData::LoadSongSave(const std::vector<BeatscrollAsset*>& songs) const {
    for (const SongSaveData& entry : m_SongSaveData) {
        for (BeatscrollAsset* song : songs) {
            if (song && song->FullName() == entry.SongName()) {
                entry.Load(*song);
                break;
            }
        }
    }
}

}  // namespace Scoring
