#include "minigames/rhythm/TrackNoteEventReceiver.h"

#include <algorithm>

#include "minigames/rhythm/Note.h"
#include "minigames/rhythm/NoteTriggerEventData.h"
#include "minigames/rhythm/RhythmDirector.h"
#include "minigames/rhythm/RhythmProcessor.h"
#include "minigames/rhythm/Toolbox.h"

void TrackNoteEventReceiver::Start() {
    if (!m_RhythmDirector) m_RhythmDirector = Toolbox::Get<RhythmDirector>(0);
    if (!m_RhythmDirector) return;
    if (m_TrackObject) {
        const auto& lanes = m_RhythmDirector->TrackObjects();
        const auto found = std::find(lanes.begin(), lanes.end(), m_TrackObject);
        if (found != lanes.end()) m_TrackID = static_cast<int>(found - lanes.begin());
    }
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
