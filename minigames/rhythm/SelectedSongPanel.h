#pragma once
#include "engine/Component.h"
#include "engine/Signal.h"

class AudioSource;
class BeatscrollAsset;
class Button;
class HighScoreUI;
class Label;
class SongChooserPanel;

// The chooser's selected song: title, author, length, difficulty and best result, with the first
// m_PreviewLength seconds of its music on a loop. The play button plays it.
class SelectedSongPanel : public Component {
public:
    Label* m_TitleTmp = nullptr;
    Label* m_ArtistTmp = nullptr;
    Label* m_TimeTmp = nullptr;
    HighScoreUI* m_HighScoreUi = nullptr;
    Label* m_Difficulty = nullptr;
    Button* m_PlaySongButton = nullptr;
    AudioSource* m_AudioSource = nullptr;  // the preview player
    float m_PreviewLength = 15.0f;  // seconds

    BeatscrollAsset* SelectedSong() const { return m_SelectedSong; }

    void Open(SongChooserPanel* chooser);
    void SetSelectedSong(BeatscrollAsset* song);
    void UpdateVisual();
    void PlayPreviewClip();
    void StopPreviewClip();
    void PlaySelectedSong();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    SongChooserPanel* m_SongChooserPanel = nullptr;
    BeatscrollAsset* m_SelectedSong = nullptr;
    Ref<Button> boundButton;
    SignalConnection playConnection = 0;
};
