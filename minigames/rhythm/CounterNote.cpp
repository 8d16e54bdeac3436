#include "minigames/rhythm/CounterNote.h"

#include <algorithm>

#include "minigames/rhythm/TrackObject.h"

void CounterNote::Initialize(const RhythmClipData& data) {
    Note::Initialize(data);
    // A count below 1 reads as 1: the note needs at least its one tap.
    m_StartCounter = std::max(1, data.m_ClipParameters.m_IntParameter);
    SetCounter(m_StartCounter);
}

void CounterNote::DeactivateNote() {
    Note::DeactivateNote();
    if (!m_IsTriggered) {
        InvokeNoteTriggerEventMiss();
    } else if (m_Counter > 0) {
        const float perc = static_cast<float>(m_Counter) / static_cast<float>(m_StartCounter) * 100.0f;
        InvokeNoteTriggerEvent(nullptr, Crochet(), perc);
    }
}

void CounterNote::OnTriggerInput(const InputEventData& input) {
    if (!input.Tap()) return;
    m_IsTriggered = true;
    SetCounter(m_Counter - 1);
    if (m_Counter > 0) return;
    Hide();
    InvokeNoteTriggerEvent(&input, 0.0, 0.0f);
    if (TrackObject* lane = m_RhythmClipData.GetTrackObject()) lane->RemoveActiveNote(this);
}

void CounterNote::HybridUpdate(double timeFromStart, double timeFromEnd) {
    const double h = HalfCrochet();
    double d = 0.0;
    if (timeFromStart < h) {
        d = timeFromStart - h;
    } else if (timeFromEnd >= -h) {
        d = h + timeFromEnd;
    }
    PlaceAt(transform(), d);
}
