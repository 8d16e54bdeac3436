/*
 * Turns the navigation axis and play button into calls on the song chooser, but only while that
 * panel is open. Update feeds the axis to NavigationInputs, whose timer decides when a held
 * direction counts as another step, and SelectNextPrevious works out the wrapped index.
 */
#include "minigames/rhythm/SongChooserPanelHandler.h"

#include "engine/GameObject.h"
#include "engine/InputAxes.h"
#include "engine/Time.h"
#include "minigames/rhythm/RhythmGameManager.h"
#include "minigames/rhythm/SongChooserPanel.h"
#include "minigames/rhythm/Toolbox.h"

void SongChooserPanelHandler::Start() {
    if (!m_SongChooserPanel) m_SongChooserPanel = gameObject().GetComponent<SongChooserPanel>();
    if (!m_RhythmGameManager) m_RhythmGameManager = Toolbox::Peek<RhythmGameManager>(0);
}

void SongChooserPanelHandler::Update() {
    if (!m_SongChooserPanel || !m_SongChooserPanel->IsOpen()) return;
    NavigationInputs(InputAxes::GetAxisRaw(m_NavigationAxisName), Time::deltaTime());
    if (InputAxes::GetButtonDown(m_PlayButtonName)) m_SongChooserPanel->PlaySelectedSong();
}

void SongChooserPanelHandler::NavigationInputs(float axis, float deltaTime) {
    const bool next = axis < -0.1f, previous = axis > 0.1f;
    if (!next && !previous) {
        // Releasing the axis rearms the timer, so the next push steps at once.
        m_RepeatInputNavigationTimer = -1.0f;
        return;
    }
    // With a 0.5 repeat and 0.25 second frames, a held axis steps on the first frame, then on
    // every second one.
    m_RepeatInputNavigationTimer -= deltaTime;
    if (m_RepeatInputNavigationTimer > 0.0f) return;
    SelectNextPrevious(next);
    m_RepeatInputNavigationTimer = m_RepeatNavigationInput;
}

void SongChooserPanelHandler::SelectNextPrevious(bool next) {
    if (!m_SongChooserPanel) return;
    const int count = static_cast<int>(m_SongChooserPanel->SongCount());
    if (count == 0) return;
    int index = m_SongChooserPanel->SelectedIndex() + (next ? 1 : -1);
    // With three songs, next from 2 gives 3 and wraps to 0; previous from 0 gives -1 and wraps to
    // 2.
    if (index >= count) index = 0;
    if (index < 0) index = count - 1;
    m_SongChooserPanel->SetSelectedSong(index);
}
