/*
 * Counts taps down from the clip's number and judges the note at zero or when its clip ends.
 * Initialize sets both counts, OnTriggerInput lowers one, and DeactivateNote judges what is left.
 * The label is an object of its own, so showing, hiding and destroying the note are passed on to
 * it.
 */
#include "minigames/rhythm/CounterNote.h"

#include <algorithm>
#include <string>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/RectTransform.h"
#include "minigames/rhythm/TrackObject.h"

void CounterNote::SetCounter(int value) {
    m_Counter = value;
    if (Label* label = m_CounterText.Get()) label->text = std::to_string(value);
}

void CounterNote::OnEnable() {
    if (Label* label = m_CounterText.Get()) label->gameObject().SetActive(true);
}

void CounterNote::OnDisable() {
    if (Label* label = m_CounterText.Get()) label->gameObject().SetActive(false);
}

void CounterNote::OnDestroy() {
    if (Label* label = m_CounterText.Get()) GameObject::Destroy(&label->gameObject());
}

// Over the note's middle where the main camera shows it; hidden behind the camera.
void CounterNote::LateUpdate() {
    Label* label = m_CounterText.Get();
    const Camera* camera = Camera::main();
    if (!label || !camera) return;
    GameObject& shown = label->gameObject();
    RectTransform* rect = shown.GetComponent<RectTransform>();
    const GameObject* layer = shown.GetParent();
    const RectTransform* area = layer ? layer->GetComponent<RectTransform>() : nullptr;
    if (!rect || !area) return;
    const Vector3 seen = camera->WorldToViewportPoint(transform().GetPosition());
    shown.SetActive(seen.z > 0.0f);
    const Vector2 size = area->size();
    // Viewport coordinates run from 0 to 1 and the anchor is the centre: x = 0.75 on a width of
    // 1920 gives 480.
    rect->SetAnchoredPosition({size.x * (seen.x - 0.5f), size.y * (seen.y - 0.5f)});
}

void CounterNote::Initialize(const RhythmClipData& data) {
    Note::Initialize(data);
    // A count below 1 reads as 1: the note needs at least its one tap.
    m_StartCounter = std::max(1, data.m_ClipParameters.m_IntParameter);
    SetCounter(m_StartCounter);
}

void CounterNote::DeactivateNote() {
    Note::DeactivateNote();
    // No tap at all is a miss. A note finished by its last tap has a count of 0 and matches
    // neither branch, so it is not judged twice.
    if (!m_IsTriggered) {
        InvokeNoteTriggerEventMiss();
    } else if (m_Counter > 0) {
        // One tap left of four gives 25. Initialize keeps the divisor at 1 or more.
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

// The offset rises from -h to 0 during the first half beat, stays at 0 so the note waits there for
// its taps, then rises to h over the last half beat. With h = 0.25, a note 0.1 s after its start
// gets -0.15.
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
