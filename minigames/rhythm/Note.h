#pragma once
#include "engine/Component.h"
#include "engine/Signal.h"
#include "minigames/rhythm/ActiveState.h"
#include "minigames/rhythm/InputEventData.h"
#include "minigames/rhythm/NoteTriggerEventData.h"
#include "minigames/rhythm/RhythmClipData.h"

class GameObject;

// The object of one rhythm clip: moves along its lane, is active (hittable) from its clip's start to
// its end, judges input against its clip's timing and reports a trigger. Driven by the timeline
// (TimelineUpdate) or, with m_UpdateWithTimeline false, by itself each frame from the adaptive audio
// time. Seconds throughout. Main thread only.
class Note : public Component {
public:
    Signal<NoteTriggerEventData&> OnNoteTriggerEvent;
    Signal<Note*> OnInitialize, OnReset, OnActivate, OnDeactivate;

    bool m_UpdateWithTimeline = true;
    bool m_ActivateWithClip = false;
    bool m_OrientToTrack = true;
    GameObject* m_SetActiveWhileClipActive = nullptr;

    ActiveState GetActiveState() const { return m_ActiveState; }
    bool IsTriggered() const { return m_IsTriggered; }
    const RhythmClipData& GetRhythmClipData() const { return m_RhythmClipData; }
    const NoteTriggerEventData& TriggerData() const { return m_NoteTriggerEventData; }
    double TrueInitializeTime() const;
    double TrueActivateTime() const { return m_RhythmClipData.m_ClipStart; }
    double ActualInitializeTime() const { return m_ActualInitializeTime; }
    double ActualActivateTime() const { return m_ActualActivateTime; }
    double TimeFromActivate() const { return CurrentTime() - m_RhythmClipData.m_ClipStart; }
    double TimeFromDeactivate() const { return CurrentTime() - m_RhythmClipData.ClipEnd(); }
    // The timeline's time, or with m_UpdateWithTimeline false the adaptive audio time since the song
    // started.
    double CurrentTime() const;
    // The note's time at the input's own instant when it carries one, else CurrentTime.
    double InputTime(const InputEventData& input) const;

    virtual void Initialize(const RhythmClipData& data);
    virtual void Reset();
    virtual void OnClipStart();
    virtual void OnClipStop();
    virtual void ActivateNote();
    virtual void DeactivateNote();
    virtual void OnTriggerInput(const InputEventData& input) = 0;
    virtual void TimelineUpdate(double timeFromStart, double timeFromEnd);

protected:
    void Update() override;
    virtual void HybridUpdate(double timeFromStart, double timeFromEnd) = 0;

    void InvokeNoteTriggerEvent(const InputEventData* input, double difference, float percentage);
    void InvokeNoteTriggerEventMiss();
    // Hides the note's object (it stays out until the pool takes it back).
    void Hide();
    // The lane position for time offset d.
    void PlaceAt(Transform& target, double d) const;
    float NoteSpeed() const;
    // 60 / bpm and 30 / bpm of the director's tempo.
    double Crochet() const;
    double HalfCrochet() const;

    RhythmClipData m_RhythmClipData;
    ActiveState m_ActiveState = ActiveState::Disabled;
    bool m_IsTriggered = false;
    double m_ActualInitializeTime = 0.0;
    double m_ActualActivateTime = -1.0;
    NoteTriggerEventData m_NoteTriggerEventData;
};
