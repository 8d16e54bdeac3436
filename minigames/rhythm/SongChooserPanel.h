#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Prefab.h"

class RhythmGameManager;
class ScrollRect;
class SelectedSongPanel;
class SongButton;
class Transform;

// The list of the game manager's songs, one button each (made once, on the first Open), with the
// selected song shown in its panel. An empty song list shows nothing. Main thread only.
class SongChooserPanel : public Component {
public:
    Prefab m_SongButtonPrefab;  // its copy carries a SongButton
    ScrollRect* m_ScrollRect = nullptr;
    GameObject* m_ScrollViewContent = nullptr;
    SelectedSongPanel* m_SelectedSongPanel = nullptr;

    int SelectedIndex() const { return m_SelectedIndex; }
    bool IsOpen() const { return m_IsOpen; }
    RhythmGameManager* GetRhythmGameManager() const { return m_RhythmGameManager; }
    const std::vector<SongButton*>& Buttons() const { return m_ButtonsList; }
    std::size_t SongCount() const;

    void Open(RhythmGameManager* manager);
    void Close();
    void PlaySelectedSong();
    // An index outside the list selects the first song.
    void SetSelectedSong(int index);
    void OnSongButtonClick(SongButton* button);
    void PopulateScrollView();

private:
    void ShowSelected();

    std::vector<SongButton*> m_ButtonsList;
    RhythmGameManager* m_RhythmGameManager = nullptr;
    int m_SelectedIndex = 0;
    bool m_IsOpen = false;
    bool m_Populated = false;
};
