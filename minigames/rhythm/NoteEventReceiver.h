#pragma once
#include "engine/Component.h"
#include "engine/Signal.h"

class Note;
struct NoteTriggerEventData;

// Relays one note's activation, deactivation and trigger (or miss) to the scene's effect events.
// Listens to its own object's note when none is set; without a note it does nothing.
class NoteEventReceiver : public Component {
public:
    Note* m_Note = nullptr;
    Signal<> m_OnNoteActivate, m_OnNoteDeactivate, m_OnNoteTriggered, m_OnNoteTriggeredMiss;

    virtual void HandleOnNoteActivateEvent(Note* note);
    virtual void HandleOnNoteDeactivateEvent(Note* note);
    virtual void HandleOnNoteTriggeredEvent(NoteTriggerEventData& data);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Ref<Note> subscribedNote;
    SignalConnection activateConnection = 0, deactivateConnection = 0, triggerConnection = 0;
};
