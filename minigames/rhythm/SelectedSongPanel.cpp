/*
 * Shows the song handed over by the chooser and plays the opening of its music as a preview.
 * SetSelectedSong drives the rest: it stores the song, prepares its high score, fills the labels
 * and starts the clip, while Update restarts the clip at the preview length. The play button goes
 * back through the chooser, which owns the selected index and starts the song.
 */
#include "minigames/rhythm/SelectedSongPanel.h"

#include <string>

#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "minigames/rhythm/BeatscrollAsset.h"
#include "minigames/rhythm/HighScoreUI.h"
#include "minigames/rhythm/RhythmGameManager.h"
#include "minigames/rhythm/ScoreManager.h"
#include "minigames/rhythm/ScoreSettings.h"
#include "minigames/rhythm/SongChooserPanel.h"

void SelectedSongPanel::Awake() {
    if (!m_PlaySongButton) return;
    // Remembers the button actually connected, so OnDestroy disconnects that one even if
    // m_PlaySongButton is changed later.
    boundButton = m_PlaySongButton;
    playConnection = m_PlaySongButton->onClick.Connect([this, life = LifeToken()] {
        if (*life) PlaySelectedSong();
    });
}

void SelectedSongPanel::OnDestroy() {
    if (Button* button = boundButton.Get()) button->onClick.Disconnect(playConnection);
}

void SelectedSongPanel::Open(SongChooserPanel* chooser) { m_SongChooserPanel = chooser; }

void SelectedSongPanel::SetSelectedSong(BeatscrollAsset* song) {
    m_SelectedSong = song;
    // A null song clears the selection but leaves the old labels and preview as they are.
    if (!song) return;
    Scoring::ScoreManager* scores = Scoring::ScoreManager::Instance();
    // Comes before UpdateVisual, which passes this high score to its display.
    if (scores && scores->GetScoreSettings()) song->m_HighScore.Initialize(*scores->GetScoreSettings(), *song);
    UpdateVisual();
    PlayPreviewClip();
}

void SelectedSongPanel::UpdateVisual() {
    if (!m_SelectedSong) return;
    if (m_TitleTmp) m_TitleTmp->text = m_SelectedSong->FullName();
    if (m_ArtistTmp) m_ArtistTmp->text = m_SelectedSong->m_Authour;
    if (m_TimeTmp) m_TimeTmp->text = RhythmGameManager::TimeText(m_SelectedSong->duration);
    if (m_HighScoreUi) m_HighScoreUi->SetScoreData(m_SelectedSong->m_HighScore);
    if (m_Difficulty) m_Difficulty->text = std::to_string(m_SelectedSong->m_Dificulty);
}

void SelectedSongPanel::PlayPreviewClip() {
    if (!m_AudioSource || !m_SelectedSong) return;
    m_AudioSource->SetClip(m_SelectedSong->m_AudioClip);
    m_AudioSource->Play();
}

void SelectedSongPanel::StopPreviewClip() {
    if (m_AudioSource) m_AudioSource->Stop();
}

void SelectedSongPanel::PlaySelectedSong() {
    if (m_SongChooserPanel) m_SongChooserPanel->PlaySelectedSong();
}

void SelectedSongPanel::Update() {
    // Restarts only a clip that is still playing, so a preview halted by StopPreviewClip is not
    // started again here.
    if (m_AudioSource && m_AudioSource->isPlayingClip() && m_AudioSource->timeAsDouble() > m_PreviewLength)
        m_AudioSource->Play();
}
