/*
 * Connects to a note's signals at start and raises a matching event of its own for each report,
 * choosing between hit and miss by the record's miss flag. The connections made in Start are
 * undone in OnDestroy, through the note that was remembered then.
 */
#include "minigames/rhythm/NoteEventReceiver.h"

#include "engine/GameObject.h"
#include "minigames/rhythm/Note.h"
#include "minigames/rhythm/NoteTriggerEventData.h"

void NoteEventReceiver::Start() {
    if (!m_Note) m_Note = gameObject().GetComponent<Note>();
    if (!m_Note) return;
    // OnDestroy disconnects from this note, not from m_Note, which is public and may since have
    // been changed. The Ref also reads as null once the note is destroyed.
    subscribedNote = m_Note;
    activateConnection = m_Note->OnActivate.Connect([this](Note* note) { HandleOnNoteActivateEvent(note); });
    deactivateConnection = m_Note->OnDeactivate.Connect([this](Note* note) { HandleOnNoteDeactivateEvent(note); });
    triggerConnection = m_Note->OnNoteTriggerEvent.Connect([this](NoteTriggerEventData& data) { HandleOnNoteTriggeredEvent(data); });
}

void NoteEventReceiver::OnDestroy() {
    if (Note* note = subscribedNote.Get()) {
        note->OnActivate.Disconnect(activateConnection);
        note->OnDeactivate.Disconnect(deactivateConnection);
        note->OnNoteTriggerEvent.Disconnect(triggerConnection);
    }
}

void NoteEventReceiver::HandleOnNoteActivateEvent(Note*) { m_OnNoteActivate.Raise(); }
void NoteEventReceiver::HandleOnNoteDeactivateEvent(Note*) { m_OnNoteDeactivate.Raise(); }
void NoteEventReceiver::HandleOnNoteTriggeredEvent(NoteTriggerEventData& data) {
    if (data.miss) m_OnNoteTriggeredMiss.Raise();
    else m_OnNoteTriggered.Raise();
}
