#include "minigames/rhythm/TrackObject.h"

#include <algorithm>

#include "engine/Transform.h"

void TrackObject::Awake() {
    ClearNotes();
    m_Notes.reserve(16);
}

void TrackObject::SetActiveNote(Note* note) {
    m_Notes.push_back(note);
    if (m_Notes.size() == 1) m_OnNoteActivate.Raise();
}

void TrackObject::RemoveActiveNote(Note* note) {
    auto found = std::find(m_Notes.begin(), m_Notes.end(), note);
    if (found == m_Notes.end()) return;
    m_Notes.erase(found);
    if (m_Notes.empty()) m_OnNoteDeactivate.Raise();
}

Vector3 TrackObject::GetNoteDirection(float) const {
    if (!m_StartPoint || !m_EndPoint) return Vector3::zero();
    return (m_EndPoint->GetPosition() - m_StartPoint->GetPosition()).Normalized();
}

Vector3 TrackObject::PositionAt(double d, float speed) const {
    if (!m_EndPoint) return Vector3::zero();
    return m_EndPoint->GetPosition() + GetNoteDirection(static_cast<float>(d)) * (speed * static_cast<float>(d));
}
