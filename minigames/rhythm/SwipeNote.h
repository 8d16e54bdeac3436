#pragma once
#include "engine/Vector2.h"
#include "minigames/rhythm/TapNote.h"

// A tap note hit by a swipe in its direction, within a tolerance in degrees.
class SwipeNote : public TapNote {
public:
    Vector2 m_SwipeDirection = Vector2::right();
    float m_AngleTolerance = 30.0f;
    // False: a swipe in a wrong direction is ignored; true: it fails the note.
    bool m_FailOnWrongDirectionSwipe = false;

    void OnTriggerInput(const InputEventData& input) override;
    // Degrees between two directions; 0 when either is (nearly) zero.
    static float AngleBetween(Vector2 a, Vector2 b);
};
