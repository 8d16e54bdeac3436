#pragma once
#include <functional>
#include <string_view>

#include "engine/Component.h"

// The audio clock the rhythm engine times itself by, smoothed between its steps. The audio clock is
// the clock the sources follow (Time::realtimeSinceStartupAsDouble); a clock that steps by audio
// buffers (tests pass one) holds still for a few frames, and the adaptive time fills those frames with
// the frame's unscaled delta, snapping back to the clock at its next step (so readers see a step back
// of less than one buffer there). Seconds. Main thread only.
class DspTime : public Component {
public:
    static constexpr std::string_view ToolboxName = "DspTime";

    // The registered DspTime's readings; the audio clock itself when none is registered.
    static double Time();
    static double AdaptiveTime();
    // The audio clock.
    static double AudioClock();

    // Reads the audio clock; tests set a stepping fake before the component wakes.
    std::function<double()> clock;

    double time() const { return m_Time; }
    double adaptiveTime() const { return m_AdaptiveTime; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    double Read() const { return clock ? clock() : AudioClock(); }
    double m_Time = 0.0;
    double m_AdaptiveTime = 0.0;
    int readFrame = -1;
};
