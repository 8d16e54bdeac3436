#include "minigames/rhythm/DspTime.h"

#include "engine/Time.h"
#include "minigames/rhythm/Toolbox.h"

double DspTime::AudioClock() { return ::Time::realtimeSinceStartupAsDouble(); }

double DspTime::Time() {
    const DspTime* registered = Toolbox::Get<DspTime>(0);
    return registered ? registered->m_Time : AudioClock();
}

double DspTime::AdaptiveTime() {
    const DspTime* registered = Toolbox::Get<DspTime>(0);
    return registered ? registered->m_AdaptiveTime : AudioClock();
}

void DspTime::Awake() {
    m_Time = m_AdaptiveTime = Read();
    readFrame = ::Time::frameCount();
    // Registered on waking, so a song started in the scene's first frame already reads it.
    Toolbox::Set(this, 0);
}

void DspTime::Update() {
    // Woken in this frame: the reading is this frame's already.
    if (readFrame == ::Time::frameCount()) return;
    readFrame = ::Time::frameCount();
    const double now = Read();
    if (now != m_Time) {
        m_Time = m_AdaptiveTime = now;
    } else {
        m_AdaptiveTime += static_cast<double>(::Time::unscaledDeltaTime());
    }
}

void DspTime::OnDestroy() { Toolbox::Remove(this, 0); }
