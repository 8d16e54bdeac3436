#pragma once
#include "engine/Component.h"
#include "engine/Signal.h"

class RhythmDirector;

// Relays the director's song start and end to the scene's effect events. Main thread only.
class SongEventReceiver : public Component {
public:
    Signal<> m_OnSongStart, m_OnSongEnd;
    RhythmDirector* m_RhythmDirector = nullptr;  // taken from the toolbox when not set

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Ref<RhythmDirector> subscribedDirector;
    SignalConnection playConnection = 0, endConnection = 0;
};
