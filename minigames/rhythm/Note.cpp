/*
 * Moves a note through its states (PreActive, Active, PostActive, or Disabled after a reset) and
 * gives derived notes their clock, placement and result events. Updates come from TimelineUpdate
 * or from the frame's Update, which stands aside when the timeline drives the note. Activation
 * follows either the clip's start and stop calls or the signs of the times from clip start and
 * end, as m_ActivateWithClip decides. Both update paths finish in HybridUpdate, where a derived
 * note does its own work. Initialize has to run first, as it stores the clip data the rest reads.
 */
#include "minigames/rhythm/Note.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "minigames/rhythm/DspTime.h"
#include "minigames/rhythm/RhythmDirector.h"
#include "minigames/rhythm/TrackObject.h"

double Note::TrueInitializeTime() const {
    const RhythmDirector* director = m_RhythmClipData.m_RhythmDirector;
    // A clip starting at 8 s with a range x of 2 gives 6 s.
    return m_RhythmClipData.m_ClipStart - (director ? static_cast<double>(director->SpawnTimeRange().x) : 0.0);
}

double Note::CurrentTime() const {
    const RhythmDirector* director = m_RhythmClipData.m_RhythmDirector;
    if (!director) return 0.0;
    if (m_UpdateWithTimeline) return director->TimelineTime();
    // Song time on the audio clock, the same scale as the clip's start and end.
    return DspTime::AdaptiveTime() - director->DspSongStartTime();
}

double Note::InputTime(const InputEventData& input) const {
    const double now = CurrentTime();
    if (input.timestamp < 0.0) return now;
    // The input came that long before the frame's audio time.
    const double before = DspTime::AudioClock() - input.timestamp;
    // With now 10.00 and an input stamped 0.02 s before the audio clock, the result is 9.98. A
    // stamp ahead of the clock is judged at now.
    return before > 0.0 ? now - before : now;
}

void Note::Initialize(const RhythmClipData& data) {
    TrackObject* lane = data.GetTrackObject();
    if (!lane) {
        Log::Warning("The Track Object cannot be null (" + gameObject().GetName() + ")");
        return;
    }
    // Stored before CurrentTime is called below, which finds the director through it.
    m_RhythmClipData = data;
    m_NoteTriggerEventData.note = this;
    if (m_OrientToTrack && lane->m_StartPoint) {
        transform().SetRotation(lane->m_StartPoint->GetRotation());
    } else {
        // The note's right axis along the world's left.
        transform().SetRotation(Quaternion::Euler(0.0f, 180.0f, 0.0f));
    }
    m_IsTriggered = false;
    m_ActiveState = ActiveState::PreActive;
    m_ActualInitializeTime = CurrentTime();
    // Negative until ActivateNote records the real time.
    m_ActualActivateTime = -1.0;
    OnInitialize.Raise(this);
}

void Note::Reset() {
    m_ActiveState = ActiveState::Disabled;
    OnReset.Raise(this);
}

void Note::OnClipStart() {
    if (m_ActivateWithClip) ActivateNote();
}

void Note::OnClipStop() {
    if (m_ActivateWithClip) DeactivateNote();
}

void Note::ActivateNote() {
    m_ActiveState = ActiveState::Active;
    if (TrackObject* lane = m_RhythmClipData.GetTrackObject()) lane->SetActiveNote(this);
    if (m_SetActiveWhileClipActive) m_SetActiveWhileClipActive->SetActive(true);
    m_ActualActivateTime = CurrentTime();
    OnActivate.Raise(this);
}

void Note::DeactivateNote() {
    m_ActiveState = ActiveState::PostActive;
    if (TrackObject* lane = m_RhythmClipData.GetTrackObject()) lane->RemoveActiveNote(this);
    if (m_SetActiveWhileClipActive) m_SetActiveWhileClipActive->SetActive(false);
    OnDeactivate.Raise(this);
}

void Note::TimelineUpdate(double timeFromStart, double timeFromEnd) {
    if (!m_ActivateWithClip) {
        // One state change per update at most: a step that jumps over the whole clip activates the
        // note now and deactivates it on the next update, so neither event is lost.
        if (timeFromEnd >= 0.0 && m_ActiveState == ActiveState::Active) {
            DeactivateNote();
        } else if (timeFromStart >= 0.0 && m_ActiveState == ActiveState::PreActive) {
            ActivateNote();
        }
    }
    HybridUpdate(timeFromStart, timeFromEnd);
}

void Note::Update() {
    // A timeline-driven note would otherwise be advanced twice, on two different clocks.
    if (m_UpdateWithTimeline || m_ActiveState == ActiveState::Disabled) return;
    const double now = CurrentTime();
    const double fromStart = now - m_RhythmClipData.m_ClipStart;
    const double fromEnd = now - m_RhythmClipData.ClipEnd();
    if (!m_ActivateWithClip) {
        if (m_ActiveState == ActiveState::Active && fromEnd >= 0.0) {
            DeactivateNote();
        } else if (m_ActiveState == ActiveState::PreActive && fromStart >= 0.0) {
            ActivateNote();
        }
    }
    // Runs even right after a deactivation above, so overrides have to check the state themselves.
    HybridUpdate(fromStart, fromEnd);
}

void Note::InvokeNoteTriggerEvent(const InputEventData* input, double difference, float percentage) {
    m_NoteTriggerEventData.note = this;
    m_NoteTriggerEventData.SetTriggerData(input, DspTime::AdaptiveTime(), difference, percentage);
    OnNoteTriggerEvent.Raise(m_NoteTriggerEventData);
}

void Note::InvokeNoteTriggerEventMiss() {
    // The same event record serves hits and misses, so it is filled anew before it is raised.
    m_NoteTriggerEventData.note = this;
    m_NoteTriggerEventData.SetMiss(DspTime::AdaptiveTime());
    OnNoteTriggerEvent.Raise(m_NoteTriggerEventData);
}

void Note::Hide() { gameObject().SetActive(false); }

float Note::NoteSpeed() const {
    const RhythmDirector* director = m_RhythmClipData.m_RhythmDirector;
    return director ? director->NoteSpeed() : 0.0f;
}

double Note::Crochet() const {
    const RhythmDirector* director = m_RhythmClipData.m_RhythmDirector;
    // Without a director a beat counts as half a second, which keeps HalfCrochet above zero for
    // code that divides by it.
    return director ? director->Crochet() : 0.5;
}

double Note::HalfCrochet() const { return Crochet() * 0.5; }

void Note::PlaceAt(Transform& target, double d) const {
    // d is the signed time in seconds from the moment the target is due, negative while it
    // approaches. Without a lane the target stays where it is.
    if (const TrackObject* lane = m_RhythmClipData.GetTrackObject()) target.SetPosition(lane->PositionAt(d, NoteSpeed()));
}
