#pragma once
#include "engine/Component.h"
#include "engine/Signal.h"

class Note;
class RhythmDirector;
class TrackObject;
struct NoteTriggerEventData;

// Relays the notes of one lane (every lane's with ID -1) to the scene's effect events: activation,
// deactivation, and a trigger or a miss. Main thread only.
class TrackNoteEventReceiver : public Component {
public:
    int m_TrackID = -1;
    TrackObject* m_TrackObject = nullptr;  // when set, its lane index is the ID
    Signal<> m_OnNoteActivate, m_OnNoteDeactivate, m_OnNoteTriggered, m_OnNoteTriggeredMiss;
    RhythmDirector* m_RhythmDirector = nullptr;  // taken from the toolbox when not set

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool Hears(const Note* note) const;

    Ref<RhythmDirector> subscribedDirector;
    SignalConnection activateConnection = 0, deactivateConnection = 0, triggerConnection = 0;
};
