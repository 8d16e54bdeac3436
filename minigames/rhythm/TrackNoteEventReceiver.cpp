#include "minigames/rhythm/TrackNoteEventReceiver.h"

#include "minigames/rhythm/Note.h"
#include "minigames/rhythm/NoteTriggerEventData.h"
#include "minigames/rhythm/RhythmDirector.h"
#include "minigames/rhythm/RhythmProcessor.h"
#include "minigames/rhythm/Toolbox.h"

void TrackNoteEventReceiver::Start() {
    if (!m_RhythmDirector) m_RhythmDirector = Toolbox::Get<RhythmDirector>(0);
    if (!m_RhythmDirector) return;
    if (const int lane = m_RhythmDirector->LaneIndex(m_TrackObject); lane >= 0) m_TrackID = lane;
    RhythmProcessor* processor = m_RhythmDirector->GetRhythmProcessor();
    if (!processor) return;
    subscribedDirector = m_RhythmDirector;
    activateConnection = processor->OnNoteActivateEvent.Connect([this](Note* note) {
        if (Hears(note)) m_OnNoteActivate.Raise();
    });
    deactivateConnection = processor->OnNoteDeactivateEvent.Connect([this](Note* note) {
        if (Hears(note)) m_OnNoteDeactivate.Raise();
    });
    triggerConnection = processor->OnNoteTriggerEvent.Connect([this](NoteTriggerEventData& data) {
        if (!Hears(data.note)) return;
        if (data.miss) {
            m_OnNoteTriggeredMiss.Raise();
        } else {
            m_OnNoteTriggered.Raise();
        }
    });
}

void TrackNoteEventReceiver::OnDestroy() {
    RhythmDirector* director = subscribedDirector.Get();
    RhythmProcessor* processor = director ? director->GetRhythmProcessor() : nullptr;
    if (!processor) return;
    processor->OnNoteActivateEvent.Disconnect(activateConnection);
    processor->OnNoteDeactivateEvent.Disconnect(deactivateConnection);
    processor->OnNoteTriggerEvent.Disconnect(triggerConnection);
}

bool TrackNoteEventReceiver::Hears(const Note* note) const {
    return m_TrackID == -1 || (note && note->GetRhythmClipData().TrackID() == m_TrackID);
}
