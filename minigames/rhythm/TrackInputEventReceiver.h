#pragma once
#include "engine/Component.h"
#include "engine/Signal.h"

class RhythmDirector;
class TrackObject;
struct InputEventData;

// Turns one lane's inputs (every lane's with ID -1) into the scene's pressed and released events. An
// input less than 0.3 s of frame time after the last one passed on is dropped, so a quick tap raises
// the press only. Main thread only.
class TrackInputEventReceiver : public Component {
public:
    static constexpr float Debounce = 0.3f;

    int m_TrackID = -1;
    TrackObject* m_TrackObject = nullptr;  // when set, its lane index is the ID
    Signal<> m_InputPressed, m_InputReleased;
    RhythmDirector* m_RhythmDirector = nullptr;  // taken from the toolbox when not set

    void OnInput(const InputEventData& input);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    float cachedTime = -1000.0f;
    Ref<RhythmDirector> subscribedDirector;
    SignalConnection inputConnection = 0;
};
