#include "minigames/rhythm/TapNote.h"

#include <cmath>

#include "engine/GameObject.h"
#include "minigames/rhythm/TrackObject.h"

void TapNote::DeactivateNote() {
    Note::DeactivateNote();
    if (!m_IsTriggered) InvokeNoteTriggerEventMiss();
}

void TapNote::OnTriggerInput(const InputEventData& input) {
    if (!input.Tap()) return;
    JudgeAgainstMiddle(input);
}

void TapNote::JudgeAgainstMiddle(const InputEventData& input) {
    Hide();
    m_IsTriggered = true;
    const double half = m_RhythmClipData.m_RealDuration * 0.5;
    const double diff = InputTime(input) - m_RhythmClipData.m_ClipStart - half;
    // A zero-length window has only its middle: any hit inside it is exact.
    const float perc = half > 0.0 ? static_cast<float>(std::fabs(diff * 100.0) / half) : 0.0f;
    InvokeNoteTriggerEvent(&input, diff, perc);
    if (TrackObject* lane = m_RhythmClipData.GetTrackObject()) lane->RemoveActiveNote(this);
}

void TapNote::HybridUpdate(double timeFromStart, double) {
    PlaceAt(transform(), timeFromStart - m_RhythmClipData.m_RealDuration * 0.5);
}
