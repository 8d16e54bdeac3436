#pragma once
#include "engine/Color.h"
#include "minigames/rhythm/Note.h"

class LineRenderer;
class MeshShape;

// A note pressed half a beat after its clip starts and released half a beat before it ends; judged by
// the signed mean of the two offsets, so an early press and an equally late release cancel.
class HoldNote : public Note {
public:
    Transform* m_StartNote = nullptr;  // the press marker
    Transform* m_EndNote = nullptr;    // the release marker
    // The line from the press marker to the release marker, two points in the note's space, and the
    // bar that draws it (a child stretched between the markers, in the line's colour).
    LineRenderer* m_LineRenderer = nullptr;
    MeshShape* m_LineShape = nullptr;
    Color m_ActiveLineColor{0.25f, 0.9f, 0.3f, 1.0f};
    bool m_AutoPerfectRelease = false;
    bool m_RemoveNoteIfMissed = true;

    bool Holding() const { return m_Holding; }

    void Initialize(const RhythmClipData& data) override;
    void Reset() override;
    void ActivateNote() override;
    void DeactivateNote() override;
    void OnTriggerInput(const InputEventData& input) override;
    void TimelineUpdate(double timeFromStart, double timeFromEnd) override;

protected:
    void HybridUpdate(double timeFromStart, double timeFromEnd) override;
    void LateUpdate() override;

private:
    void UpdateLine();
    void SetLineColor(Color color);
    // The line's colour before its first activation, put back on every initialisation of a reused note.
    Color m_StartLineColor = Color::white();
    bool m_StartLineColorKnown = false;
    bool m_Holding = false;
    double m_StartHoldTimeOffset = 0.0;
    InputEventData m_AutoRelease{0, 1};
};
