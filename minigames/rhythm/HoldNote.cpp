/*
 * Runs a note that is judged by a press and a later release and drawn as two markers joined by a
 * line. The press only records its offset and pins the first marker; the release combines both
 * offsets and raises the trigger event. The line is redrawn from the markers' current places, so
 * it has to follow their movement, in TimelineUpdate or in LateUpdate. A note deactivated without
 * a release is reported as a miss.
 */
#include "minigames/rhythm/HoldNote.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/MeshShape.h"
#include "engine/Quaternion.h"
#include "engine/Transform.h"
#include "minigames/rhythm/TrackObject.h"

void HoldNote::Initialize(const RhythmClipData& data) {
    m_Holding = false;
    m_StartHoldTimeOffset = 0.0;
    Note::Initialize(data);
    if (m_LineRenderer) m_LineRenderer->SetPositionCount(2);
    // Captured once only, since a reused note may still carry the active colour here.
    if (m_LineShape && !m_StartLineColorKnown) {
        m_StartLineColor = m_LineShape->color;
        m_StartLineColorKnown = true;
    }
    SetLineColor(m_StartLineColor);
    UpdateLine();
}

void HoldNote::Reset() {
    Note::Reset();
    SetLineColor(m_StartLineColor);
}

void HoldNote::ActivateNote() {
    Note::ActivateNote();
    SetLineColor(m_ActiveLineColor);
}

void HoldNote::TimelineUpdate(double timeFromStart, double timeFromEnd) {
    Note::TimelineUpdate(timeFromStart, timeFromEnd);
    UpdateLine();
}

void HoldNote::LateUpdate() { UpdateLine(); }

void HoldNote::SetLineColor(Color color) {
    if (m_LineShape && m_StartLineColorKnown) m_LineShape->color = color;
}

// From the markers' places in the note's space: the line's two points, and the bar laid along them.
void HoldNote::UpdateLine() {
    if (!m_StartNote || !m_EndNote) return;
    const Vector3 from = m_StartNote->localPosition;
    const Vector3 to = m_EndNote->localPosition;
    if (m_LineRenderer) {
        m_LineRenderer->useWorldSpace = false;
        m_LineRenderer->SetPosition(0, from);
        m_LineRenderer->SetPosition(1, to);
    }
    if (!m_LineShape) return;
    Transform& bar = m_LineShape->transform();
    const Vector3 along = to - from;
    const float length = along.Magnitude();
    bar.localPosition = (from + to) * 0.5f;
    // Markers closer than this give no usable direction, so the bar keeps its last rotation.
    if (length > 1e-4f) bar.localRotation = Quaternion::LookRotation(along);
    bar.localScale = Vector3{1.0f, 1.0f, length};
}

void HoldNote::DeactivateNote() {
    Note::DeactivateNote();
    // A release has already raised its event. A note never pressed, or still held, gets the miss
    // below.
    if (m_IsTriggered) return;
    Hide();
    InvokeNoteTriggerEventMiss();
}

void HoldNote::OnTriggerInput(const InputEventData& input) {
    const double h = HalfCrochet();
    if (input.Tap()) {
        m_Holding = true;
        TrackObject* lane = m_RhythmClipData.GetTrackObject();
        if (m_StartNote && lane && lane->m_EndPoint) m_StartNote->SetPosition(lane->m_EndPoint->GetPosition());
        m_StartHoldTimeOffset = InputTime(input) - m_RhythmClipData.m_ClipStart - h;
        return;
    }
    if (!input.Release() || !m_Holding) return;
    Hide();
    m_IsTriggered = true;
    const double diff = InputTime(input) - m_RhythmClipData.ClipEnd() + h;
    // The mean offset as a percentage of half a beat. With h 0.25, press and release both 0.05
    // late give 0.05 / 0.25, or 20; one 0.05 early and the other 0.05 late give 0.
    const float perc = h > 0.0 ? static_cast<float>(std::fabs((m_StartHoldTimeOffset + diff) * 0.5 * 100.0) / h) : 0.0f;
    InvokeNoteTriggerEvent(&input, diff, perc);
    if (TrackObject* lane = m_RhythmClipData.GetTrackObject()) lane->RemoveActiveNote(this);
}

void HoldNote::HybridUpdate(double timeFromStart, double timeFromEnd) {
    if (m_ActiveState == ActiveState::Disabled || m_ActiveState == ActiveState::PostActive) return;
    const double h = HalfCrochet();
    if (!m_Holding) {
        if (m_StartNote) PlaceAt(*m_StartNote, timeFromStart - h);
        // The press is due at h, so the miss comes half a beat later: with a beat of 0.5 s, due at
        // 0.25 and missed past 0.5.
        if (m_RemoveNoteIfMissed && m_ActiveState == ActiveState::Active && timeFromStart > Crochet()) {
            DeactivateNote();  // reports the miss and hides
            return;
        }
    } else if (m_AutoPerfectRelease && h + timeFromEnd > 0.0) {
        m_AutoRelease.trackID = m_RhythmClipData.m_TrackID;
        // This sets m_IsTriggered, so the DeactivateNote that follows reports no miss.
        OnTriggerInput(m_AutoRelease);
        DeactivateNote();
        return;
    }
    if (m_EndNote) PlaceAt(*m_EndNote, h + timeFromEnd);
}
