#include "minigames/rhythm/SwipeNote.h"

#include <algorithm>
#include <cmath>

#include "minigames/rhythm/TrackObject.h"

float SwipeNote::AngleBetween(Vector2 a, Vector2 b) {
    const double root = std::sqrt(static_cast<double>(a.x * a.x + a.y * a.y) * static_cast<double>(b.x * b.x + b.y * b.y));
    if (root < 1e-15) return 0.0f;
    const double cosine = std::clamp(static_cast<double>(Vector2::Dot(a, b)) / root, -1.0, 1.0);
    return static_cast<float>(std::acos(cosine) * 57.29578);
}

void SwipeNote::OnTriggerInput(const InputEventData& input) {
    if (!input.Swipe()) return;
    if (AngleBetween(input.direction, m_SwipeDirection) > m_AngleTolerance) {
        if (!m_FailOnWrongDirectionSwipe) return;
        Hide();
        m_IsTriggered = true;
        InvokeNoteTriggerEvent(&input, m_RhythmClipData.m_RealDuration, 100.0f);
        if (TrackObject* lane = m_RhythmClipData.GetTrackObject()) lane->RemoveActiveNote(this);
        return;
    }
    JudgeAgainstMiddle(input);
}
