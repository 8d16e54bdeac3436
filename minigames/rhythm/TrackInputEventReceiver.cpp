#include "minigames/rhythm/TrackInputEventReceiver.h"

#include "engine/Time.h"
#include "minigames/rhythm/InputEventData.h"
#include "minigames/rhythm/RhythmDirector.h"
#include "minigames/rhythm/RhythmProcessor.h"
#include "minigames/rhythm/Toolbox.h"

void TrackInputEventReceiver::Start() {
    if (!m_RhythmDirector) m_RhythmDirector = Toolbox::Get<RhythmDirector>(0);
    if (!m_RhythmDirector) return;
    if (const int lane = m_RhythmDirector->LaneIndex(m_TrackObject); lane >= 0) m_TrackID = lane;
    if (RhythmProcessor* processor = m_RhythmDirector->GetRhythmProcessor()) {
        subscribedDirector = m_RhythmDirector;
        inputConnection = processor->OnTriggerInputEvent.Connect([this](InputEventData& input) { OnInput(input); });
    }
}

void TrackInputEventReceiver::OnDestroy() {
    if (RhythmDirector* director = subscribedDirector.Get())
        if (RhythmProcessor* processor = director->GetRhythmProcessor()) processor->OnTriggerInputEvent.Disconnect(inputConnection);
}

void TrackInputEventReceiver::OnInput(const InputEventData& input) {
    if (m_TrackID != -1 && input.trackID != m_TrackID) return;
    const float now = Time::time();
    if (now - cachedTime < Debounce) return;
    if (input.Tap()) m_InputPressed.Raise();
    if (input.Release()) m_InputReleased.Raise();
    cachedTime = now;
}
