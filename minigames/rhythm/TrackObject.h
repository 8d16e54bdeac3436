#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Signal.h"
#include "engine/Vector3.h"

class Collider;
class Note;
class Transform;

// One lane: notes travel from the start point through the end point, where they are due. Holds the
// lane's active notes in activation order; the first is the one input goes to.
class TrackObject : public Component {
public:
    Transform* m_StartPoint = nullptr;
    Transform* m_EndPoint = nullptr;
    Collider* m_TouchCollider3D = nullptr;
    Collider* m_TouchCollider2D = nullptr;
    Signal<> m_OnNoteActivate;    // the lane got its first active note
    Signal<> m_OnNoteDeactivate;  // the lane lost its last one

    const std::vector<Note*>& Notes() const { return m_Notes; }
    Note* CurrentNote() const { return m_Notes.empty() ? nullptr : m_Notes.front(); }
    void SetActiveNote(Note* note);
    void RemoveActiveNote(Note* note);
    void ClearNotes() { m_Notes.clear(); }
    // The unit vector from the start point to the end point (t does not change it).
    Vector3 GetNoteDirection(float t) const;
    // Where a note is at time offset d (negative before it is due), moving at speed units a second.
    Vector3 PositionAt(double d, float speed) const;

protected:
    void Awake() override;

private:
    std::vector<Note*> m_Notes;
};
