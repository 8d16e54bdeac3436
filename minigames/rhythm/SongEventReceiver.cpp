/*
 * Connects to the director's play and end signals in Start, re-raises them as its own, and
 * disconnects in OnDestroy.
 */
#include "minigames/rhythm/SongEventReceiver.h"

#include "minigames/rhythm/RhythmDirector.h"
#include "minigames/rhythm/Toolbox.h"

void SongEventReceiver::Start() {
    if (!m_RhythmDirector) m_RhythmDirector = Toolbox::Get<RhythmDirector>(0);
    if (!m_RhythmDirector) return;
    // Keeps the director that was connected, so later changes to m_RhythmDirector cannot misdirect
    // the disconnect.
    subscribedDirector = m_RhythmDirector;
    playConnection = m_RhythmDirector->onSongPlay.Connect([this] { m_OnSongStart.Raise(); });
    endConnection = m_RhythmDirector->onSongEnd.Connect([this] { m_OnSongEnd.Raise(); });
}

void SongEventReceiver::OnDestroy() {
    if (RhythmDirector* director = subscribedDirector.Get()) {
        director->onSongPlay.Disconnect(playConnection);
        director->onSongEnd.Disconnect(endConnection);
    }
}
