/*
 * Builds the song list and keeps one selected index, which clicks, SetSelectedSong and playing all
 * share. Open stores the manager before anything else, since the song count and the buttons come
 * from it. Each change of selection ends in ShowSelected, which passes the song to the detail
 * panel and so restarts its preview.
 */
#include "minigames/rhythm/SongChooserPanel.h"

#include "engine/GameObject.h"
#include "engine/ScrollRect.h"
#include "minigames/rhythm/BeatscrollAsset.h"
#include "minigames/rhythm/RhythmGameManager.h"
#include "minigames/rhythm/SelectedSongPanel.h"
#include "minigames/rhythm/SongButton.h"

std::size_t SongChooserPanel::SongCount() const {
    return m_RhythmGameManager ? m_RhythmGameManager->Songs().size() : 0;
}

void SongChooserPanel::Open(RhythmGameManager* manager) {
    m_IsOpen = true;
    m_RhythmGameManager = manager;
    if (!m_Populated) PopulateScrollView();
    if (m_SelectedSongPanel) m_SelectedSongPanel->Open(this);
    ShowSelected();
    gameObject().SetActive(true);
}

void SongChooserPanel::Close() {
    m_IsOpen = false;
    gameObject().SetActive(false);
}

void SongChooserPanel::PopulateScrollView() {
    if (!m_RhythmGameManager) return;
    // Set only once a manager is present, so an Open without one leaves the list to be built by a
    // later Open.
    m_Populated = true;
    const auto& songs = m_RhythmGameManager->Songs();
    for (std::size_t i = 0; i < songs.size(); ++i) {
        GameObject* copy = GameObject::Instantiate(m_SongButtonPrefab, m_ScrollViewContent ? m_ScrollViewContent : &gameObject());
        auto* button = copy ? copy->GetComponent<SongButton>() : nullptr;
        if (!button) continue;
        // Passes the song's index, not the button's position in m_ButtonsList; the two differ once
        // a copy without a SongButton has been skipped.
        button->Initialize(songs[i], static_cast<int>(i), [this](SongButton* clicked) { OnSongButtonClick(clicked); });
        m_ButtonsList.push_back(button);
    }
}

// Unlike SetSelectedSong, a click leaves the scroll position alone.
void SongChooserPanel::OnSongButtonClick(SongButton* button) {
    if (!button) return;
    m_SelectedIndex = button->Index();
    ShowSelected();
}

void SongChooserPanel::SetSelectedSong(int index) {
    const std::size_t count = SongCount();
    m_SelectedIndex = index >= 0 && static_cast<std::size_t>(index) < count ? index : 0;
    if (m_ScrollRect && !m_ButtonsList.empty()) {
        const float last = static_cast<float>(m_ButtonsList.size() - 1);
        // Maps the first song to 1 and the last to 0: with five buttons, index 1 gives 1 - 1/4 =
        // 0.75. A single button takes 1, avoiding a division by zero.
        m_ScrollRect->SetVerticalNormalizedPosition(last > 0.0f ? 1.0f - static_cast<float>(m_SelectedIndex) / last : 1.0f);
    }
    ShowSelected();
}

void SongChooserPanel::PlaySelectedSong() {
    // Without songs the panel stays open and nothing is played.
    if (SongCount() == 0) return;
    if (m_SelectedSongPanel) m_SelectedSongPanel->StopPreviewClip();
    if (m_RhythmGameManager) m_RhythmGameManager->PlaySong(m_SelectedIndex);
    Close();
}

void SongChooserPanel::ShowSelected() {
    const std::size_t count = SongCount();
    if (count == 0 || !m_SelectedSongPanel) return;
    // The index may have been kept from a longer list, so it is checked again before use.
    if (m_SelectedIndex < 0 || static_cast<std::size_t>(m_SelectedIndex) >= count) m_SelectedIndex = 0;
    m_SelectedSongPanel->SetSelectedSong(m_RhythmGameManager->Songs()[static_cast<std::size_t>(m_SelectedIndex)]);
}
